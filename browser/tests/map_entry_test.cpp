// One file of a browsed collection: reading it, its findings text, the CSV of a set, and
// the walk of a folder for scenario files.

#include "browser/core/csv_report.h"
#include "browser/core/map_entry.h"
#include "common/file_io.h"
#include "common/tests/temp_folder.h"
#include "pud_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace mapvista::test {
namespace {

// A 32 x 32 map with two owners marked 5, one mine of value 100 and two start records; that mine
// accounts for the 250000 gold read back (100 x 2500).
std::vector<std::uint8_t> twoPlayerMap() {
    return PudBuilder()
        .dim(32, 32)
        .era(1)
        .owners({5, 5, 3, 3, 3, 3, 3, 3})
        .tiles(filled(32 * 32, 0x50))
        .unit(10, 10, 0x5C, 15, 100)
        .unit(4, 4, 0x5E, 0, 0)
        .unit(26, 26, 0x5F, 1, 0)
        .bytes();
}

TEST(MapEntry, ReadsFiguresCheckAndThumbnail) {
    const pud::testing::TempFolder dir;
    const auto path = dir / "two.pud";
    ASSERT_TRUE(pud::writeFileAtomically(path, twoPlayerMap()));
    // A thumbnail side of 40 gives a 40 x 40 thumbnail, so 1600 pixels.
    const MapEntry entry = readMapEntry(path.string(), 40);
    EXPECT_TRUE(entry.loaded);
    EXPECT_EQ(entry.name, "two.pud");
    EXPECT_EQ(entry.width, 32u);
    EXPECT_EQ(entry.era, 1);
    EXPECT_EQ(entry.players, 2);
    EXPECT_EQ(entry.totalGold, 250000u);
    EXPECT_EQ(entry.thumbnail.width, 40);
    EXPECT_EQ(entry.thumbnail.pixels.size(), 40u * 40u);
    EXPECT_EQ(findingsText(entry).empty(), false);

    // A file that is missing or no scenario says why and has no picture.
    const struct {
        std::vector<std::uint8_t> bytes;
        bool write;
        const char* failure;
    } bad[] = {{{}, false, "Could not open file"},
               {{'x', 'y'}, true, "Not a Warcraft II PUD file"}};
    for (const auto& file : bad) {
        const auto badPath = dir / "bad.pud";
        // Removing the path first means the missing-file case truly has no file, and the second
        // case writes afresh.
        std::filesystem::remove(badPath);
        if (file.write) {
            ASSERT_TRUE(pud::writeFileAtomically(badPath, file.bytes));
        }
        const MapEntry failed = readMapEntry(badPath.string(), 40);
        EXPECT_FALSE(failed.loaded);
        EXPECT_EQ(failed.failure, file.failure);
        // For an entry that failed to load, findingsText shows the failure message instead of
        // counts.
        EXPECT_EQ(findingsText(failed), file.failure);
        EXPECT_TRUE(failed.thumbnail.pixels.empty());
    }
}

// Nonzero counts are listed as errors, warnings, then notes, each singular only at 1 and separated
// by ", ". All zeros give "none".
TEST(MapEntry, FindingsTextCountsBySeverity) {
    const struct {
        int errors, warnings, notes;
        const char* text;
    } cases[] = {{0, 0, 0, "none"},
                 {1, 0, 0, "1 error"},
                 {2, 1, 0, "2 errors, 1 warning"},
                 {0, 3, 1, "3 warnings, 1 note"},
                 {0, 0, 2, "2 notes"}};
    for (const auto& c : cases) {
        MapEntry entry;
        entry.loaded = true;
        entry.errors = c.errors;
        entry.warnings = c.warnings;
        entry.notes = c.notes;
        EXPECT_EQ(findingsText(entry), c.text);
    }
}

// Lines end in CRLF. A field with a quote or comma is wrapped in quotes with inner quotes doubled,
// era 3 is written as its name, and finding codes are joined by spaces. A failed entry leaves
// every figure empty and puts its failure in the last column.
TEST(CsvReport, QuotesFieldsAndKeepsFailedFiles) {
    MapEntry odd;
    odd.loaded = true;
    odd.name = "say \"hi\", all.pud";
    odd.path = "/maps/say \"hi\", all.pud";
    odd.width = odd.height = 64;
    odd.era = 3;
    odd.players = 4;
    odd.totalGold = 1234567;
    odd.errors = 1;
    odd.findingCodes = {"units.overlap", "players.no-start"};
    MapEntry failed;
    failed.name = "broken.pud";
    failed.path = "/maps/broken.pud";
    failed.failure = "Not a Warcraft II PUD file";

    const std::string csv = csvReport({odd, failed});
    const std::string header = "name,path,width,height,era,players,gold,oil,lumber,open land %,"
                               "forest %,water %,mountains %,errors,warnings,notes,findings\r\n";
    EXPECT_EQ(csv.substr(0, header.size()), header);
    EXPECT_EQ(csv.substr(header.size()),
              "\"say \"\"hi\"\", all.pud\",\"/maps/say \"\"hi\"\", all.pud\",64,64,Swamp,4,"
              "1234567,0,0,0,0,0,0,1,0,0,units.overlap players.no-start\r\n"
              "broken.pud,/maps/broken.pud,,,,,,,,,,,,,,,Not a Warcraft II PUD file\r\n");
    // Every line has the header's 17 fields.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 16);

    const pud::testing::TempFolder dir;
    ASSERT_TRUE(writeCsvReport(dir / "set.csv", {odd, failed}));
    std::ifstream written(dir / "set.csv", std::ios::binary);
    // The file is read in binary so that its CRLFs survive, and it must hold exactly the string
    // csvReport returned.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), csv);
    // Writing into a folder that does not exist reports failure.
    EXPECT_FALSE(writeCsvReport(dir / "no" / "set.csv", {odd}));
}

// Files ending in .pud in any letter case are found through subfolders, including a file link. The
// folder named folder.pud, the extensionless pud and the folder link are left out; following that
// link, which points back at the root, would walk the tree again.
TEST(ScenarioFilesBelow, WalksSubfoldersButNotFolderLinks) {
    namespace fs = std::filesystem;
    const pud::testing::TempFolder dir;
    fs::create_directories(dir / "a" / "b");
    fs::create_directories(dir / "folder.pud");
    for (const char* name : {"top.pud", "a/UPPER.PUD", "a/b/deep.Pud", "a/notes.txt", "a/pud"})
        std::ofstream(dir / name) << "x";
    fs::create_directory_symlink(dir.path(), dir / "a" / "b" / "loop");
    fs::create_symlink(dir / "top.pud", dir / "a" / "linked.pud");

    std::vector<fs::path> found = scenarioFilesBelow(dir.path());
    std::sort(found.begin(), found.end());
    const std::vector<fs::path> expected = {dir / "a" / "UPPER.PUD", dir / "a" / "b" / "deep.Pud",
                                            dir / "a" / "linked.pud", dir / "top.pud"};
    EXPECT_EQ(found, expected);
    // A root that does not exist gives an empty list.
    EXPECT_TRUE(scenarioFilesBelow(dir / "missing").empty());
}

} // namespace
} // namespace mapvista::test
