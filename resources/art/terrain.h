#pragma once

#include "art_kit.h"

#include <cstdint>

namespace vornart {

// The 32 x 32 image of a tile value in an era. Plain tiles have the terrain in the second
// digit and a variant in the last; families 0x01..0x07 are boundaries between two terrains,
// their pattern (third digit) + 1 giving the corners of the first terrain (NW = 1, NE = 2,
// SW = 4, SE = 8); families 0x08 and 0x09 are human and orc walls.
Canvas paintTile(std::uint16_t key, int era);

} // namespace vornart
