#pragma once

// The fairness figures and the mines by land as the check once made them, by plain walks:
// one whole breadth-first walk per start over Passability::allows, and the parts of the land
// and the water by flood fill. The tests hold the check's own walks, which stop early, share
// one walk between the starts and divide the map into parts, to these.

#include "common/map_check/fairness.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/unit_kinds.h"
#include "common/map_check/walk_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <tuple>
#include <vector>

namespace pud::testing {

// Whether one step from (x, y) by (dx, dy) is taken: onto an open cell, and diagonally only
// past an open straight cell.
inline bool plainStep(const Passability& map, std::uint8_t mover, long x, long y, long dx,
                      long dy) {
    return map.allows(x + dx, y + dy, mover) &&
           (dx == 0 || dy == 0 || map.allows(x + dx, y, mover) || map.allows(x, y + dy, mover));
}

// Steps from `from` to every cell, kUnreached where the walk does not go.
inline std::vector<int> plainSteps(const Passability& map, std::uint8_t mover, Cell from) {
    const long width = map.width;
    std::vector<int> steps(map.cells.size(), kUnreached);
    std::deque<long> queue;
    steps[static_cast<std::size_t>(from.y * width + from.x)] = 0;
    queue.push_back(from.y * width + from.x);
    while (!queue.empty()) {
        const long at = queue.front();
        queue.pop_front();
        const long x = at % width, y = at / width;
        for (long dy = -1; dy <= 1; ++dy)
            for (long dx = -1; dx <= 1; ++dx) {
                const auto next = static_cast<std::size_t>((y + dy) * width + x + dx);
                if ((dx != 0 || dy != 0) && plainStep(map, mover, x, y, dx, dy) &&
                    steps[next] == kUnreached) {
                    steps[next] = steps[static_cast<std::size_t>(at)] + 1;
                    queue.push_back(static_cast<long>(next));
                }
            }
    }
    return steps;
}

// The connected parts of the open cells, numbered in the order of their first cell.
inline std::vector<int> partsByFloodFill(const Passability& map, std::uint8_t mover) {
    const long width = map.width;
    std::vector<int> part(map.cells.size(), kUnreached);
    std::vector<long> stack;
    int count = 0;
    for (std::size_t first = 0; first < part.size(); ++first) {
        if (part[first] != kUnreached || !(map.cells[first] & mover))
            continue;
        part[first] = count;
        stack.push_back(static_cast<long>(first));
        while (!stack.empty()) {
            const long x = stack.back() % width, y = stack.back() / width;
            stack.pop_back();
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx) {
                    if (!plainStep(map, mover, x, y, dx, dy))
                        continue;
                    const auto next = static_cast<std::size_t>((y + dy) * width + x + dx);
                    if (part[next] == kUnreached) {
                        part[next] = count;
                        stack.push_back(static_cast<long>(next));
                    }
                }
        }
        ++count;
    }
    return part;
}

// Calls take(x, y) for each cell of the map under the mine or beside it.
template <typename Take> void byMine(const ScenarioData& data, const UnitRecord& mine, Take take) {
    const long side = unitFootprint(kGoldMineType);
    for (long y = long{mine.y} - 1; y <= long{mine.y} + side; ++y)
        for (long x = long{mine.x} - 1; x <= long{mine.x} + side; ++x)
            if (data.onMap(x, y))
                take(x, y);
}

// Calls take(cell) for each cell of the map in the 3 x 3 cells round (x, y).
template <typename Take> void aroundCell(const ScenarioData& data, long x, long y, Take take) {
    for (long ny = y - 1; ny <= y + 1; ++ny)
        for (long nx = x - 1; nx <= x + 1; ++nx)
            if (data.onMap(nx, ny))
                take(static_cast<std::size_t>(ny) * data.width + static_cast<std::size_t>(nx));
}

