// Every real scenario file in PUD_CORPUS loads and reports, with figures that agree
// with the file's own sections.

#include "browser/core/json_report.h"
#include "browser/core/report.h"
#include "common/byte_reader.h"
#include "common/file_io.h"
#include "common/sections.h"
#include "common/tests/corpus_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace mapvista {
namespace {

// The test is skipped when the corpus list is empty. Otherwise every file must load, agree with
// its raw DIM and ERAX sections, and yield both a report and a JSON object.
TEST(Corpus, EveryFileLoadsAndReports) {
    auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(pud::readFile(path, bytes));
        CPudInfo info;
        ASSERT_TRUE(info.LoadPud(path.string()));

        auto sections = pud::walkSections(bytes);
        if (const auto* dim = pud::findSection(sections, "DIM "); dim && dim->complete()) {
            // The loader's width must equal the first little-endian word of a complete DIM
            // section, and its grid must hold exactly tileCount entries.
            EXPECT_EQ(info.width, pud::le16(dim->data.data()));
            EXPECT_EQ(info.tiles.size(), info.tileCount);
        }
        if (const auto* erax = pud::findSection(sections, "ERAX"); erax && erax->complete()) {
            EXPECT_EQ(info.era, pud::le16(erax->data.data()));
        }
        // The bound is 101, one above a whole, so the three separately computed shares may exceed
        // 100 by a point.
        EXPECT_LE(info.forestPercent + info.waterPercent + info.mountainsPercent, 101);
        EXPECT_LE(info.startMineMin, info.startMineMax);
        EXPECT_LE(info.otherMineMin, info.otherMineMax);

        auto lines = BuildReport(info);
        ASSERT_GE(lines.size(), 16u);
        EXPECT_EQ(lines[0], "File Name:    " + path.filename().string());
        std::size_t listed = 0;
        for (const auto& player : info.players)
            listed += player.controller != kEmptyController;
        // Lines made of a single space number two, plus one per player whose controller is not
        // kEmptyController; with three such players that makes five.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " "), 2 + static_cast<long>(listed));
        std::string json = BuildJson(info);
        EXPECT_EQ(json.front(), '{');
        EXPECT_EQ(json.back(), '}');
    }
}

} // namespace
} // namespace mapvista
