#pragma once

#include "generator/core/model/generator_map.h"

#include <cstdint>

namespace forgemap {

// An ordered pair of terrains for the brush: paint `newCode` over `oldCode`.
struct TerrainPair {
    std::uint16_t newCode;
    std::uint16_t oldCode;
    bool operator==(const TerrainPair&) const = default;
};

inline constexpr TerrainPair kWaterOnDirt{Tile::Water, Tile::Dirt};
inline constexpr TerrainPair kDirtOnWater{Tile::Dirt, Tile::Water};
inline constexpr TerrainPair kDirtOnGrass{Tile::Dirt, Tile::Grass};
inline constexpr TerrainPair kDirtOnRock{Tile::Dirt, Tile::Rock};
inline constexpr TerrainPair kGrassOnDirt{Tile::Grass, Tile::Dirt};
inline constexpr TerrainPair kGrassOnForest{Tile::Grass, Tile::Forest};
inline constexpr TerrainPair kForestOnGrass{Tile::Forest, Tile::Grass};
inline constexpr TerrainPair kRockOnDirt{Tile::Rock, Tile::Dirt};

// Sets every cell of the tile grids to `code`, with placeholder movement and regions (the
// real values are derived when the map is finished).
void fillBase(GeneratorMap& map, std::uint16_t code);

// Paints `pair.newCode` at (x, y) together with the corners it shares with its eight
// neighbours, placing the boundary tiles between the two terrains. Returns 0 when painted;
// otherwise the number of neighbourhood cells foreign to the pair, and nothing changed.
int paintCell(GeneratorMap& map, int x, int y, TerrainPair pair);

// The tile of a cell whose corners covered by the pair's new terrain are `covered` (bits
// NW = 1, NE = 2, SW = 4, SE = 8).
std::uint16_t tileForCorners(TerrainPair pair, int covered);

} // namespace forgemap
