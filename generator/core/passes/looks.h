#pragma once

#include "generator/core/model/generator_map.h"

namespace forgemap {

// The deep-water tiles: solid deep water, and the boundary family between deep and shallow
// water, whose mask names the corners covered by deep water.
inline constexpr std::uint16_t kDeepWaterTile = 0x0020;
inline constexpr std::uint16_t kDeepShallowFamily = 0x01;

// Turns open water 3 or more cells from the nearest other tile into deep water, edged with
// deep/shallow boundary tiles, so every coast keeps at least two cells of shallow water.
// Works on the tiles as grown (variant 0), before movement and regions are derived; draws
// nothing from the random source, and the rule looks the same from every side, so a
// symmetrical map stays symmetrical.
void addDeepWater(GeneratorMap& map);

} // namespace forgemap
