// The map check over every real scenario file in PUD_CORPUS, whole and cut short: it never
// fails, and every finding names a cell of the map or none.

#include "common/file_io.h"
#include "common/map_check/map_check.h"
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

} // namespace
} // namespace pud
