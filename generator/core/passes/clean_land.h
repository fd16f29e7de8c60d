#pragma once

#include "generator/core/model/generator_map.h"

namespace forgemap {

// Lakes with fewer water cells than this are filled.
inline constexpr int kLakeFloor = 16;
// The narrowest strip of land, in cells, that is left as it is.
inline constexpr int kNarrowestLand = 3;

// Tidies the grown terrain before anything is placed on it: fills lakes under kLakeFloor
// water cells with the land round them, and mends land narrower than kNarrowestLand cells
// between water and rock: a strip that joins two landmasses is widened to at least that, a
// pass round water within one landmass is widened over the water, one hemmed in by rock
// alone is closed with rock, and slivers, spurs and islets become the water or rock beside
// them. Forest counts as land: a pass by a forest wall is one that can be cut open.
//
// Works on the terrain at the corners of the cells and derives the tiles again, so every
// boundary tile fits its neighbours; cells whose corners did not change keep their tiles.
// No random draws, and every rule looks the same from every side, so a symmetrical map
// stays symmetrical.
void cleanLand(GeneratorMap& map);

} // namespace forgemap
