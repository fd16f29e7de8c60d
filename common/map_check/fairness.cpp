#include "fairness.h"

#include "common/map_check/checks.h"
#include "common/map_check/unit_kinds.h"
#include "common/map_check/walk_distance.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace pud {

namespace {

constexpr std::uint32_t kGoldPerValue = 2500;

struct Mine {
    long x;
    long y;
    std::uint32_t gold;
};

// Steps to the nearest cell beside the mine, -1 when none is reached.
int stepsToMine(const std::vector<int>& distance, const ScenarioData& data, const Mine& mine) {
    int best = kUnreached;
    const unsigned side = unitFootprint(kGoldMineType);
    for (long y = mine.y - 1; y <= mine.y + static_cast<long>(side); ++y) {
        for (long x = mine.x - 1; x <= mine.x + static_cast<long>(side); ++x) {
            if (!data.onMap(x, y))
                continue;
            const int steps =
                distance[static_cast<std::size_t>(y) * data.width + static_cast<std::size_t>(x)];
            if (steps != kUnreached && (best == kUnreached || steps < best))
                best = steps;
        }
    }
    return best;
}

// For each cell, whether a sea cell is among it and its eight neighbours. `bodies` is
// kUnreached but for sea cells.
std::vector<std::uint8_t> besideSea(const Passability& map, const std::vector<int>& bodies) {
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    std::vector<std::uint8_t> beside(bodies.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (bodies[static_cast<std::size_t>(y * width + x)] == kUnreached)
                continue;
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
                    beside[static_cast<std::size_t>(ny * width + nx)] = 1;
        }
    return beside;
}

// The bodies of water whose shore the walkers of one start reach, sorted.
std::vector<int> shoresReached(const Passability& map, const std::vector<int>& walked,
                               const std::vector<int>& bodies,
                               const std::vector<std::uint8_t>& beside) {
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    std::vector<bool> seen;
    std::vector<int> reached;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto cell = static_cast<std::size_t>(y * width + x);
            if (!beside[cell] || walked[cell] == kUnreached)
                continue;
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const int body = bodies[static_cast<std::size_t>(ny * width + nx)];
                    if (body == kUnreached)
                        continue;
                    if (static_cast<std::size_t>(body) >= seen.size())
                        seen.resize(static_cast<std::size_t>(body) + 1, false);
                    if (!seen[static_cast<std::size_t>(body)]) {
                        seen[static_cast<std::size_t>(body)] = true;
                        reached.push_back(body);
                    }
                }
        }
    std::sort(reached.begin(), reached.end());
    return reached;
}

std::string amount(std::uint32_t value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// One row per player with a start marker on the map, the first marker of each, by player.
std::vector<StartFigures> startRows(const ScenarioData& data) {
    std::vector<StartFigures> rows;
    std::array<bool, 8> seen{};
    for (const UnitRecord& unit : data.units) {
        if (unitKind(unit.type) != UnitKind::Start || unit.owner >= 8 || seen[unit.owner] ||
            !data.onMap(unit.x, unit.y))
            continue;
        seen[unit.owner] = true;
        StartFigures row;
        row.player = unit.owner;
        row.x = unit.x;
        row.y = unit.y;
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const StartFigures& a, const StartFigures& b) { return a.player < b.player; });
    return rows;
}

// The nearest mine and the gold within 20 and 40 steps of the start `walked` is from.
void addGold(StartFigures& row, const std::vector<int>& walked, const ScenarioData& data,
             const std::vector<Mine>& mines) {
    for (const Mine& mine : mines) {
        const int steps = stepsToMine(walked, data, mine);
        if (steps == kUnreached)
            continue;
        if (row.nearestMine == kUnreached || steps < row.nearestMine)
            row.nearestMine = steps;
        if (steps <= 20)
            row.goldWithin20 += mine.gold;
        if (steps <= 40)
            row.goldWithin40 += mine.gold;
    }
}

// The nearest enemy start by land; else whether one is met over a body of water both starts
// reach, else unreachable.
void addEnemyReach(std::vector<StartFigures>& rows, const std::vector<std::vector<int>>& walked,
                   const ScenarioData& data, const Passability& walking) {
    std::vector<int> bodies;
    std::vector<std::uint8_t> beside;
    std::vector<std::vector<int>> shores(rows.size());
    auto shoresOf = [&](std::size_t r) -> const std::vector<int>& {
        if (bodies.empty()) {
            bodies = connectedParts(walking, kSeaMove);
            beside = besideSea(walking, bodies);
        }
        if (shores[r].empty())
            shores[r] = shoresReached(walking, walked[r], bodies, beside);
        return shores[r];
    };
    for (std::size_t a = 0; a < rows.size(); ++a) {
        StartFigures& row = rows[a];
        for (std::size_t b = 0; b < rows.size(); ++b) {
            if (a == b)
                continue;
            const int steps = walked[a][static_cast<std::size_t>(rows[b].y) * data.width +
                                        static_cast<std::size_t>(rows[b].x)];
            if (steps != kUnreached) {
                if (row.enemyReach != EnemyReach::Land || steps < row.nearestEnemy)
                    row.nearestEnemy = steps;
                row.enemyReach = EnemyReach::Land;
                continue;
            }
            if (row.enemyReach == EnemyReach::Land || row.enemyReach == EnemyReach::SeaOnly)
                continue;
            const std::vector<int>& mine = shoresOf(a);
            const std::vector<int>& theirs = shoresOf(b);
            std::vector<int> common;
            std::set_intersection(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                                  std::back_inserter(common));
            row.enemyReach = common.empty() ? EnemyReach::Unreachable : EnemyReach::SeaOnly;
        }
    }
}

