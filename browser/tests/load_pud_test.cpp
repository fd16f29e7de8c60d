// LoadPud: which files are scenarios, and what the walk by name keeps.

#include "browser/core/pud_info.h"
#include "browser/core/report.h"
#include "pud_builder.h"

#include "common/byte_writer.h"

#include <gtest/gtest.h>

namespace mapvista::test {
namespace {

// Builds a lone section: a ByteWriter header carrying the name and the text's length, then the
// text bytes, taken out as one buffer.
std::vector<std::uint8_t> typeSection(std::string_view name, std::vector<std::uint8_t> text) {
    pud::ByteWriter writer;
    writer.sectionHeader(name, static_cast<std::uint32_t>(text.size()));
    writer.bytes(text);
    return writer.take();
}

// The first section must be named TYPE exactly, and its text must be the eight characters,
// optionally followed by NULs. An extra non-NUL character, a lower-case name, another section
// first, an empty TYPE or a file too short all count as Format failures.
TEST(LoadPud, AcceptsOnlyTypeWar2MapFirst) {
    const std::vector<std::uint8_t> war2 = {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P'};
    auto withNuls = war2;
    withNuls.resize(16, 0);
    auto longer = war2;
    longer.push_back('X');
    longer.push_back(0);
    std::vector<std::uint8_t> typeAfterVer = typeSection("VER ", {0x11, 0});
    auto typeSecond = typeSection("TYPE", withNuls);
    typeAfterVer.insert(typeAfterVer.end(), typeSecond.begin(), typeSecond.end());
    std::vector<std::uint8_t> cutShort = typeSection("TYPE", withNuls);
    // Six bytes end the file inside the section header itself.
    cutShort.resize(6);

    // None means the file was accepted as a scenario.
    constexpr auto kRead = pud::FileResult::Failure::None;
    constexpr auto kNotScenario = pud::FileResult::Failure::Format;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        pud::FileResult::Failure expected;
    } cases[] = {
        {"text then NULs", typeSection("TYPE", withNuls), kRead},
        {"text without NUL at the end of the file", typeSection("TYPE", war2), kRead},
        {"a further character", typeSection("TYPE", longer), kNotScenario},
        {"lower-case name", typeSection("type", withNuls), kNotScenario},
        {"VER first, TYPE second", typeAfterVer, kNotScenario},
        {"empty TYPE", typeSection("TYPE", {}), kNotScenario},
        {"shorter than a header", cutShort, kNotScenario},
        {"empty file", {}, kNotScenario},
    };
    for (const auto& c : cases) {
        // A fresh CPudInfo per case keeps one load's results from carrying into the next.
        CPudInfo info;
        EXPECT_EQ(info.LoadPudData(c.file, "x.pud").failure, c.expected) << c.what;
    }
}

// An unopenable path reports Open and keeps the path as given. A file without TYPE gets a detailed
// error text, while loadMessage gives only the short phrase, and a default result gives an empty
// message.
TEST(LoadPud, FailuresSayWhatWhereAndWhy) {
    CPudInfo info;
    const pud::FileResult missing = info.LoadPud("/nonexistent/dir/map.pud");
    EXPECT_EQ(missing.failure, pud::FileResult::Failure::Open);
    EXPECT_EQ(missing.path, "/nonexistent/dir/map.pud");
    EXPECT_EQ(loadMessage(missing), "Could not open file");
    const pud::FileResult text = info.LoadPudData(typeSection("VER ", {1, 0}), "v.pud");
    EXPECT_EQ(text.path, "v.pud");
    EXPECT_EQ(text.error, "no \"TYPE\" section holding \"WAR2 MAP\" at its start");
    EXPECT_EQ(loadMessage(text), "Not a Warcraft II PUD file");
    EXPECT_EQ(loadMessage({}), "");
}

// The last unit argument is multiplied by 2500: mine B's 4 gives 10000, the two mines give (10 +
// 4) x 2500, and the patch gives 3 x 2500 = 7500. The lists run newest first, so mine B, written
// later, is index 0.
TEST(LoadPud, UnitRecordsAndListsNewestFirst) {
    PudBuilder pud;
    pud.unit(1, 1, 0x5C, 15, 10)  // mine A
        .unit(20, 2, 0x5C, 15, 4) // mine B
        .unit(5, 5, 0x5D, 15, 3)  // oil
        .unit(7, 8, 0x5E, 0, 1)   // start of player 1
        .unit(9, 9, 0x5F, 0, 1)   // a later start of player 1 wins
        .unit(3, 3, 0x5E, 9, 1)   // owner 9: no player
        .unit(4, 4, 0x00, 1, 1)   // footman A of player 2
        .unit(6, 6, 0x06, 1, 1)   // knight B of player 2
        .unit(2, 2, 0x39, 15, 0); // neutral critter: not kept
    CPudInfo info = pud.load();

    ASSERT_EQ(info.goldMines.size(), 2u);
    EXPECT_EQ(info.goldMine(0).x, 20);
    EXPECT_EQ(info.goldMine(0).amount, 10000u);
    EXPECT_EQ(info.goldMine(1).x, 1);
    EXPECT_EQ(info.totalGold, 14u * 2500);
    EXPECT_EQ(info.totalOil, 7500u);
    EXPECT_EQ(info.players[0].startX, 9);
    EXPECT_EQ(info.players[0].startY, 9);
    // A zero sum means both coordinates stayed 0, so the owner-9 start touched no player.
    for (int p = 1; p < kPlayers; ++p)
        EXPECT_EQ(info.players[p].startX + info.players[p].startY, 0) << p;
    ASSERT_EQ(info.units[1].size(), 2u);
    // The knight, recorded after the footman, comes first because unit lists are also newest
    // first.
    EXPECT_EQ(info.unit(1, 0).type, 0x06);
    EXPECT_EQ(info.unit(1, 1).type, 0x00);
    for (int p : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(info.units[p].empty()) << p;

    // Past the end of a list: an all-zero entry.
    EXPECT_EQ(info.goldMine(2).amount, 0u);
    EXPECT_EQ(info.oilPatch(5).x, 0);
    EXPECT_EQ(info.unit(1, 2).type, 0);
}

// Twenty bytes make two whole eight-byte records with four bytes left over. The partial third
// record is ignored, so the result is two mines and (1 + 2) x 2500 gold.
TEST(LoadPud, UnitSectionReadsWholeRecordsOnly) {
    std::vector<std::uint8_t> records = {1, 0, 1, 0, 0x5C, 15, 1, 0, //
                                         2, 0, 2, 0, 0x5C, 15, 2, 0, //
                                         3, 0, 3, 0};
    CPudInfo info = PudBuilder().section("UNIT", records).load();
    EXPECT_EQ(info.goldMines.size(), 2u);
    EXPECT_EQ(info.totalGold, 3u * 2500);
}

TEST(LoadPud, GridsTakeTheLastDimension) {
    CPudInfo info = PudBuilder()
                        .tiles({0x10, 0x10})
                        .dim(2, 2)
                        .section("MTXM", words({0x50, 0x51, 0x52})) // one value short
                        .section("SQM ", words({1, 2, 3, 4, 5}))    // one value too many
                        .load();
    // DIM gives 2 x 2 = 4 tiles. MTXM's three words leave tile(3) reading as 0, and SQM's fifth
    // word is dropped, so both grids follow DIM rather than their own lengths.
    EXPECT_EQ(info.tileCount, 4u);
    EXPECT_EQ(info.tile(0), 0x50);
    EXPECT_EQ(info.tile(2), 0x52);
    EXPECT_EQ(info.tile(3), 0);
    EXPECT_EQ(info.passability, (std::vector<std::uint16_t>{1, 2, 3, 4}));

    // A grid standing before "DIM " takes its size all the same.
    CPudInfo early = PudBuilder().tiles({0x10, 0x10}).dim(1, 1).load();
    // The two-value grid is cut down to DIM's 1 x 1.
    EXPECT_EQ(early.tiles, (std::vector<std::uint16_t>{0x10}));
    EXPECT_EQ(early.width, 1u);
}

TEST(LoadPud, SectionsAfterTypeInAnyOrder) {
    // The sections of a whole map, then the same after "TYPE" in reverse order.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sections = {
        {"DIM ", words({2, 2})},
        {"OWNR", {5, 4, 3, 3, 3, 3, 3, 3}},
        {"MTXM", words({0x10, 0x50, 0x70, 0x80})},
        {"SQM ", words({1, 2, 3, 4})},
        {"UNIT", {1, 0, 1, 0, 0x5E, 0, 0, 0, 0, 0, 0, 0, 0x5C, 15, 4, 0}},
    };
    PudBuilder inOrder;
    PudBuilder reversed;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        inOrder.section(sections[i].first, sections[i].second);
        // The reversed builder takes sections from the end of the list, so UNIT and the grids are
        // read before DIM gives their size.
        const auto& [name, data] = sections[sections.size() - 1 - i];
        reversed.section(name, data);
    }
    const CPudInfo expected = inOrder.load();
    const CPudInfo info = reversed.load();
    EXPECT_EQ(info.tiles, expected.tiles);
    EXPECT_EQ(info.tiles.size(), 4u);
    EXPECT_EQ(info.passability, expected.passability);
    EXPECT_EQ(info.players[0].startX, 1);
    EXPECT_EQ(info.players[0].startY, 1);
    EXPECT_EQ(info.totalGold, 4u * 2500);
    EXPECT_EQ(info.waterPercent, expected.waterPercent);
    EXPECT_EQ(reportRefusal(info), "");
}

// ERAX decides the era whether it comes before or after the section written by era(); without ERAX
// that plain value stands.
TEST(LoadPud, ExtendedEraWinsInEitherOrder) {
    auto eraX = words({3});
    EXPECT_EQ(PudBuilder().era(2).section("ERAX", eraX).load().era, 3);
    EXPECT_EQ(PudBuilder().section("ERAX", eraX).era(2).load().era, 3);
    EXPECT_EQ(PudBuilder().era(1).load().era, 1);
}

TEST(LoadPud, FieldsFromTheirSections) {
    std::vector<std::uint8_t> desc = {'C', 'a', 'f', 0xE9, 0, 'x'};
    std::vector<std::uint8_t> longDesc(150, 'a');
    CPudInfo info = PudBuilder()
                        .section("DESC", desc)
                        .owners({5, 4, 5, 3, 6, 7, 2, 3})
                        .section("SIDE", {0, 1, 2, 0, 1, 0, 0, 0})
                        .section("SGLD", words({1000, 2000, 0, 0, 0, 0, 0, 7}))
                        .section("AIPL", {0, 1, 2, 3})
                        .load();
    // The DESC text ends at its first NUL, dropping the trailing 'x'. The byte 0xE9 is kept as it
    // is.
    EXPECT_EQ(info.description, "Caf\xE9");
    // Owner entries equal to 5 are counted, and the list {5, 4, 5, ...} holds two of them.
    EXPECT_EQ(info.personPlayers, 2);
    EXPECT_EQ(info.players[1].controller, 4);
    EXPECT_EQ(info.players[2].race, 2);
    EXPECT_EQ(info.players[1].gold, 2000);
    EXPECT_EQ(info.players[7].gold, 7);
    EXPECT_EQ(info.players[3].ai, 3);
    EXPECT_EQ(info.players[4].ai, 0); // past the short section

    // A 150-byte description is cut to 99 characters.
    EXPECT_EQ(PudBuilder().section("DESC", longDesc).load().description.size(), 99u);
}

TEST(LoadPud, WalkSkipsUnknownAndStopsAtATruncatedSection) {
    // The unknown ZZZZ section is skipped. The DESC header claims 1000 bytes but only two follow,
    // and those two still become the description.
    auto file = PudBuilder().section("ZZZZ", {1, 2, 3}).dim(4, 4).bytes();
    pud::ByteWriter tail;
    tail.sectionHeader("DESC", 1000);
    tail.bytes(std::vector<std::uint8_t>{'h', 'i'});
    file.insert(file.end(), tail.data().begin(), tail.data().end());
    CPudInfo info;
    ASSERT_TRUE(info.LoadPudData(file, "m.pud"));
    EXPECT_EQ(info.width, 4u);
    EXPECT_EQ(info.description, "hi");
}

// 65535 x 65535 = 4,294,836,225 still fits in tileCount, yet tiles keeps only the two values
// given, so no grid of that size is allocated.
TEST(LoadPud, HugeDimensionsDoNotAllocateTheGrid) {
    CPudInfo info = PudBuilder().dim(65535, 65535).tiles({0x10, 0x20}).load();
    EXPECT_EQ(info.tileCount, 65535u * 65535u);
    EXPECT_EQ(info.tiles.size(), 2u);
}

} // namespace
} // namespace mapvista::test
