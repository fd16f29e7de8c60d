/*
 * Derives the summary's figures from what LoadPud has read: per-player unit counts by type, the
 * bare file name, the gold ranges of mines next to person-controlled starts and of all other
 * mines, terrain shares, a lumber estimate and the most common solid terrain kind.
 * ComputeStatistics reads the unit lists, gold mines, players, tiles and tileCount, so it must run
 * after those are filled. It sets every figure it computes afresh, so running it again gives the
 * same result.
 */
#include "pud_info.h"

#include "unit_type_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace mapvista {

namespace {

// Starting value of the nearest-mine search: a squared distance at or above it never becomes a
// candidate.
constexpr std::uint32_t kFarAway = 100000;
// A mine counts as a start mine only when its squared distance is below this. For example, offsets
// 9 and 4 give 97 and qualify, while offsets 10 and 0 give 100 and do not.
constexpr std::uint32_t kNearStart = 100;

struct TerrainCounts {
    std::uint32_t open = 0;
    std::uint32_t water = 0;
    std::uint32_t waterEdge = 0;
    std::uint32_t forest = 0;
    std::uint32_t forestEdge = 0;
    std::uint32_t rock = 0;
    std::uint32_t rockEdge = 0;
};

// Counts the cells the size covers, as far as the grid holds them: a grid read under an
// earlier, larger "DIM " has cells past the size in force, which the shares leave out so
// that none passes 100. Values the grid did not hold are 0, which falls in no class.
TerrainCounts countTerrain(std::span<const std::uint16_t> tiles) {
    TerrainCounts counts;
    // Each value goes to the first class whose test matches, so the order of the tests decides
    // values that would fit more than one class.
    for (std::uint16_t t : tiles) {
        unsigned solid = t & 0xFFF0u;
        unsigned group = t & 0xFF00u;
        if (solid == 0x50 || solid == 0x60 || group == 0x600)
            ++counts.open;
        else if (solid == 0x10 || solid == 0x20 || group == 0x100)
            ++counts.water;
        else if (group == 0x200)
            ++counts.waterEdge;
        else if (solid == 0x70)
            ++counts.forest;
        else if (group == 0x700)
            ++counts.forestEdge;
        else if (solid == 0x80)
            ++counts.rock;
        else if (group == 0x400)
            ++counts.rockEdge;
    }
    return counts;
}

// `count` is at most `total`, so the share lies in 0..100.
std::uint16_t percentOf(std::uint32_t count, std::uint32_t total) {
    // Adding 0.5 before truncating rounds halves up: 1 of 3 gives 33, and 1 of 8 gives 13.
    return static_cast<std::uint16_t>(std::trunc(100.0 * count / total + 0.5));
}

// min starts at the largest value, so the first widen sets it; a range that nothing widened keeps
// max at 0.
struct Range {
    std::uint32_t min = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t max = 0;

    void widen(std::uint32_t amount) {
        min = std::min(min, amount);
        max = std::max(max, amount);
    }
    // An empty range shows as 0 - 0.
    void store(std::uint32_t& low, std::uint32_t& high) const {
        // A range holding only zero amounts also stores 0 - 0, which the report's mines line shows
        // as None.
        low = max == 0 ? 0 : min;
        high = max;
    }
};

} // namespace

void CPudInfo::ComputeStatistics(const std::string& path) {
    for (int p = 0; p < kPlayers; ++p) {
        unitCounts[p].fill(0);
        for (const UnitEntry& entry : units[p]) {
            // Types at or above UnitTypeTable::kCount are left out of the counts.
            if (entry.type < UnitTypeTable::kCount)
                ++unitCounts[p][entry.type];
        }
    }

    // Both separators are accepted, so "maps/a.pud" and "maps\a.pud" both give "a.pud"; a path
    // with neither is kept whole.
    std::size_t slash = path.find_last_of("/\\");
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<bool> nearStart(goldMines.size(), false);
    Range startMines;
    // Each person-controlled player claims only its single nearest mine, and the strict comparison
    // keeps the earlier mine on a tie. A start at (10, 10) and a mine at (7, 8) give offsets 2 and
    // 1, a squared distance of 5, so that mine becomes a start mine.
    for (const PlayerInfo& player : players) {
        if (player.controller != kPersonController)
            continue;
        std::uint32_t best = kFarAway;
        std::optional<std::size_t> candidate;
        for (std::size_t i = 0; i < goldMines.size(); ++i) {
            // Squares wrap as the 32-bit original's did for far-off coordinates.
            auto dx = static_cast<std::uint32_t>(player.startX - goldMines[i].x - 1);
            auto dy = static_cast<std::uint32_t>(player.startY - goldMines[i].y - 1);
            std::uint32_t d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                candidate = i;
            }
        }
        if (candidate && best < kNearStart) {
            nearStart[*candidate] = true;
            startMines.widen(goldMines[*candidate].amount);
        }
    }
    // Every mine no player claimed goes into this range, including all mines when no player is a
    // person.
    Range otherMines;
    for (std::size_t i = 0; i < goldMines.size(); ++i) {
        if (!nearStart[i])
            otherMines.widen(goldMines[i].amount);
    }
    startMines.store(startMineMin, startMineMax);
    otherMines.store(otherMineMin, otherMineMax);

    std::span<const std::uint16_t> covered(tiles.data(),
                                           std::min<std::size_t>(tiles.size(), tileCount));
    TerrainCounts counts = countTerrain(covered);
    if (tileCount == 0) {
        forestPercent = waterPercent = mountainsPercent = 0;
    } else {
        forestPercent = percentOf(counts.forest + counts.forestEdge, tileCount);
        mountainsPercent = percentOf(counts.rock + counts.rockEdge, tileCount);
        waterPercent = percentOf(counts.water + counts.waterEdge, tileCount);
    }
    // Rounding each share on its own can push their sum past 100: three shares of 33.5 each become
    // 34. The open share is then clamped at 0 instead of going negative.
    int open = 100 - forestPercent - waterPercent - mountainsPercent;
    openLandPercent = static_cast<std::uint16_t>(std::max(open, 0));

    std::uint32_t wooded = counts.forest + counts.forestEdge;
    if (wooded == 0) {
        lumberEstimate = 0;
    } else {
        // Edge cells count as half a tree, by integer division, and a larger solid share lowers
        // the factor. With 100 solid cells and no edges, the factor is 0.89 over 100 trees, which
        // gives 8900.
        double solidShare = static_cast<double>(counts.forest) / wooded;
        double trees = counts.forest + counts.forestEdge / 2;
        lumberEstimate = static_cast<std::uint32_t>(
            100 * std::trunc(((solidShare - 0.2) * -0.3 + 1.13) * trees + 0.5));
    }

    // Only solid cells count here. max_element takes the first maximum, so a tie goes to the
    // earlier kind in this order, which follows dominantKind's numbering.
    const std::uint32_t kinds[] = {counts.open, counts.water, counts.forest, counts.rock};
    dominantKind = static_cast<std::uint16_t>(std::max_element(std::begin(kinds), std::end(kinds)) -
                                              std::begin(kinds));
}

} // namespace mapvista