// Each land cell counts for the start that reaches it in the fewest steps; a tie belongs to
// no one.
void addClosestLand(std::vector<StartFigures>& rows, const Passability& walking) {
    std::vector<Cell> starts;
    for (const StartFigures& row : rows)
        starts.push_back({row.x, row.y});
    thread_local std::vector<int> owner;
    closestSource(walking, kLandMove, starts, owner);
    for (int r : owner)
        if (r >= 0)
            ++rows[static_cast<std::size_t>(r)].area;
}

} // namespace

std::vector<StartFigures> fairnessFigures(const ScenarioData& data, const Passability& walking) {
    if (walking.cells.empty())
        return {};
    std::vector<StartFigures> rows = startRows(data);

    std::vector<Mine> mines;
    for (const UnitRecord& unit : data.units)
        if (unit.type == kGoldMineType)
            mines.push_back({unit.x, unit.y, std::uint32_t{unit.value} * kGoldPerValue});

    // Every start's walking distances, once, for the gold and the enemy; the buffers stay with
    // the thread for the next map.
    thread_local std::vector<std::vector<int>> walked;
    if (walked.size() < rows.size())
        walked.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Cell start{rows[r].x, rows[r].y};
        walkDistances(walking, kLandMove, std::span(&start, 1), -1, walked[r]);
        addGold(rows[r], walked[r], data, mines);
    }
    addEnemyReach(rows, walked, data, walking);
    addClosestLand(rows, walking);
    return rows;
}

void checkFairness(const std::vector<StartFigures>& rows, std::vector<Finding>& findings) {
    if (rows.size() < 2)
        return;
    auto compare = [&](std::string_view code, auto figure, std::string_view what) {
        auto [worst, best] = std::minmax_element(
            rows.begin(), rows.end(),
            [&](const StartFigures& a, const StartFigures& b) { return figure(a) < figure(b); });
        if (2 * std::uint64_t{figure(*best)} <= 3 * std::uint64_t{figure(*worst)})
            return;
        findings.push_back({code, Severity::Warning, worst->player, worst->x, worst->y,
                            "The start of " + ownerText(static_cast<unsigned>(best->player)) +
                                " has " + amount(figure(*best)) + " " + std::string(what) +
                                ", more than 1.5 times the " + amount(figure(*worst)) + " of " +
                                ownerText(static_cast<unsigned>(worst->player)) + "."});
    };
    compare(
        code::kGoldSpread, [](const StartFigures& r) { return r.goldWithin40; },
        "gold within 40 steps");
    compare(
        code::kAreaSpread, [](const StartFigures& r) { return r.area; },
        "cells of land closest to it");

    const StartFigures* nearest = nullptr;
    const StartFigures* farthest = nullptr;
    for (const StartFigures& row : rows) {
        if (row.enemyReach != EnemyReach::Land)
            continue;
        if (!nearest || row.nearestEnemy < nearest->nearestEnemy)
            nearest = &row;
        if (!farthest || row.nearestEnemy > farthest->nearestEnemy)
            farthest = &row;
    }
    if (nearest && 2 * nearest->nearestEnemy < farthest->nearestEnemy)
        findings.push_back(
            {code::kEnemySpread, Severity::Warning, nearest->player, nearest->x, nearest->y,
             "The start of " + ownerText(static_cast<unsigned>(nearest->player)) +
                 " has an enemy " + std::to_string(nearest->nearestEnemy) +
                 " steps away, less than half the " + std::to_string(farthest->nearestEnemy) +
                 " steps of " + ownerText(static_cast<unsigned>(farthest->player)) + "."});
}

double fairnessSpread(const std::vector<StartFigures>& rows) {
    if (rows.size() < 2)
        return 0.0;
    auto spreadOf = [&](auto figure) {
        std::uint32_t low = figure(rows.front());
        std::uint32_t high = low;
        double sum = 0.0;
        for (const StartFigures& row : rows) {
            low = std::min(low, figure(row));
            high = std::max(high, figure(row));
            sum += figure(row);
        }
        return sum == 0.0 ? 0.0 : (high - low) / (sum / static_cast<double>(rows.size()));
    };
    double spread = std::max(spreadOf([](const StartFigures& r) { return r.goldWithin40; }),
                             spreadOf([](const StartFigures& r) { return r.area; }));
    const bool allByLand = std::all_of(rows.begin(), rows.end(), [](const StartFigures& r) {
        return r.enemyReach == EnemyReach::Land;
    });
    if (allByLand)
        spread = std::max(spread, spreadOf([](const StartFigures& r) {
                              return static_cast<std::uint32_t>(r.nearestEnemy);
                          }));
    return spread;
}

} // namespace pud
