#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/random_source.h"
#include "generator/core/passes/placement.h"

#include <vector>

namespace forgemap {

// The islands of an islands map: one per start, evenly round the centre.
struct IslandLayout {
    std::vector<MapPoint> built;   // the centre of one island of each group of copies
    std::vector<MapPoint> centres; // every island's centre: each built one, then its copies
    double radius = 0;             // the farthest an island's coast reaches from its centre
};

// Makes the land of an islands map on a map of water: one island per player on a ring
// round the centre, far enough apart that open sea runs between every two, each a disc with
// a wavy coast. On a symmetrical map one island of each group of copies is drawn and painted
// with its copies. Grass, rock and forest grow on the islands afterwards.
IslandLayout shapeIslands(GeneratorMap& map, const GeneratorSettings& settings,
                          RandomSource& random);

// The placement of an islands map, by construction whatever the Balanced setting says: on
// each island its start at the centre with the forest and rock round it cleared, a home mine
// beside the hall site, more mines on the island when the Gold Mines setting asks for more
// than one per player, and oil patches in the sea off its coast, nearer its centre than any
// other island's. No random draws.
PlacementOutcome placeOnIslands(GeneratorMap& map, const GeneratorSettings& settings,
                                const IslandLayout& islands);

} // namespace forgemap
