#include "passability.h"

#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"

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
    for (std::size_t i = 0; i < data.tiles.size(); ++i) {
        std::uint8_t movers = kAirMove;
        switch (tileClass(data.tiles[i])) {
        case TileClass::Water:
            movers |= kSeaMove;
            break;
        case TileClass::Land:
            movers |= kLandMove;
            break;
        case TileClass::Coast:
            if (data.movement.empty() ? coastWalkable(data.tiles[i])
                                      : (data.movement[i] & kBlockedMovement) == 0)
                movers |= kLandMove;
            break;
        default:
            break;
        }
        result.cells[i] = movers;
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
        const unsigned side = unitFootprint(unit.type);
        for (unsigned dy = 0; dy < side; ++dy) {
            for (unsigned dx = 0; dx < side; ++dx) {
                const long x = long{unit.x} + dx;
                const long y = long{unit.y} + dy;
                if (data.onMap(x, y))
                    result.cells[static_cast<std::size_t>(y) * result.width +
                                 static_cast<std::size_t>(x)] &= kAirMove;
            }
        }
    }
    return result;
}

} // namespace pud
