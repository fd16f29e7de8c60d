// The map check over every real scenario file in PUD_CORPUS, whole and cut short: it never
// fails, every finding names a cell of the map or none, and its walks agree with plain ones.

#include "common/file_io.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/map_check.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/walk_distance.h"
#include "common/tests/corpus_files.h"
#include "common/tests/figures_by_plain_walks.h"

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

// Walks of every size one after another in one thread, as a run over many files makes them:
// each walk from a start and the connected parts of land and sea are those of plain walks, a
// walk of at most 8 steps has the cells the unbounded one has within 8, and reachedCells their
// count.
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
        for (std::uint8_t mover : {kLandMove, kSeaMove})
            ASSERT_EQ(connectedParts(walking, mover),
                      pud::testing::partsByFloodFill(walking, mover));
        for (const StartFigures& start : fairnessFigures(data, walking)) {
            const Cell from{start.x, start.y};
            const std::vector<int> all = walkDistances(walking, kLandMove, std::span(&from, 1));
            const std::vector<int> near = walkDistances(walking, kLandMove, std::span(&from, 1), 8);
            ASSERT_EQ(all, pud::testing::plainSteps(walking, kLandMove, from));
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

// Every figure of every start, and every mine-by-land warning, as one whole walk per start
// gives them: the check's walks stop early, the walk from all starts finds the nearest enemies
// and the shores come from the parts of the map.
TEST(MapCheckCorpus, FiguresAgreeWithOneWalkPerStart) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(readFile(path, bytes));
        std::vector<Finding> findings;
        const ScenarioData data = readScenarioData(bytes, findings);
        pud::testing::expectFiguresOfPlainWalks(data);
    }
}

} // namespace
} // namespace pud
