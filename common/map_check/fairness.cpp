#include "fairness.h"

#include "common/map_check/checks.h"
#include "common/map_check/unit_kinds.h"
#include "common/map_check/walk_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <utility>

namespace pud {

namespace {

constexpr std::uint32_t kGoldPerValue = 2500;

struct Mine {
    long x;
    long y;
    std::uint32_t gold;
};

// What a cell of the walking grid is to the walks from the starts.
constexpr std::uint8_t kBesideMine = 1; // a gold mine's cells or a cell beside them
constexpr std::uint8_t kStartCell = 2;  // a start position

// The longest walk gold is counted within.
constexpr int kGoldSteps = 40;

// The buffers of the walks, kept with the thread from one map to the next.
struct Scratch {
    WalkGrid& grid = threadGrid(); // the walking map for land units
    WalkGrid sea;
    Walker& walker = threadWalker();
    std::vector<std::uint8_t> marks; // kBesideMine and kStartCell per cell of `grid`
    std::vector<int> bodies;         // the bodies of water per cell of `sea`, when needed
    std::vector<int> parts;          // the parts of the land per cell of `grid`, when needed
    std::vector<Mine> pending;       // mines a walk may yet reach within 40 steps
};

// The eight neighbours of a cell and the cell itself, as offsets in a grid of `stride`.
std::array<int, 9> around(int stride) {
    return {-stride - 1, -stride, -stride + 1, -1, 0, 1, stride - 1, stride, stride + 1};
}

// Calls `take(index)` for each cell of the map by the mine.
template <typename Take>
void forBox(const WalkGrid& grid, const ScenarioData& data, const Mine& mine, Take take) {
    forCellsByMine(mine.x, mine.y, data.width, data.height, [&](long x, long y) {
        take(grid.at(static_cast<int>(x), static_cast<int>(y)));
    });
}

// Steps to the nearest cell beside the mine, -1 when none is reached.
int stepsToMine(const Scratch& s, const ScenarioData& data, const Mine& mine) {
    int best = kUnreached;
    forBox(s.grid, data, mine, [&](int index) {
        const int steps = s.walker.steps(index);
        if (steps != kUnreached && (best == kUnreached || steps < best))
            best = steps;
    });
    return best;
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

// Marks the cells beside each gold mine and the start positions.
void markTargets(Scratch& s, const ScenarioData& data, const std::vector<Mine>& mines,
                 const std::vector<StartFigures>& rows) {
    s.marks.assign(s.grid.size(), 0);
    for (const Mine& mine : mines)
        forBox(s.grid, data, mine,
               [&](int index) { s.marks[static_cast<std::size_t>(index)] |= kBesideMine; });
    for (const StartFigures& row : rows)
        s.marks[static_cast<std::size_t>(s.grid.at(row.x, row.y))] |= kStartCell;
}

// Whether another start stands on the cell of `rows[r]`: its nearest enemy, 0 steps away.
bool sharesCell(const std::vector<StartFigures>& rows, std::size_t r) {
    for (std::size_t b = 0; b < rows.size(); ++b)
        if (b != r && rows[b].x == rows[r].x && rows[b].y == rows[r].y)
            return true;
    return false;
}

// Whether the cell at (x, y) is by the mine.
bool byMine(const Mine& mine, long x, long y) {
    const long side = static_cast<long>(unitFootprint(kGoldMineType));
    return x >= mine.x - 1 && x <= mine.x + side && y >= mine.y - 1 && y <= mine.y + side;
}

// The fewest steps any walk from (x, y) takes to a cell by the mine: a step goes at most one
// cell across and one down.
long stepsAtLeast(const Mine& mine, long x, long y) {
    const long side = static_cast<long>(unitFootprint(kGoldMineType));
    const long across = std::max({0L, mine.x - 1 - x, x - (mine.x + side)});
    const long down = std::max({0L, mine.y - 1 - y, y - (mine.y + side)});
    return std::max(across, down);
}

// Walks from the start of `rows[r]` as far as its figures need: until the nearest gold mine
// is reached, and the nearest other start when `enemy` asks for it, and on to 40 steps or
// until every mine that may lie within 40 steps is reached, or all the land it can reach.
void walkFromStart(Scratch& s, const std::vector<StartFigures>& rows, std::size_t r, bool enemy,
                   const std::vector<Mine>& mines) {
    const int source = s.grid.at(rows[r].x, rows[r].y);
    s.walker.begin(s.grid);
    s.walker.seed(source);
    s.pending.clear();
    for (const Mine& mine : mines)
        if (stepsAtLeast(mine, rows[r].x, rows[r].y) <= kGoldSteps)
            s.pending.push_back(mine);
    bool mine = false;
    bool metEnemy = !enemy || sharesCell(rows, r);
    auto reachMine = [&](int cell) {
        mine = true;
        const long x = s.grid.xOf(cell);
        const long y = s.grid.yOf(cell);
        std::erase_if(s.pending, [&](const Mine& pending) { return byMine(pending, x, y); });
    };
    if (s.marks[static_cast<std::size_t>(source)] & kBesideMine)
        reachMine(source);
    // The cells of a level are all reached before any farther one, so the first mine and
    // start met are the nearest.
    while ((s.walker.level() < kGoldSteps && !s.pending.empty()) || !mine || !metEnemy) {
        if (!s.walker.step())
            break;
        for (int cell : s.walker.lastLevel()) {
            const std::uint8_t mark = s.marks[static_cast<std::size_t>(cell)];
            if (mark == 0) [[likely]]
                continue;
            if (mark & kBesideMine)
                reachMine(cell);
            metEnemy = metEnemy || (mark & kStartCell) != 0;
        }
    }
}

// The nearest mine and the gold within 20 and 40 steps of the start the last walk is from.
void addGold(StartFigures& row, const Scratch& s, const ScenarioData& data,
             const std::vector<Mine>& mines) {
    for (const Mine& mine : mines) {
        const int steps = stepsToMine(s, data, mine);
        if (steps == kUnreached)
            continue;
        if (row.nearestMine == kUnreached || steps < row.nearestMine)
            row.nearestMine = steps;
        if (steps <= 20)
            row.goldWithin20 += mine.gold;
        if (steps <= kGoldSteps)
            row.goldWithin40 += mine.gold;
    }
}

// The nearest other start the last walk, from `rows[r]`, reached by land.
void addEnemyByLand(std::vector<StartFigures>& rows, std::size_t r, const Scratch& s) {
    StartFigures& row = rows[r];
    for (std::size_t b = 0; b < rows.size(); ++b) {
        if (b == r)
            continue;
        const int steps = s.walker.steps(s.grid.at(rows[b].x, rows[b].y));
        if (steps == kUnreached)
            continue;
        if (row.enemyReach != EnemyReach::Land || steps < row.nearestEnemy)
            row.nearestEnemy = steps;
        row.enemyReach = EnemyReach::Land;
    }
}

// Whether all the land the start of `row` reaches comes beside water: a sea cell among or
// beside its cells. `s.sea` is built.
bool besideWater(Scratch& s, const StartFigures& row) {
    s.walker.begin(s.grid);
    s.walker.seed(s.grid.at(row.x, row.y));
    while (s.walker.step()) {
    }
    const std::array<int, 9> offsets = around(s.grid.stride());
    for (int cell : s.walker.cells())
        for (int offset : offsets)
            if (s.sea.open(cell + offset))
                return true;
    return false;
}

// The bodies of water whose shore each part of the land comes to: (part, body), sorted.
std::vector<std::pair<int, int>> partShores(const Scratch& s) {
    std::vector<std::pair<int, int>> touching;
    const std::array<int, 9> offsets = around(s.grid.stride());
    for (int y = 0; y < s.grid.height(); ++y)
        for (int x = 0; x < s.grid.width(); ++x) {
            const int cell = s.grid.at(x, y);
            const int part = s.parts[static_cast<std::size_t>(cell)];
            if (part == kUnreached)
                continue;
            for (int offset : offsets) {
                const int body = s.bodies[static_cast<std::size_t>(cell + offset)];
                if (body != kUnreached &&
                    (touching.empty() || touching.back() != std::pair(part, body)))
                    touching.emplace_back(part, body);
            }
        }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    return touching;
}

// The bodies of water whose shore a start reaches by land, sorted: those beside its own cell,
// and those of the parts of the land its first steps lead onto (one part, when its cell is
// open), which its walk covers whole.
std::vector<int> shoresOf(const Scratch& s, const std::vector<std::pair<int, int>>& touching,
                          const StartFigures& row) {
    const int from = s.grid.at(row.x, row.y);
    std::vector<int> bodies;
    for (int offset : around(s.grid.stride())) {
        const int body = s.bodies[static_cast<std::size_t>(from + offset)];
        if (body != kUnreached)
            bodies.push_back(body);
    }
    auto addPart = [&](int part) {
        auto it = std::lower_bound(touching.begin(), touching.end(), std::pair(part, 0));
        for (; it != touching.end() && it->first == part; ++it)
            bodies.push_back(it->second);
    };
    if (s.grid.open(from))
        addPart(s.parts[static_cast<std::size_t>(from)]);
    for (unsigned m = s.grid.moves(from); m != 0; m &= m - 1)
        addPart(s.parts[static_cast<std::size_t>(from + s.grid.offsets()[std::countr_zero(m)])]);
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    return bodies;
}

// For each start that reaches no other by land: whether one is met over a body of water both
// reach the shore of, else unreachable. Only when its land comes beside water at all are the
// land and the water divided into their parts; few maps come this far.
void addEnemyBySea(std::vector<StartFigures>& rows, Scratch& s, const Passability& walking) {
    bool seaBuilt = false;
    std::vector<std::vector<int>> shores;
    for (std::size_t a = 0; a < rows.size(); ++a) {
        if (rows.size() < 2 || rows[a].enemyReach == EnemyReach::Land)
            continue;
        rows[a].enemyReach = EnemyReach::Unreachable;
        if (!seaBuilt)
            s.sea.build(walking, kSeaMove);
        seaBuilt = true;
        if (!besideWater(s, rows[a]))
            continue;
        if (shores.empty()) {
            labelParts(s.sea, s.bodies);
            labelParts(s.grid, s.parts);
            const std::vector<std::pair<int, int>> touching = partShores(s);
            for (const StartFigures& row : rows)
                shores.push_back(shoresOf(s, touching, row));
        }
        for (std::size_t b = 0; b < rows.size(); ++b) {
            std::vector<int> common;
            std::set_intersection(shores[a].begin(), shores[a].end(), shores[b].begin(),
                                  shores[b].end(), std::back_inserter(common));
            if (b != a && !common.empty()) {
                rows[a].enemyReach = EnemyReach::SeaOnly;
                break;
            }
        }
    }
}

// Each land cell counts for the start that reaches it in the fewest steps; a tie belongs to
// no one. One walk from all the starts at once; when `enemies` asks for them and every start
// stands on an open cell, the same walk gives each start its nearest enemy by land.
void addClosestLand(std::vector<StartFigures>& rows, Scratch& s, bool enemies) {
    s.walker.begin(s.grid);
    for (std::size_t r = 0; r < rows.size(); ++r)
        s.walker.seedOwned(s.grid.at(rows[r].x, rows[r].y), static_cast<int>(r));
    while (s.walker.stepOwned()) {
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r].area = s.walker.ownedCells(static_cast<int>(r));
    if (!enemies)
        return;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int steps = sharesCell(rows, r) ? 0 : s.walker.meeting(static_cast<int>(r));
        if (steps != kUnreached) {
            rows[r].enemyReach = EnemyReach::Land;
            rows[r].nearestEnemy = steps;
        }
    }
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

    thread_local Scratch s;
    s.grid.build(walking, kLandMove);
    markTargets(s, data, mines, rows);
    // With every start on an open cell the walk from all of them finds each one's nearest
    // enemy, and each start walks only as far as its gold; else each walks on to its enemy.
    const bool startsOpen = std::all_of(rows.begin(), rows.end(), [&](const StartFigures& row) {
        return s.grid.open(s.grid.at(row.x, row.y));
    });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        walkFromStart(s, rows, r, !startsOpen, mines);
        addGold(rows[r], s, data, mines);
        if (!startsOpen)
            addEnemyByLand(rows, r, s);
    }
    addClosestLand(rows, s, startsOpen);
    addEnemyBySea(rows, s, walking);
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
