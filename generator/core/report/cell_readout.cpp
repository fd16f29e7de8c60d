/*
 * Builds the text read-out of one cell: after a bounds check it gives the tile's class name and
 * number, then the last unit in the table whose block covers the cell, with its type name and
 * owner.
 */
#include "generator/core/report/cell_readout.h"

#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"
#include "common/names.h"
#include "generator/core/picture/map_colors.h"

#include <cstdio>

namespace forgemap {

namespace {

// Owner 15 reads as neutral before any slot name is looked up.
constexpr std::uint8_t kNeutralOwner = 15;

std::string ownerText(std::uint8_t owner) {
    if (owner == kNeutralOwner)
        return "neutral";
    const std::string_view slot = pud::playerSlotName(owner);
    // An owner without a slot name is shown by its number.
    return slot.empty() ? "owner " + std::to_string(owner) : "player " + std::string(slot);
}

} // namespace

std::string cellReadout(const GeneratorMap& map, int x, int y) {
    if (x < 0 || y < 0 || x >= map.mapSize || y >= map.mapSize)
        return {};
    const std::uint16_t tile = map.tiles[map.cellIndex(x, y)];
    // snprintf cuts a line longer than 96 bytes short rather than writing past the buffer.
    char head[96];
    std::snprintf(head, sizeof head, "Cell %d, %d: %s (tile 0x%04X)", x, y,
                  std::string(pud::tileClassName(pud::tileClass(tile))).c_str(), tile);
    std::string text = head;

    const pud::UnitRecord* under = nullptr;
    // Every unit is checked and under is overwritten each time, so the last covering unit in the
    // table wins.
    for (std::size_t i = 0; i < map.unitCount; ++i) {
        const pud::UnitRecord& unit = map.units[i];
        // The block the picture draws; the game's footprint for units it leaves out.
        const std::optional<UnitDrawing> drawing = unitDrawing(unit.type, unit.owner);
        const int side = static_cast<int>(pud::unitFootprint(unit.type));
        const int columns = drawing ? drawing->columns : side;
        const int rows = drawing ? drawing->rows : side;
        // A unit the picture leaves out covers a square of its game footprint: a footprint of 2 at
        // (10, 10) covers cells 10 and 11 both ways.
        if (x >= unit.x && y >= unit.y && x < unit.x + columns && y < unit.y + rows)
            under = &unit;
    }
    if (under) {
        const std::string_view name = pud::unitTypeName(under->type);
        // An unknown type name falls back to the type number.
        text += "; " + (name.empty() ? "unit " + std::to_string(under->type) : std::string(name)) +
                ", " + ownerText(under->owner);
    }
    return text;
}

} // namespace forgemap
