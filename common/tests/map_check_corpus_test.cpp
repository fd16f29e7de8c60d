// The map check over every real scenario file in PUD_CORPUS, whole and cut short: it never
// fails, and every finding names a cell of the map or none.

#include "common/file_io.h"
#include "common/map_check/map_check.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/walk_distance.h"
#include "common/tests/corpus_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace pud {
namespace {

void expectSound(const CheckResult& result) {
    for (const Finding& finding : result.findings) {
        EXPECT_FALSE(finding.code.empty());
        EXPECT_FALSE(finding.sentence.empty());
        EXPECT_EQ(finding.x < 0, finding.y < 0) << finding.sentence;
    }
    for (const StartFigures& start : result.starts) {
        EXPECT_LE(start.goldWithin20, start.goldWithin40);
        EXPECT_GE(fairnessSpread(result.starts), 0.0);
    }
}

TEST(MapCheckCorpus, EveryFileWholeAndCut) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(readFile(path, bytes));
        const CheckResult whole = checkMap(bytes);
        expectSound(whole);
        EXPECT_TRUE(std::none_of(whole.findings.begin(), whole.findings.end(),
                                 [](const Finding& f) { return f.code == code::kNotScenario; }));
        for (std::size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
            const std::span<const std::uint8_t> part(bytes.data(), cut);
            const CheckResult result = checkMap(part);
            expectSound(result);
            EXPECT_TRUE(result.hasError()) << "cut at " << cut;
        }
    }
}

// The land closest to each start, counted from one walk per start as the check once did it.
std::vector<std::uint32_t> areaByEachWalk(const Passability& walking,
                                          const std::vector<StartFigures>& starts) {
    std::vector<std::vector<int>> walked;
    for (const StartFigures& start : starts) {
        const Cell from{start.x, start.y};
        walked.push_back(walkDistances(walking, kLandMove, std::span(&from, 1)));
    }
    std::vector<std::uint32_t> area(starts.size(), 0);
    for (std::size_t cell = 0; cell < walking.cells.size(); ++cell) {
        int best = kUnreached;
        std::size_t owner = starts.size();
        for (std::size_t r = 0; r < starts.size(); ++r) {
            const int steps = walked[r][cell];
            if (steps == kUnreached)
                continue;
            if (best == kUnreached || steps < best) {
                best = steps;
                owner = r;
            } else if (steps == best) {
                owner = starts.size();
            }
        }
        if (owner < starts.size())
            ++area[owner];
    }
    return area;
}

// The connected parts by a plain flood fill over `allows`, numbered in the order of their
// first cell.
std::vector<int> partsByFloodFill(const Passability& map, std::uint8_t mover) {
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
                    if (!map.allows(x + dx, y + dy, mover) ||
                        (dx != 0 && dy != 0 && !map.allows(x + dx, y, mover) &&
                         !map.allows(x, y + dy, mover)))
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

// Walks of every size one after another in one thread, as a run over many files makes them:
// the one multi-source walk gives each start the area one walk per start gives, and a walk of
// at most 8 steps the cells the unbounded one has within 8, and reachedCells their count; the
// connected parts of land and sea are those of a plain flood fill.
TEST(MapCheckCorpus, WalksAgreeOverEveryFile) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(readFile(path, bytes));
        std::vector<Finding> findings;
        const ScenarioData data = readScenarioData(bytes, findings);
        const Passability walking = walkingPassability(data);
        const std::vector<StartFigures> starts = fairnessFigures(data, walking);
        const std::vector<std::uint32_t> area = areaByEachWalk(walking, starts);
        for (std::uint8_t mover : {kLandMove, kSeaMove})
            ASSERT_EQ(connectedParts(walking, mover), partsByFloodFill(walking, mover));
        for (std::size_t r = 0; r < starts.size(); ++r) {
            EXPECT_EQ(starts[r].area, area[r]) << "player " << starts[r].player;
            const Cell from{starts[r].x, starts[r].y};
            const std::vector<int> all = walkDistances(walking, kLandMove, std::span(&from, 1));
            const std::vector<int> near = walkDistances(walking, kLandMove, std::span(&from, 1), 8);
            ASSERT_EQ(near.size(), all.size());
            EXPECT_EQ(
                reachedCells(walking, kLandMove, std::span(&from, 1), 8),
                static_cast<std::size_t>(std::count_if(
                    near.begin(), near.end(), [](int steps) { return steps != kUnreached; })));
            for (std::size_t cell = 0; cell < all.size(); ++cell)
                ASSERT_EQ(near[cell], all[cell] <= 8 ? all[cell] : kUnreached) << cell;
        }
    }
}

} // namespace
} // namespace pud
