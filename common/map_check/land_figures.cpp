/*
 * Builds a land map on which forest and rock count as crossable, and works out what that land
 * gives each start position. landPassability adds the land bit to forest and rock cells of a
 * terrain map. startLand labels landmasses with connectedParts, counts their cells, marks those
 * beside a gold mine, then reads each start's landmass, its room on the walking map and its
 * distance to the edge. checkMinesByLand instead walks outwards from each start on a thread-local
 * WalkGrid and Walker, and stops at the first cell beside a mine.
 */
#include "land_figures.h"

#include "common/map_check/checks.h"
#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"
#include "common/map_check/walk_distance.h"
#include "common/map_check/walk_grid.h"

#include <algorithm>
#include <utility>

namespace pud {

Passability landPassability(const ScenarioData& data) {
    return landPassability(data, terrainPassability(data));
}

Passability landPassability(const ScenarioData& data, Passability terrain) {
    Passability land = std::move(terrain);
    // Plain pointers, as in terrainPassability.
    const std::uint16_t* tiles = data.tiles.data();
    // Indexing the cells by the tile index relies on terrainPassability sizing cells to the tile
    // count. With no tiles the map is empty and the loop does not run.
    std::uint8_t* cells = land.cells.data();
    const std::size_t count = land.cells.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TileClass kind = tileClass(tiles[i]);
        // OR keeps the bits the terrain gave, so open land and walkable coast stay open and water
        // gains nothing.
        cells[i] |= (kind == TileClass::Forest || kind == TileClass::Rock) ? kLandMove : 0;
    }
    return land;
}

std::uint32_t landmassFloor(unsigned width, unsigned height) {
    // The 64-bit product keeps width * height * 400 from overflowing unsigned. The division
    // truncates: 64 x 64 gives 400 * 4096 / 16384 = 100, and 32 x 32 gives 25.
    return static_cast<std::uint32_t>(400ull * width * height / (128 * 128));
}

std::vector<StartLand> startLand(const ScenarioData& data, const Passability& walking,
                                 const Passability& land, const std::vector<StartFigures>& starts) {
    std::vector<StartLand> rows;
    if (land.cells.empty())
        return rows;
    const std::vector<int> parts = connectedParts(land, kLandMove);
    std::vector<std::uint32_t> sizes;
    for (int part : parts) {
        if (part == kUnreached)
            continue;
        // Labels are used as indexes, so sizes grows to the largest label seen so far.
        if (static_cast<std::size_t>(part) >= sizes.size())
            sizes.resize(static_cast<std::size_t>(part) + 1, 0);
        ++sizes[static_cast<std::size_t>(part)];
    }
    // The landmasses that touch a gold mine: a cell beside it on land.
    std::vector<bool> withMine(sizes.size(), false);
    for (const UnitRecord& unit : data.units) {
        if (unit.type != kGoldMineType)
            continue;
        forCellsByMine(unit.x, unit.y, data.width, data.height, [&](long x, long y) {
            const int part =
                parts[static_cast<std::size_t>(y) * data.width + static_cast<std::size_t>(x)];
            if (part != kUnreached)
                withMine[static_cast<std::size_t>(part)] = true;
        });
    }
    for (const StartFigures& start : starts) {
        StartLand row;
        const std::size_t at =
            static_cast<std::size_t>(start.y) * data.width + static_cast<std::size_t>(start.x);
        row.landmass = parts[at];
        // A start off the land keeps landmassCells 0 and mineByLand false.
        if (row.landmass != kUnreached) {
            row.landmassCells = sizes[static_cast<std::size_t>(row.landmass)];
            row.mineByLand = withMine[static_cast<std::size_t>(row.landmass)];
        }
        const Cell from{start.x, start.y};
        // Room is counted on the walking map, where forest, rock and buildings stay closed, not on
        // the land map.
        row.room = static_cast<std::uint32_t>(
            reachedCells(walking, kLandMove, std::span(&from, 1), kRoomSteps));
        // For a start at (2, 60) on a 64 x 64 map this is min(2, 60, 61, 3) = 2.
        row.edgeGap = std::min({start.x, start.y, static_cast<int>(data.width) - 1 - start.x,
                                static_cast<int>(data.height) - 1 - start.y});
        rows.push_back(row);
    }
    return rows;
}

void checkMinesByLand(const ScenarioData& data, const Passability& land,
                      const std::vector<StartFigures>& starts, std::vector<Finding>& findings) {
    if (land.cells.empty())
        return;
    WalkGrid& grid = threadGrid();
    Walker& walker = threadWalker();
    // The buffer is reused across calls on the same thread. assign resizes it to this grid and
    // clears marks left by the previous map.
    thread_local std::vector<std::uint8_t> byMine;
    grid.build(land, kLandMove);
    byMine.assign(grid.size(), 0);
    for (const UnitRecord& unit : data.units)
        if (unit.type == kGoldMineType)
            forCellsByMine(unit.x, unit.y, data.width, data.height, [&](long x, long y) {
                byMine[static_cast<std::size_t>(
                    grid.at(static_cast<int>(x), static_cast<int>(y)))] = 1;
            });
    for (const StartFigures& start : starts) {
        const int from = grid.at(start.x, start.y);
        // A start off the land stands on no landmass; one whose walk reached a mine reaches
        // it on the land too.
        if (!grid.open(from) || start.nearestMine != kUnreached)
            continue;
        walker.begin(grid);
        walker.seed(from);
        // A start already beside a mine is found without taking a step.
        bool found = byMine[static_cast<std::size_t>(from)] != 0;
        // The walk goes one level at a time. It stops after the first level that holds a cell
        // beside a mine, or when step returns false.
        while (!found && walker.step())
            for (int cell : walker.lastLevel())
                found = found || byMine[static_cast<std::size_t>(cell)] != 0;
        if (found)
            continue;
        findings.push_back(
            {code::kNoMineByLand, Severity::Warning, start.player, start.x, start.y,
             "The start of " + ownerText(static_cast<unsigned>(start.player)) +
                 " has no gold mine on its land: its workers reach none without ships."});
    }
}

} // namespace pud