// The figures of the starts in `rows` (their players and cells kept), one whole walk each.
inline std::vector<StartFigures> figuresByPlainWalks(const ScenarioData& data,
                                                     const Passability& walking,
                                                     const std::vector<StartFigures>& rows) {
    std::vector<StartFigures> out;
    std::vector<std::vector<int>> walked;
    for (const StartFigures& row : rows) {
        StartFigures fresh;
        fresh.player = row.player;
        fresh.x = row.x;
        fresh.y = row.y;
        out.push_back(fresh);
        walked.push_back(plainSteps(walking, kLandMove, {row.x, row.y}));
    }
    for (std::size_t r = 0; r < out.size(); ++r)
        for (const UnitRecord& unit : data.units) {
            if (unit.type != kGoldMineType)
                continue;
            int steps = kUnreached;
            byMine(data, unit, [&](long x, long y) {
                const int s = walked[r][static_cast<std::size_t>(y) * data.width +
                                        static_cast<std::size_t>(x)];
                if (s != kUnreached && (steps == kUnreached || s < steps))
                    steps = s;
            });
            if (steps == kUnreached)
                continue;
            StartFigures& row = out[r];
            if (row.nearestMine == kUnreached || steps < row.nearestMine)
                row.nearestMine = steps;
            row.goldWithin20 += steps <= 20 ? unit.value * 2500u : 0;
            row.goldWithin40 += steps <= 40 ? unit.value * 2500u : 0;
        }
    // The bodies of water beside the cells each start reaches.
    const std::vector<int> bodies = partsByFloodFill(walking, kSeaMove);
    std::vector<std::vector<int>> shores(out.size());
    for (std::size_t r = 0; r < out.size(); ++r) {
        for (std::size_t cell = 0; cell < walking.cells.size(); ++cell)
            if (walked[r][cell] != kUnreached)
                aroundCell(data, static_cast<long>(cell % data.width),
                           static_cast<long>(cell / data.width), [&](std::size_t near) {
                               if (bodies[near] != kUnreached)
                                   shores[r].push_back(bodies[near]);
                           });
        std::sort(shores[r].begin(), shores[r].end());
    }
    for (std::size_t a = 0; a < out.size(); ++a)
        for (std::size_t b = 0; b < out.size(); ++b) {
            if (a == b)
                continue;
            StartFigures& row = out[a];
            const int steps = walked[a][static_cast<std::size_t>(out[b].y) * data.width +
                                        static_cast<std::size_t>(out[b].x)];
            std::vector<int> common;
            std::set_intersection(shores[a].begin(), shores[a].end(), shores[b].begin(),
                                  shores[b].end(), std::back_inserter(common));
            if (steps != kUnreached) {
                if (row.enemyReach != EnemyReach::Land || steps < row.nearestEnemy)
                    row.nearestEnemy = steps;
                row.enemyReach = EnemyReach::Land;
            } else if (row.enemyReach != EnemyReach::Land) {
                if (!common.empty())
                    row.enemyReach = EnemyReach::SeaOnly;
                else if (row.enemyReach != EnemyReach::SeaOnly)
                    row.enemyReach = EnemyReach::Unreachable;
            }
        }
    // Each cell for the one start nearest to it, none on a tie.
    for (std::size_t cell = 0; cell < walking.cells.size(); ++cell) {
        int best = kUnreached;
        std::size_t owner = out.size();
        for (std::size_t r = 0; r < out.size(); ++r) {
            const int steps = walked[r][cell];
            if (steps == kUnreached)
                continue;
            if (best == kUnreached || steps < best) {
                best = steps;
                owner = r;
            } else if (steps == best) {
                owner = out.size();
            }
        }
        if (owner < out.size())
            ++out[owner].area;
    }
    return out;
}

// Every figure of a row, for comparing rows.
inline auto figuresOf(const StartFigures& row) {
    return std::tuple(row.player, row.x, row.y, row.goldWithin20, row.goldWithin40, row.nearestMine,
                      static_cast<int>(row.enemyReach), row.nearestEnemy, row.area);
}

// For each start: whether it stands on land (`land` as landPassability gives it) with no gold
// mine on that landmass.
inline std::vector<bool> withoutMineByLand(const ScenarioData& data, const Passability& land,
                                           const std::vector<StartFigures>& rows) {
    const std::vector<int> parts = partsByFloodFill(land, kLandMove);
    std::vector<bool> result;
    for (const StartFigures& row : rows) {
        const int part =
            parts[static_cast<std::size_t>(row.y) * data.width + static_cast<std::size_t>(row.x)];
        bool mine = false;
        for (const UnitRecord& unit : data.units)
            if (unit.type == kGoldMineType)
                byMine(data, unit, [&](long x, long y) {
                    mine = mine ||
                           (part != kUnreached && parts[static_cast<std::size_t>(y) * data.width +
                                                        static_cast<std::size_t>(x)] == part);
                });
        result.push_back(part != kUnreached && !mine);
    }
    return result;
}

// Expects the check's figures of every start, and its mine-by-land warnings in the order of
// the starts, to be those of the plain walks; gives the check's figures.
inline std::vector<StartFigures> expectFiguresOfPlainWalks(const ScenarioData& data) {
    const Passability walking = walkingPassability(data);
    const std::vector<StartFigures> starts = fairnessFigures(data, walking);
    const std::vector<StartFigures> plain = figuresByPlainWalks(data, walking, starts);
    EXPECT_EQ(starts.size(), plain.size());
    for (std::size_t r = 0; r < std::min(starts.size(), plain.size()); ++r)
        EXPECT_EQ(figuresOf(starts[r]), figuresOf(plain[r]));
    const Passability land = landPassability(data);
    std::vector<Finding> warned;
    checkMinesByLand(data, land, starts, warned);
    const std::vector<bool> expected = withoutMineByLand(data, land, starts);
    std::vector<int> warnedPlayers, expectedPlayers;
    for (const Finding& finding : warned)
        warnedPlayers.push_back(finding.player);
    for (std::size_t r = 0; r < starts.size(); ++r)
        if (expected[r])
            expectedPlayers.push_back(starts[r].player);
    EXPECT_EQ(warnedPlayers, expectedPlayers);
    return starts;
}

} // namespace pud::testing
