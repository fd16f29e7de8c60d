#pragma once

#include "generator/core/model/generator_map.h"

#include <cstdint>

namespace forgemap {

// Two terrains that may meet within one cell, and the family of their boundary tiles. The
// tile (family << 8) | (pattern << 4) has `first` on the corners of the mask pattern + 1
// (NW = 1, NE = 2, SW = 4, SE = 8) and `second` on the others.
struct BoundaryPair {
    std::uint16_t first, second, family;
};

inline constexpr BoundaryPair kBoundaryPairs[] = {
    {Tile::Water, Tile::Dirt, BoundaryFamily::WaterDirt},
    {Tile::Rock, Tile::Dirt, BoundaryFamily::RockDirt},
    {Tile::Dirt, Tile::Grass, BoundaryFamily::DirtGrass},
    {Tile::Forest, Tile::Grass, BoundaryFamily::ForestGrass}};

// A terrain's tiles with the boundary tiles that take it for its kind: forest, rock and
// water with their boundaries, and the open ground a hall or a mine stands on (grass, dirt
// and the boundary between them).
inline bool forestTile(std::uint16_t tile) {
    return tile == Tile::Forest || (tile >> 8) == BoundaryFamily::ForestGrass;
}
inline bool rockTile(std::uint16_t tile) {
    return tile == Tile::Rock || (tile >> 8) == BoundaryFamily::RockDirt;
}
inline bool waterTile(std::uint16_t tile) {
    return tile == Tile::Water || (tile >> 8) == BoundaryFamily::WaterDirt;
}
inline bool openGround(std::uint16_t tile) {
    return tile == Tile::Grass || tile == Tile::Dirt || (tile >> 8) == BoundaryFamily::DirtGrass;
}

} // namespace forgemap
