#pragma once

#include <cstdint>

namespace rotamap {

// Each takes the low byte of a tile number and returns it with its shape nibble replaced,
// so that transitions (boundary) and wall pieces still fit after the move.
std::uint8_t QuarterTurnBoundaryTile(std::uint8_t low);
std::uint8_t QuarterTurnWallTile(std::uint8_t low);
std::uint8_t FlipXBoundaryTile(std::uint8_t low);
std::uint8_t FlipXWallTile(std::uint8_t low);
std::uint8_t FlipYBoundaryTile(std::uint8_t low);
std::uint8_t FlipYWallTile(std::uint8_t low);

enum class TileMove { QuarterTurn, FlipX, FlipY };

// A whole tile number after the move: solid tiles unchanged, walls (high byte 0x08, 0x09)
// and boundaries (every other high byte) through their tables.
std::uint16_t remapTile(std::uint16_t tile, TileMove move);

// Side of a unit's square in cells, as the transformer moves it.
int UnitFootprint(std::uint8_t type);

} // namespace rotamap
