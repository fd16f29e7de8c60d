/*
 * Checks the test scenario builder itself: that the usual sections form a file the section walker
 * and the map check accept, that sections can be found, replaced and removed by name, and that
 * whole files survive a write and a read.
 */
#include "common/map_check/map_check.h"
#include "common/sections.h"
#include "common/tests/scenario_builder.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace pud::testing {
namespace {

// Every module's fixtures start from these sections, so a fault here would show up as odd
// failures far away: the usual map has to be a whole file the map check reads.
TEST(ScenarioBuilder, UsualSectionsMakeAWholeScenario) {
    // A single human start unit at column 1, row 2, owned by slot 0, so "UNIT" should hold exactly
    // one record.
    const std::vector<UnitRecord> units = {{1, 2, kHumanStartType, 0, 0}};
    const std::vector<std::uint8_t> file = joinSections(usualSections(32, 32, units, 2));
    const std::vector<Section> walked = walkSections(file);
    std::vector<std::string> names;
    for (const Section& section : walked)
        names.emplace_back(section.name.data(), section.name.size());
    EXPECT_EQ(names, (std::vector<std::string>{"TYPE", "VER ", "DESC", "OWNR", "ERA ", "DIM ",
                                               "SIDE", "SGLD", "SLBR", "SOIL", "AIPL", "MTXM",
                                               "SQM ", "OILM", "REGM", "UNIT"}));
    // One 16-bit word per cell: 32 * 32 * 2 = 2048 bytes.
    EXPECT_EQ(findSection(walked, "MTXM")->data.size(), 32u * 32u * 2u);
    EXPECT_EQ(findSection(walked, "OILM")->data.size(), 32u * 32u);
    EXPECT_EQ(findSection(walked, "ERA ")->data[0], 2);
    EXPECT_EQ(findSection(walked, "UNIT")->data.size(), kUnitRecordSize);
    // Only findings about the file structure ("file." codes) would point to the builder; findings
    // about the map's content are allowed here.
    for (const Finding& finding : checkMap(file).findings)
        EXPECT_FALSE(finding.code.starts_with("file.")) << finding.code;
}

TEST(ScenarioBuilder, SectionsAreFoundReplacedAndRemovedByName) {
    std::vector<FixtureSection> sections = usualSections(2, 2);
    // words({3, 1}) is little-endian, giving the bytes 3, 0, 1, 0 checked below.
    sectionNamed(sections, "DIM ").data = words({3, 1});
    removeSection(sections, "OILM");
    EXPECT_EQ(sectionNamed(sections, "DIM ").data, (std::vector<std::uint8_t>{3, 0, 1, 0}));
    EXPECT_THROW(sectionNamed(sections, "OILM"), std::logic_error);
}

TEST(ScenarioBuilder, WholeFilesRoundTripAndAMissingFileFailsTheTest) {
    TempFolder folder;
    const std::vector<std::uint8_t> bytes = joinSections(usualSections(2, 2));
    writeBytes(folder / "map.pud", bytes);
    EXPECT_EQ(readBytes(folder / "map.pud"), bytes);
    // The failure message has to name the file, which shows the path reaches the report.
    EXPECT_NONFATAL_FAILURE(readBytes(folder / "missing.pud"), "missing.pud");
    // The folder "no" does not exist, so the write has nowhere to go and must fail.
    EXPECT_NONFATAL_FAILURE(writeBytes(folder / "no" / "map.pud", bytes), "map.pud");
}

} // namespace
} // namespace pud::testing
