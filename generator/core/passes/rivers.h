#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/random_source.h"

#include <vector>

namespace forgemap {

// Cuts the land of a rivers map (dirt, with the lakes the sliders grew) with rivers: one
// across the map for two players, two crossing for more, each through the centre with a
// meander of its own and 3 to 6 cells of water wide, painted with its copies on a
// symmetrical map. Fords of dirt, four cells along the river, cross each river every third
// of the map; then every piece of land large enough to play on that is still cut off gets a
// causeway, three cells wide, over the narrowest water to the largest, and smaller pieces
// go under water. Returns the cells of the fords and causeways, which `openFords` keeps free
// of the forest and rock grown later.
std::vector<MapPoint> cutRivers(GeneratorMap& map, const GeneratorSettings& settings,
                                RandomSource& random);

// Cuts forest and breaks rock on the fords, so every start can walk across them.
void openFords(GeneratorMap& map, const std::vector<MapPoint>& fords, const MapSymmetry& symmetry);

} // namespace forgemap
