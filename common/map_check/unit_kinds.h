#pragma once

#include "common/unit_record.h"

#include <cstdint>

namespace pud {

// What a unit type is, as far as where it may stand and what it blocks.
enum class UnitKind {
    LandUnit,
    Ship,
    Flyer,
    Building,
    GoldMine,
    OilPatch,
    OilPlatform,
    Start,
    Critter,
    Wall,
    Unknown // ids the game does not have
};

UnitKind unitKind(unsigned type);

// Side of the square of cells the unit covers in the game; 1 for unknown ids.
unsigned unitFootprint(unsigned type);

// Town hall and its upgrades, of either race.
bool isTownHall(unsigned type);

// Shipyards, foundries and refineries: built on the shore, over coast and water cells.
bool isShoreBuilding(unsigned type);

// Calls `take(x, y)` for each cell of a `width` x `height` map that a gold mine at (x, y)
// covers or touches: where a worker stands beside it, and the mine's own cells.
template <typename Take>
void forCellsByMine(long x, long y, unsigned width, unsigned height, Take take) {
    const long side = static_cast<long>(unitFootprint(kGoldMineType));
    for (long cy = y - 1; cy <= y + side; ++cy)
        for (long cx = x - 1; cx <= x + side; ++cx)
            if (cx >= 0 && cy >= 0 && cx < static_cast<long>(width) &&
                cy < static_cast<long>(height))
                take(cx, cy);
}

} // namespace pud
