#include "fairness.h"

#include "common/map_check/checks.h"
#include "common/map_check/unit_kinds.h"
#include "common/map_check/walk_distance.h"

#include <algorithm>
#include <array>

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

// Land cells a ship from this start's shore can land on, one flag per cell.
std::vector<bool> landingsBySea(const Passability& map, const std::vector<int>& walked) {
    const long width = map.width;
    const long height = map.height;
    std::vector<Cell> shore;
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            if (!map.allows(x, y, kSeaMove))
                continue;
            bool touches = false;
            for (long dy = -1; dy <= 1 && !touches; ++dy)
                for (long dx = -1; dx <= 1 && !touches; ++dx)
                    touches = map.allows(x + dx, y + dy, kAirMove) &&
                              walked[static_cast<std::size_t>((y + dy) * width + x + dx)] >= 0;
            if (touches)
                shore.push_back({static_cast<int>(x), static_cast<int>(y)});
        }
    std::vector<bool> landings(map.cells.size(), false);
    if (shore.empty())
        return landings;
    const std::vector<int> sailed = walkDistances(map, kSeaMove, shore);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x) {
            if (sailed[static_cast<std::size_t>(y * width + x)] < 0)
                continue;
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx)
                    if (map.allows(x + dx, y + dy, kLandMove))
                        landings[static_cast<std::size_t>((y + dy) * width + x + dx)] = true;
        }
    return landings;
}

std::string amount(std::uint32_t value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

std::vector<StartFigures> fairnessFigures(const ScenarioData& data, const Passability& walking) {
    std::vector<StartFigures> rows;
    if (walking.cells.empty())
        return rows;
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

    std::vector<Mine> mines;
    for (const UnitRecord& unit : data.units)
        if (unit.type == kGoldMineType)
            mines.push_back({unit.x, unit.y, std::uint32_t{unit.value} * kGoldPerValue});

    std::vector<std::vector<int>> walked;
    for (StartFigures& row : rows) {
        const Cell start{row.x, row.y};
        walked.push_back(walkDistances(walking, kLandMove, std::span(&start, 1)));
        for (const Mine& mine : mines) {
            const int steps = stepsToMine(walked.back(), data, mine);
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

    for (std::size_t a = 0; a < rows.size(); ++a) {
        std::vector<bool> landings;
        for (std::size_t b = 0; b < rows.size(); ++b) {
            if (a == b)
                continue;
            const int steps = walked[a][static_cast<std::size_t>(rows[b].y) * data.width +
                                        static_cast<std::size_t>(rows[b].x)];
            StartFigures& row = rows[a];
            if (steps != kUnreached) {
                if (row.enemyReach != EnemyReach::Land || steps < row.nearestEnemy)
                    row.nearestEnemy = steps;
                row.enemyReach = EnemyReach::Land;
                continue;
            }
            if (row.enemyReach == EnemyReach::Land || row.enemyReach == EnemyReach::SeaOnly)
                continue;
            if (landings.empty())
                landings = landingsBySea(walking, walked[a]);
            bool bySea = false;
            for (std::size_t cell = 0; cell < landings.size() && !bySea; ++cell)
                bySea = landings[cell] && walked[b][cell] != kUnreached;
            row.enemyReach = bySea ? EnemyReach::SeaOnly : EnemyReach::Unreachable;
        }
    }

    for (std::size_t cell = 0; cell < walking.cells.size(); ++cell) {
        int best = kUnreached;
        std::size_t owner = rows.size();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int steps = walked[r][cell];
            if (steps == kUnreached)
                continue;
            if (best == kUnreached || steps < best) {
                best = steps;
                owner = r;
            } else if (steps == best) {
                owner = rows.size(); // a tie belongs to no one
            }
        }
        if (owner < rows.size())
            ++rows[owner].area;
    }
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
