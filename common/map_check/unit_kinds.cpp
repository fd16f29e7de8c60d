/*
 * Sorts unit type ids into the kinds the placement checks use. It also gives each id its square
 * footprint and says which ids are town halls or shore buildings. unitKind first rejects ids
 * without a usable name, then tests id sets in a fixed order.
 */
#include "unit_kinds.h"

#include "common/names.h"

namespace pud {

namespace {

// One run of consecutive ids, ending at `last`, that share one footprint side.
struct FootprintRange {
    unsigned last;
    unsigned size;
};

// Ranges in id order, each ending at `last`.
constexpr FootprintRange kFootprints[] = {
    {0x39, 1}, {0x3B, 2}, {0x3F, 3}, {0x41, 2}, {0x49, 3}, {0x4B, 4}, {0x57, 3},
    {0x5B, 4}, {0x5D, 3}, {0x5F, 1}, {0x64, 2}, {0x65, 4}, {0x66, 2}, {0x68, 1},
};

} // namespace

// An empty name, or one starting with '~', marks an id the game does not have.
UnitKind unitKind(unsigned type) {
    const std::string_view name = unitTypeName(type);
    if (name.empty() || name.front() == '~')
        return UnitKind::Unknown;
    if (type >= 0x1A && type <= 0x21)
        return UnitKind::Ship; // tankers, transports, destroyers, battleships
    if (type == 0x26 || type == 0x27)
        return UnitKind::Ship; // submarine, turtle
    if (type == 0x23 || (type >= 0x28 && type <= 0x2B) || type == 0x2D || type == 0x38)
        return UnitKind::Flyer; // Deathwing, flying machine, zeppelin, gryphon, dragon, eye, daemon
    if (type == 0x39)
        return UnitKind::Critter;
    if (type == kGoldMineType)
        return UnitKind::GoldMine;
    if (type == kOilPatchType)
        return UnitKind::OilPatch;
    if (type == 0x56 || type == 0x57)
        return UnitKind::OilPlatform;
    if (type == kHumanStartType || type == kOrcStartType)
        return UnitKind::Start;
    if (type == 0x67 || type == 0x68)
        return UnitKind::Wall;
    // This catch-all must come after the specific ids above, several of which are 0x3A or higher.
    if (type >= 0x3A)
        return UnitKind::Building;
    return UnitKind::LandUnit;
}

// The first range whose end reaches the id wins. For example, 0x3C passes 0x39 and 0x3B and stops
// at 0x3F, giving 3. Ids past 0x68 fall through to 1.
unsigned unitFootprint(unsigned type) {
    for (const auto& range : kFootprints) {
        if (type <= range.last)
            return range.size;
    }
    return 1;
}

bool isTownHall(unsigned type) {
    return type == 0x4A || type == 0x4B || (type >= 0x58 && type <= 0x5B);
}

bool isShoreBuilding(unsigned type) {
    return type == 0x48 || type == 0x49 || type == 0x4E || type == 0x4F || type == 0x54 ||
           type == 0x55;
}

} // namespace pud
