#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/map_symmetry.h"
#include "generator/core/model/random_source.h"

namespace forgemap {

// The darker kinds of water, dirt and grass, each with the boundary family that joins it to
// the plain kind; a boundary tile's mask names the corners covered by the darker kind.
inline constexpr std::uint16_t kDeepWaterTile = 0x0020;
inline constexpr std::uint16_t kDeepShallowFamily = 0x01;
inline constexpr std::uint16_t kDarkDirtTile = 0x0040;
inline constexpr std::uint16_t kDarkDirtFamily = 0x03;
inline constexpr std::uint16_t kDarkGrassTile = 0x0060;
inline constexpr std::uint16_t kDarkGrassFamily = 0x06;

// Both passes work on the tiles as grown (variant 0), before movement and regions are
// derived, and change only plain water, dirt or grass that has the same plain kind all
// round: a corner turns dark where every cell meeting there may, so neighbours agree on
// the corners they share.

// Turns open water 3 or more cells from the nearest other tile into deep water, so every
// coast keeps at least two cells of shallow water. No random draws; the rule looks the same
// from every side, so a symmetrical map stays symmetrical.
void addDeepWater(GeneratorMap& map);

// Scatters patches of dark grass over grass and dark dirt over dirt: one short random walk
// per 32 x 32 cells, painted with its copies under `symmetry`.
void addDarkGround(GeneratorMap& map, RandomSource& random, const MapSymmetry& symmetry);

} // namespace forgemap
