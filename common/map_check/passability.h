#pragma once

#include "common/map_check/scenario_data.h"

#include <cstdint>
#include <vector>

namespace pud {

// Which movers may enter each cell, as bits.
inline constexpr std::uint8_t kLandMove = 1;
inline constexpr std::uint8_t kSeaMove = 2;
inline constexpr std::uint8_t kAirMove = 4;

struct Passability {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> cells; // row by row, kLandMove | kSeaMove | kAirMove

    bool allows(long x, long y, std::uint8_t mover) const {
        return x >= 0 && y >= 0 && x < static_cast<long>(width) && y < static_cast<long>(height) &&
               (cells[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] & mover);
    }
};

// What the terrain allows: water carries ships, open land and walkable coast carry land
// units, every cell carries flyers. A coast tile is walkable when the movement grid does not
// mark it blocked (bit 0x80); without a movement grid, when at most one corner or two
// opposite corners are water. Empty when the map has no tile grid.
Passability terrainPassability(const ScenarioData& data);

// The terrain with the cells under buildings, mines, oil patches and walls closed to land
// and sea units, as they stand when the game starts.
Passability walkingPassability(const ScenarioData& data);

// The same from the terrain as terrainPassability gave it, without reading the tiles again.
Passability walkingPassability(const ScenarioData& data, Passability terrain);

} // namespace pud
