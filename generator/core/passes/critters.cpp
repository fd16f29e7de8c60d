/*
 * Scatters neutral critters over plain grass and dirt away from every unit, singly or as a whole
 * group of symmetric images, then hands their ownership out to players in turn. placeCritters
 * draws random cells and calls placeCritter or placeCritterGroup, counting give-ups after too many
 * failures as placements so the loop always ends. makeSpotters runs afterwards on whatever
 * critters the unit list holds.
 */
#include "generator/core/passes/critters.h"

#include "generator/core/model/player_codes.h"
#include "generator/core/passes/placement.h"

#include <cstdlib>

namespace forgemap {

namespace {

constexpr std::uint8_t kCritter = 0x39;
// Indexed by critter level 0 to 4; placeCritters treats any other level as 0.
constexpr int kCritterCount[] = {0, 30, 70, 150, 250};
// Failed attempts after which one critter is given up (it still counts as placed).
constexpr int kCritterAttemptLimit = 100;

} // namespace

int placeCritter(GeneratorMap& map, int x, int y) {
    map.undoAvailable = false;
    map.placementCount = map.unitCount;
    if (nearAnyUnit(map, x, y))
        return 1;
    const std::uint16_t tile = map.tiles[map.cellIndex(x, y)];
    if (tile != Tile::Grass && tile != Tile::Dirt)
        return 1;
    return map.appendUnit(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), kCritter,
                          kNeutralSlot, 1)
               ? 0
               : 1;
}

namespace {

// A critter at (x, y) and at each of its images, when every one of them may stand there.
bool placeCritterGroup(GeneratorMap& map, int x, int y, const MapSymmetry& symmetry) {
    map.undoAvailable = false;
    map.placementCount = map.unitCount;
    MapPoint images[8];
    const int count = symmetry.images(x, y, map.mapSize - 1, images);
    for (int i = 0; i < count; ++i) {
        const MapPoint p = images[i];
        const std::uint16_t tile = map.tiles[map.cellIndex(p.x, p.y)];
        if (nearAnyUnit(map, p.x, p.y) || (tile != Tile::Grass && tile != Tile::Dirt))
            return false;
        // The images keep the distance a critter keeps from any unit (axis-near at 3).
        for (int j = 0; j < i; ++j) {
            const int dx = std::abs(images[j].x - p.x), dy = std::abs(images[j].y - p.y);
            // Rejects two images that are 1 or 2 cells apart on either axis, or that coincide
            // because the cell lies on a mirror line; images 3 or more apart on both axes, or
            // sharing one axis exactly, pass.
            if ((dx > 0 && dx < 3) || (dy > 0 && dy < 3) || (dx == 0 && dy == 0))
                return false;
        }
    }
    // Room for every image is checked before any is appended, so the group goes in whole or not at
    // all.
    if (map.unitCount + count > static_cast<int>(kMaxUnits))
        return false;
    for (int i = 0; i < count; ++i)
        map.appendUnit(static_cast<std::uint16_t>(images[i].x),
                       static_cast<std::uint16_t>(images[i].y), kCritter, kNeutralSlot, 1);
    return true;
}

} // namespace

void placeCritters(GeneratorMap& map, int crittersLevel, RandomSource& random,
                   const MapSymmetry& symmetry) {
    const int wanted = crittersLevel >= 0 && crittersLevel <= 4 ? kCritterCount[crittersLevel] : 0;
    const bool grouped = symmetry.any() && symmetry.exact();
    const int s = map.mapSize;
    int failures = 0;
    for (int placed = 0; placed < wanted;) {
        const int x = random.below(s - 2);
        const int y = random.below(s - 2);
        const bool done =
            grouped ? placeCritterGroup(map, x, y, symmetry) : placeCritter(map, x, y) == 0;
        // A grouped success counts every image, so the total can overshoot: with 30 wanted and
        // order 4, placed runs 0, 4, … 32.
        if (done)
            placed += grouped ? symmetry.order() : 1;
        else
            ++failures;
        // Failures are never reset by a success, so the count of misses builds up across
        // placements until it passes the limit.
        if (failures > kCritterAttemptLimit) {
            failures = 0;
            placed += grouped ? symmetry.order() : 1;
        }
    }
}

void makeSpotters(GeneratorMap& map, bool keepNeutralCritters) {
    auto qualifies = [&](int slot) {
        return map.owners[slot] == kHumanOwner ||
               (keepNeutralCritters && map.owners[slot] == kNeutralOwner);
    };
    bool anyQualifies = false;
    for (int slot = 0; slot < kPlayerSlotCount; ++slot)
        anyQualifies = anyQualifies || qualifies(slot);

    int slot = 0;
    for (std::size_t i = 0; i < map.unitCount; ++i) {
        auto& unit = map.units[i];
        if (unit.type != kCritter)
            continue;
        unit.owner = static_cast<std::uint8_t>(slot);
        // Without this return the do-while below would loop forever, since no slot qualifies.
        if (!anyQualifies)
            return; // nobody to deal to: the first critter still goes to slot 0, the rest stay
        // Steps cyclically to the next qualifying slot; with slots 0 and 2 qualifying, critters go
        // 0, 2, 0, 2 and so on.
        do {
            slot = (slot + 1) % kPlayerSlotCount;
        } while (!qualifies(slot));
    }
}

} // namespace forgemap
