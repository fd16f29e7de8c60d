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

} // namespace pud
