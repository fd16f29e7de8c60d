/*
 * Reports terrain faults in a map's tile grid: tile numbers missing from the map's era tileset,
 * tiles that only Swamp has on a Swamp map, and cells whose movement code marks a wall where the
 * tile is not one. One pass over the cells cheaply screens each cell and hands the rare hit to a
 * slower test. That test groups hits by tile number, keeping the first cell and a count.
 * Afterwards one finding is written per tile number, in ascending tile order, plus one for all the
 * wall-code cells.
 */
#include "checks.h"

#include "common/map_check/tile_kinds.h"

#include <cstdio>
#include <map>

namespace pud {

namespace {

// The movement bit this check treats as the wall code.
constexpr std::uint16_t kWallMovement = 0x0008;

// Where a group of hits starts (the cell index of its first hit) and how many cells it has.
struct Spread {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Four hex digits, upper case: tile 0x1A3 gives "0x01A3", which fits the buffer with its
// terminator.
std::string hex(std::uint16_t tile) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", tile);
    return text;
}

// 1 gives "1 cell", 3 gives "3 cells".
std::string cellsText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

} // namespace

void checkTerrain(const ScenarioData& data, std::vector<Finding>& findings) {
    if (data.tiles.empty())
        return;
    std::map<std::uint16_t, Spread> missing;
    std::map<std::uint16_t, Spread> swampOnly;
    Spread wallCode;
    // The era's bit in the table of tiles, when the era is known; one look per cell.
    const unsigned need = data.hasEra && data.era <= 3 ? 1u << data.era : 0;
    const bool swamp = data.era == 3;
    // Null when the map has no movement grid, which turns off the wall-code test.
    const std::uint16_t* movement = data.movement.empty() ? nullptr : data.movement.data();
    const std::uint16_t* tiles = data.tiles.data();
    const std::size_t cells = data.tiles.size();
    // What a cell that fails a test adds; most cells fail none.
    auto note = [&](std::size_t i, std::uint16_t tile, unsigned eras) {
        // The swamp test sits in the else branch, so a tile already missing from the era is not
        // also called swamp-only. try_emplace keeps the first index: a tile at cells 5 and 9 ends
        // as {5, 2}.
        if ((eras & need) != need) {
            auto [entry, fresh] = missing.try_emplace(tile, Spread{i, 0});
            ++entry->second.count;
        } else if (swamp && !tilesetHas(2, tile)) {
            auto [entry, fresh] = swampOnly.try_emplace(tile, Spread{i, 0});
            ++entry->second.count;
        }
        if (movement && (movement[i] & kWallMovement) && tileClass(tile) != TileClass::Wall) {
            if (wallCode.count++ == 0)
                wallCode.first = i;
        }
    };
    // One test per cell, its parts joined without branches.
    const unsigned swampBit = swamp ? 1u << 2 : 0;
    // The screen is a superset of note's tests. It ignores the tile class, so note decides the
    // wall case. Passing one of two lambdas chooses the movement test once rather than once per
    // cell.
    auto scan = [&](auto wallBits) {
        for (std::size_t i = 0; i < cells; ++i) {
            const std::uint16_t tile = tiles[i];
            const unsigned eras = tile_tables::kEras[tile];
            // With tile eras 0b0101 and need 0b0010, the first term is 2, so the cell goes to
            // note.
            if (((eras & need) ^ need) | (swampBit & ~eras) | wallBits(i)) [[unlikely]]
                note(i, tile, eras);
        }
    };
    if (movement)
        scan([&](std::size_t i) { return unsigned{movement[i]} & kWallMovement; });
    else
        scan([](std::size_t) { return 0u; });
    // A cell index becomes (index % width, index / width): with width 64, index 130 is (2, 2).
    // Terrain findings carry owner -1.
    auto at = [&](std::string_view code, Severity severity, std::size_t index, std::string text) {
        findings.push_back({code, severity, -1, static_cast<int>(index % data.width),
                            static_cast<int>(index / data.width), std::move(text)});
    };
    static constexpr std::string_view kEras[] = {"Forest", "Winter", "Wasteland", "Swamp"};
    for (const auto& [tile, spread] : missing)
        at(code::kUnknownTile, Severity::Error, spread.first,
           "Tile " + hex(tile) + " (" + cellsText(spread.count) + ") is not in the " +
               std::string(kEras[data.era]) + " tileset: the game shows it black or stops on it.");
    // Needs a readable plain "ERA " value (not negative); the warning has no cell, so x and y are
    // -1.
    if (data.era == 3 && data.plainEra >= 0 && data.plainEra != 2)
        findings.push_back({code::kSwampCounterpart, Severity::Warning, -1, -1, -1,
                            "The map is Swamp but its \"ERA \" section says " +
                                std::to_string(data.plainEra) +
                                ": a game without the Swamp tileset needs Wasteland (2) there, "
                                "the tileset that stands in for it."});
    for (const auto& [tile, spread] : swampOnly)
        at(code::kSwampCounterpart, Severity::Warning, spread.first,
           "Tile " + hex(tile) + " (" + cellsText(spread.count) +
               ") exists only in the Swamp tileset: a game without it opens the map as "
               "Wasteland and has no picture for it.");
    if (wallCode.count > 0)
        at(code::kWallMovement, Severity::Warning, wallCode.first,
           cellsText(wallCode.count) + " without a wall " +
               (wallCode.count == 1 ? "carries" : "carry") +
               " the wall movement code: units cannot cross where nothing shows a wall.");
}

} // namespace pud
