#include "passability.h"

#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"

#include <iterator>
#include <utility>

namespace pud {

namespace {

constexpr std::uint16_t kBlockedMovement = 0x0080;

bool coastWalkable(std::uint16_t tile) {
    const unsigned waterCorners = ((tile >> 4) & 0x0F) + 1; // corner mask NW 1, NE 2, SW 4, SE 8
    unsigned count = 0;
    for (unsigned bits = waterCorners; bits != 0; bits &= bits - 1)
        ++count;
    return count == 1 || waterCorners == 6 || waterCorners == 9;
}

} // namespace

Passability terrainPassability(const ScenarioData& data) {
    Passability result;
    if (data.tiles.empty())
        return result;
    result.width = data.width;
    result.height = data.height;
    result.cells.resize(data.tiles.size());
    // The movers of each class of tile; coast carries land units where it is walkable.
    constexpr std::uint8_t kMovers[] = {kAirMove | kSeaMove,  // water
                                        kAirMove,             // coast
                                        kAirMove | kLandMove, // open land
                                        kAirMove,             // forest
                                        kAirMove,             // rock
                                        kAirMove,             // wall
                                        kAirMove};            // unknown
    static_assert(std::size(kMovers) == static_cast<std::size_t>(TileClass::Unknown) + 1);
    // Plain pointers: a store of a byte could change any vector's innards as far as the
    // compiler knows, and it would read them again for every cell.
    const std::uint16_t* tiles = data.tiles.data();
    const std::uint16_t* movement = data.movement.empty() ? nullptr : data.movement.data();
    std::uint8_t* out = result.cells.data();
    const std::size_t count = data.tiles.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TileClass kind = tileClass(tiles[i]);
        std::uint8_t movers = kMovers[static_cast<std::size_t>(kind)];
        if (kind == TileClass::Coast &&
            (movement ? (movement[i] & kBlockedMovement) == 0 : coastWalkable(tiles[i])))
            movers |= kLandMove;
        out[i] = movers;
    }
    return result;
}

Passability walkingPassability(const ScenarioData& data) {
    return walkingPassability(data, terrainPassability(data));
}

Passability walkingPassability(const ScenarioData& data, Passability terrain) {
    Passability result = std::move(terrain);
    if (result.cells.empty())
        return result;
    for (const UnitRecord& unit : data.units) {
        switch (unitKind(unit.type)) {
        case UnitKind::Building:
        case UnitKind::GoldMine:
        case UnitKind::OilPatch:
        case UnitKind::OilPlatform:
        case UnitKind::Wall:
            break;
        default:
            continue;
        }
        forEachCell(data, unit,
                    [&](long, long, std::size_t cell) { result.cells[cell] &= kAirMove; });
    }
    return result;
}

} // namespace pud
