// The information text, the .pfo file and the JSON figures.

#include "browser/core/json_report.h"
#include "browser/core/report.h"
#include "common/file_io.h"
#include "common/tests/temp_folder.h"
#include "pud_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace mapvista::test {
namespace {

// Digits are grouped in threes from the right, so 62500 gives "62,500" and anything under 1000 has
// no comma.
TEST(FormatAmount, ThousandsSeparators) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {62500, "62,500"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {4294967295u, "4294,967,295"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatAmount(value), text);
}

// The 4 x 4 grid has 13 open, 2 forest and 1 water cells: 81.25, 12.5 and 6.25 percent, shown
// rounded as 81, 13 and 6. The mine values 20 and 800 become 50,000 and 2,000,000. The mine at (0,
// 0) has its centre on player 1's start at (1, 1), so it is the start mine and the other is "Other
// Mines".
TEST(BuildReport, WholeText) {
    std::vector<std::uint16_t> tiles = filled(16, 0x0050);
    tiles[0] = tiles[1] = 0x0070;
    tiles[2] = 0x0010;
    CPudInfo info = PudBuilder()
                        .section("DESC", {'T', 'w', 'o', ' ', 'i', 's', 'l', 'e', 's', 0})
                        .era(2)
                        .section("ERAX", words({3}))
                        .dim(4, 4)
                        .owners({5, 3, 4, 3, 3, 3, 3, 3})
                        .section("SIDE", {0, 0, 1})
                        .section("SGLD", words({2000, 0, 5000}))
                        .section("SLBR", words({1000, 0, 1500}))
                        .section("SOIL", words({0, 0, 200}))
                        .tiles(tiles)
                        .unit(0, 0, 0x5C, 15, 20)
                        .unit(3, 3, 0x5C, 15, 800)
                        .unit(2, 2, 0x5D, 15, 10)
                        .unit(1, 1, 0x5E, 0, 1)
                        .unit(1, 1, 0x02, 0, 1)
                        .unit(3, 0, 0x03, 2, 1)
                        .load("/maps/isles.pud");
    // Player 2 has controller 3 and is left out. The start location unit (0x5E) is not listed
    // among the units.
    const std::vector<std::string> expected = {
        "File Name:    isles.pud",
        "Description:  Two isles",
        "Dimensions:   4 x 4",
        "Terrain:      Swamp",
        "No Players:   1",
        " ",
        "% Open Land:  81",
        "% Forest:     13",
        "% Water:      6",
        "% Mountains:  0",
        " ",
        "Total Gold:   2,050,000 (2 mines)",
        "Total Oil:    25,000 (1 patches)",
        "Total Lumber: 200",
        "Start Mines:  50,000",
        "Other Mines:  2,000,000",
        " ",
        "Player 1 (Red) Person - Human",
        "  (G=2000  L=1000  O=0)",
        "    1 Peasant",
        " ",
        "Player 3 (Green) Computer - Orc",
        "  (G=5000  L=1500  O=200)",
        "    1 Peon",
    };
    EXPECT_EQ(BuildReport(info), expected);
}

// Counts are right-aligned in five characters before the unit name. Player 3's controller 1 with
// side 7 and player 4's controller 9 both read "Unknown", era 9 gives an unknown terrain, and
// player 2's controller 3 is omitted.
TEST(BuildReport, UnitLineWidthsAndOmittedPlayers) {
    PudBuilder pud;
    pud.owners({4, 3, 1, 9, 3, 3, 3, 3}).section("SIDE", {0, 0, 7, 0});
    for (int i = 0; i < 12; ++i)
        pud.unit(1, 1, 0x00, 0, 1);
    for (int i = 0; i < 100; ++i)
        pud.unit(1, 1, 0x01, 0, 1);
    CPudInfo info = pud.era(9).load();
    auto lines = BuildReport(info);
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("   12 Footman"));
    EXPECT_TRUE(has("  100 Grunt"));
    EXPECT_TRUE(has("Terrain:      Unknown"));
    EXPECT_TRUE(has("Player 3 (Green) Unknown - Unknown"));
    EXPECT_TRUE(has("Player 4 (Purple) Unknown - Human"));
    EXPECT_FALSE(has("Player 2 (Blue) Empty - Human"));
    // Three blank lines separate the sections and one separates each pair of the three listed
    // players' blocks, giving five in all.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " "), 2 + 3);
}

TEST(BuildReport, MapWithoutMines) {
    auto lines = BuildReport(PudBuilder().load());
    EXPECT_EQ(lines[11], "Total Gold:   0");
    EXPECT_EQ(lines[12], "Total Oil:    0");
    EXPECT_EQ(lines[13], "Total Lumber: 0");
    EXPECT_EQ(lines[14], "Start Mines:  None");
    EXPECT_EQ(lines[15], "Other Mines:  None");
}

// A trailing ".pud" is replaced. A name without a dot, or one that is only ".pud", gets ".pfo"
// appended.
TEST(PfoFile, OfferedName) {
    const std::pair<const char*, const char*> cases[] = {
        {"map.pud", "map.pfo"},
        {"two.dots.pud", "two.dots.pfo"},
        {"nodot", "nodot.pfo"},
        {".pud", ".pud.pfo"},
    };
    for (const auto& [name, offered] : cases)
        EXPECT_EQ(pfoFileName(name), offered);
}

// Every line ends in CR LF, the last one included, and the " " line is written as a single space.
TEST(PfoFile, LinesEndInCrLf) {
    const pud::testing::TempFolder folder;
    const auto& dir = folder.path();
    ASSERT_TRUE(writePfo(dir / "a.pfo", {"one", " ", "two"}));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pud::readFile(dir / "a.pfo", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\r\n \r\ntwo\r\n");

    // The folder "missing" does not exist, so the write fails and the message names the full path.
    const pud::FileResult failed = writePfo(dir / "missing" / "b.pfo", {"x"});
    EXPECT_FALSE(failed);
    EXPECT_EQ(pfoFailureMessage(failed), "Could not open " + (dir / "missing" / "b.pfo").string());
}

TEST(Json, DescriptionDecodedAndEscaped) {
    // Bytes above 0x7F become multi-byte UTF-8, and 0x81 maps to the code point with the same
    // value.
    EXPECT_EQ(windows1252ToUtf8("Caf\xE9 \x80 \x81"), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81");
    CPudInfo info = PudBuilder()
                        .section("DESC", {'"', 'q', '"', '\\', 0x01, 0xE9})
                        .owners({5, 3, 3, 3, 3, 3, 3, 3})
                        .unit(1, 1, 0x02, 0, 1)
                        .load("dir/m.pud");
    std::string json = BuildJson(info);
    EXPECT_NE(json.find(R"("description":"\"q\"\\\u0001é")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("fileName":"m.pud")"), std::string::npos);
    EXPECT_NE(json.find(R"("units":[{"type":2,"name":"Peasant","count":1}])"), std::string::npos);
    // No start location exists, so the start mine range is 0 to 0.
    EXPECT_NE(json.find(R"("startMines":{"min":0,"max":0})"), std::string::npos);
    EXPECT_EQ(json.find("\"player\":2"), std::string::npos); // empty players left out
}

} // namespace
} // namespace mapvista::test
