#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/random_source.h"
#include "generator/core/passes/placement.h"

namespace forgemap {

// The placement pass of a balanced generation, in place of the random tries: it builds the
// starts, their home mines, the expansions between neighbours and the oil by construction,
// so every player gets a start.
//
// - Land: when growth left several landmasses large enough to play on, they are bridged,
//   the nearest first, by straight causeways of dirt along the shortest crossing left; the
//   starts all go on the largest.
// - Starts: evenly round the map's centre, each snapped to the nearest cell at least 4 from
//   the edge with a 4 x 4 hall site and room to build; forest and rock are cleared where the
//   site or the room asks for it. Without symmetry the starts are then moved towards even
//   shares of the land and even walks to their nearest enemy.
// - Gold: a home mine 3 to 6 steps from each start, far enough from the hall site for a town
//   hall; then the Gold Mines slider's mines as expansions at equal walking distance from
//   two neighbouring starts. Without symmetry, the starts short of land get forest cleared or
//   the coast raised next to theirs, and the mines' gold is evened over what each start
//   reaches within 40 steps.
// - Oil: one patch by the nearest coast each start walks to, when the map has water, and
//   the Oil Patches slider's patches shared out evenly among the starts.
// On a symmetrical map one start is built and mirrored, its ground and mines with it.
PlacementOutcome placeBalanced(GeneratorMap& map, const GeneratorSettings& settings,
                               RandomSource& random);

// The fewest open cells within 8 steps a balanced start gets on a map of `size`.
int balancedRoom(int size);

} // namespace forgemap
