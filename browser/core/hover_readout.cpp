/*
 * Turns a pixel of the drawn map square into a map cell and writes the status-bar text for that
 * cell. The text names the cell's tile, then the first thing found there. Starts are checked
 * first, then each player's units, then gold mines and oil patches; the search stops at the first
 * hit.
 */
#include "hover_readout.h"

#include "browser/core/report.h"
#include "browser/core/unit_type_table.h"

#include <cstdio>

namespace mapvista {

namespace {

// Gold mines and oil patches are treated as 3 by 3 cells counted from their top-left cell.
constexpr unsigned kSiteFootprint = 3;
constexpr std::uint8_t kGoldMine = 0x5C;
constexpr std::uint8_t kOilPatch = 0x5D;

// The covered range is half-open: with ux = 10 and size = 3, x values 10, 11 and 12 are covered
// and 13 is not.
bool covers(unsigned ux, unsigned uy, unsigned size, Cell cell) {
    return cell.x >= static_cast<int>(ux) && cell.y >= static_cast<int>(uy) &&
           cell.x < static_cast<int>(ux + size) && cell.y < static_cast<int>(uy + size);
}

// A type with no name in the table is shown by its number, so type 0x7F becomes "Unit 0x7F".
std::string unitName(unsigned type) {
    const std::string_view name = UnitTypeTable::name(type);
    if (!name.empty())
        return std::string(name);
    char text[32];
    std::snprintf(text, sizeof text, "Unit 0x%02X", type);
    return text;
}

} // namespace

// The offset within the square is scaled to cells by integer division in 64 bits. For example,
// width 128, side 768 and offset 767 give 767 * 128 / 768 = 127, the last column.
std::optional<Cell> cellAt(const CPudInfo& info, int side, int x, int y, int px, int py) {
    if (info.width == 0 || info.height == 0 || side <= 0 || px < x || py < y || px - x >= side ||
        py - y >= side)
        return std::nullopt;
    return Cell{static_cast<int>(std::int64_t{px - x} * info.width / side),
                static_cast<int>(std::int64_t{py - y} * info.height / side)};
}

std::string cellReadout(const CPudInfo& info, Cell cell) {
    // The cell is read in row-major order without a bounds check, so the cell must lie on the map,
    // as one from cellAt does.
    const std::size_t index = static_cast<std::size_t>(cell.y) * info.width + cell.x;
    char text[64];
    std::snprintf(text, sizeof text, "Cell %d,%d  Tile 0x%04X", cell.x, cell.y,
                  unsigned{info.tile(index)});
    std::string readout = text;
    // The players' starts and units first: they stand on top of the sites in the picture.
    for (int p = 0; p < kPlayers; ++p) {
        const PlayerInfo& player = info.players[p];
        if (player.hasStart && player.startX == cell.x && player.startY == cell.y)
            return readout + "  Start Location (" + std::string(playerColourName(p)) + ")";
    }
    // Players are checked in order and units in list order, so where footprints overlap the first
    // unit found is named.
    for (int p = 0; p < kPlayers; ++p) {
        for (const UnitEntry& unit : info.units[p]) {
            if (covers(unit.x, unit.y, UnitTypeTable::footprint(unit.type), cell))
                return readout + "  " + unitName(unit.type) + " (" +
                       std::string(playerColourName(p)) + ")";
        }
    }
    for (const ResourceSite& site : info.goldMines) {
        if (covers(site.x, site.y, kSiteFootprint, cell))
            return readout + "  " + unitName(kGoldMine) + " (Neutral)";
    }
    for (const ResourceSite& site : info.oilPatches) {
        if (covers(site.x, site.y, kSiteFootprint, cell))
            return readout + "  " + unitName(kOilPatch) + " (Neutral)";
    }
    return readout;
}

} // namespace mapvista
