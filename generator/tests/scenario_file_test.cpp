/*
 * Exercises the scenario reader and writer through the test helpers: each test builds a section
 * list with generatorLayout, joins it into file bytes, loads them into a map and a settings
 * record, and then compares what writeScenario produces against the input bytes or against
 * sections found with walkSections and findSection. readScenario fills both the map and the
 * settings. writeScenario reads both and, as one test checks, leaves the map alone;
 * recordSavedFields is the separate step that copies the written fields back into the map. The
 * refusal tests check that a failed read leaves an earlier load intact.
 */
#include "common/sections.h"
#include "generator/core/files/scenario_file.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgemap {
namespace {

using test::generatorLayout;
using test::joinSections;
using test::load;
using test::Loaded;
using test::sectionNamed;

// Walks the sections of the bytes and returns the offset of the named section's 8-byte header, or
// 0 when no section has that name.
std::size_t offsetOf(const std::vector<std::uint8_t>& file, std::string_view name) {
    auto sections = pud::walkSections(file);
    const pud::Section* section = pud::findSection(sections, name);
    return section ? section->headerOffset : 0;
}

// Each supported size crossed with eras 0 to 3, each with one unit record, must load and then
// write back exactly the input bytes; the message names the failing size and era.
TEST(ScenarioFile, GeneratorLayoutFilesRoundTripByteForByte) {
    for (int size : {32, 64, 96, 128}) {
        for (int era : {0, 1, 2, 3}) {
            auto bytes = joinSections(generatorLayout(size, era, {{1, 2, 0x5C, 15, 40}}));
            Loaded loaded = load(bytes);
            ASSERT_TRUE(loaded.outcome.result);
            EXPECT_EQ(writeScenario(*loaded.map, loaded.settings), bytes)
                << size << " x " << size << ", era " << era;
        }
    }
}

TEST(ScenarioFile, EmptyMapSizesAndOffsets) {
    auto small = joinSections(generatorLayout(32, 0));
    EXPECT_EQ(small.size(), 13990u);
    // Offsets for 32 x 32 (1024 cells): MTXM's header sits at 6782, and each later header follows
    // 8 header bytes plus the previous data, with 2 bytes per cell for MTXM, SQM and REGM and 1
    // for OILM, so SQM lands at 6782 + 8 + 2048.
    EXPECT_EQ(offsetOf(small, "MTXM"), 6782u);
    EXPECT_EQ(offsetOf(small, "SQM "), 6790u + 2 * 1024);
    EXPECT_EQ(offsetOf(small, "OILM"), 6798u + 4 * 1024);
    EXPECT_EQ(offsetOf(small, "REGM"), 6806u + 5 * 1024);
    // UNIT sits at 6814 + 7168 = 13982 and holds no records, so its 8-byte header ends the file at
    // 13990.
    EXPECT_EQ(offsetOf(small, "UNIT"), 6814u + 7 * 1024);

    Loaded loaded = load(small);
    std::vector<std::uint8_t> written = writeScenario(*loaded.map, loaded.settings);
    EXPECT_EQ(written.size(), 13990u);
    auto sections = pud::walkSections(written);
    // The writer declares 2 bytes per cell for the tile grid, 1 for the oil map, and no unit bytes
    // when the map has no units.
    EXPECT_EQ(pud::findSection(sections, "MTXM")->declaredLength, 2048u);
    EXPECT_EQ(pud::findSection(sections, "OILM")->declaredLength, 1024u);
    EXPECT_EQ(pud::findSection(sections, "UNIT")->declaredLength, 0u);

    // For 128 x 128, the same 6782 bytes before MTXM plus five 8-byte headers plus 7 bytes for
    // each of 16384 cells give 121510.
    Loaded large = load(joinSections(generatorLayout(128, 1)));
    EXPECT_EQ(writeScenario(*large.map, large.settings).size(), 121510u);
}

TEST(ScenarioFile, SwampAddsEraxAndShiftsLaterSections) {
    // The era 2 layout written unchanged is the reference for sizes and offsets.
    Loaded loaded = load(joinSections(generatorLayout(64, 2)));
    auto wasteland = writeScenario(*loaded.map, loaded.settings);
    // Switching to swamp adds one "ERAX" section of 8 header bytes and 2 data bytes, so the file
    // grows by 10 and every later section moves by 10.
    loaded.settings.terrainTypeIndex = Era::Swampland;
    auto swamp = writeScenario(*loaded.map, loaded.settings);

    EXPECT_EQ(swamp.size(), wasteland.size() + 10);
    auto sections = pud::walkSections(swamp);
    const pud::Section* era = pud::findSection(sections, "ERA ");
    ASSERT_TRUE(era);
    // ERA still holds the layout's 2, and the next section in the walked list, era[1], is ERAX
    // holding 3.
    EXPECT_EQ(era->data[0], 2);
    EXPECT_TRUE((&era[1])->is("ERAX"));
    EXPECT_EQ(era[1].data[0], 3);
    for (const char* name : {"DIM ", "UDTA", "SIDE", "MTXM", "REGM", "UNIT"})
        EXPECT_EQ(offsetOf(swamp, name), offsetOf(wasteland, name) + 10) << name;

    // ERA says 2 yet the file reads back as Swampland, so ERAX decides the era when both are
    // present.
    EXPECT_EQ(load(swamp).settings.terrainTypeIndex, Era::Swampland);
}

TEST(ScenarioFile, SwampFileGetsTheTilesTheSwampTilesetHas) {
    Loaded loaded = load(joinSections(generatorLayout(32, 3)));
    // Tiles drawn in memory and what the swamp write must give them: 0x3A and 0x3B come out as
    // 0x30, 0x4A and 0x4B as 0x40, while 0x39 and 0x4C pass unchanged.
    const std::uint16_t drawn[] = {0x3A, 0x3B, 0x4A, 0x4B, 0x39, 0x4C};
    const std::uint16_t written[] = {0x30, 0x30, 0x40, 0x40, 0x39, 0x4C};
    for (int i = 0; i < 6; ++i)
        loaded.map->tiles[i] = drawn[i];

    auto bytes = writeScenario(*loaded.map, loaded.settings);
    Loaded back = load(bytes);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(back.map->tiles[i], written[i]);
        EXPECT_EQ(loaded.map->tiles[i], drawn[i]) << "the map in memory keeps its tiles";
    }

    // With the forest era the same map writes 0x3A unchanged, so the replacement is tied to the
    // swamp era.
    loaded.settings.terrainTypeIndex = Era::Forest;
    Loaded forest = load(writeScenario(*loaded.map, loaded.settings));
    EXPECT_EQ(forest.map->tiles[0], 0x3A);
}

TEST(ScenarioFile, ReadsPlayerFields) {
    // A default Loaded is filled through readScenario directly, after prefilling AI with 3 and
    // controller with 2 so that entries the file leaves alone show those values.
    Loaded loaded;
    loaded.settings.playerAi.fill(3);
    loaded.settings.playerController.fill(2);
    auto sections = generatorLayout(32, 1);
    // Gives player 6 the AIPL byte 0x05, which shows up below as the prefilled 3.
    sectionNamed(sections, "AIPL").data[5] = 0x05;
    loaded.outcome = readScenario(joinSections(sections), *loaded.map, loaded.settings);
    const GeneratorSettings& s = loaded.settings;
    EXPECT_EQ(s.description, "Test map");
    EXPECT_EQ(s.terrainTypeIndex, Era::Winter);
    // OWNR 5 4 6 7 then 3s: the 3s leave the controller as it was.
    EXPECT_EQ(s.playerController, (std::array<std::int32_t, 8>{0, 1, 2, 3, 2, 2, 2, 2}));
    EXPECT_EQ(s.playerRace, (std::array<std::int32_t, 8>{0, 1, 0, 1, 0, 1, 0, 1}));
    // AIPL 0x00 0x01 0x19 0x1A 0x01 0x05 0 0: code 5 keeps the previous choice.
    EXPECT_EQ(s.playerAi, (std::array<std::int32_t, 8>{0, 1, 2, 3, 1, 3, 0, 0}));
    // Start resources and the map size come from the layout's own values.
    EXPECT_EQ(loaded.map->startGold[3], 2300);
    EXPECT_EQ(loaded.map->startLumber[7], 1700);
    EXPECT_EQ(loaded.map->startOil[0], 900);
    EXPECT_EQ(loaded.map->mapSize, 32);
}

TEST(ScenarioFile, WritesAiCodesByList) {
    Loaded loaded = load(joinSections(generatorLayout(32, 0)));
    // A byte the map already holds for player 5, used when the chosen AI has no code in the list
    // being written.
    loaded.map->aiCodes[4] = 0x05;
    loaded.settings.playerAi = {3, 2, 1, 0, 7, 0, 0, 0};
    // Writes the scenario with the given list kind and returns the first five AIPL bytes, one per
    // player.
    auto aiOf = [&](int listKind) {
        loaded.settings.aiListKind = listKind;
        auto bytes = writeScenario(*loaded.map, loaded.settings);
        auto sections = pud::walkSections(bytes);
        auto data = pud::findSection(sections, "AIPL")->data;
        return std::vector<int>(data.begin(), data.begin() + 5);
    };
    // Standard list: index 7 has no code, so the byte keeps the file's 0x05.
    EXPECT_EQ(aiOf(0), (std::vector<int>{0x1A, 0x19, 0x01, 0x00, 0x05}));
    // List kind 2 writes each player's index as its byte, so 7 comes out as 7 rather than the kept
    // 0x05.
    EXPECT_EQ(aiOf(2), (std::vector<int>{3, 2, 1, 0, 7}));
}

// Writing only reads the map. Saving records the file's fields in it, and the next file
// builds its Standard-list AI codes on them.
TEST(ScenarioFile, WritingLeavesTheMapAndASaveRecordsTheFileFields) {
    Loaded loaded = load(joinSections(generatorLayout(32, 0)));
    loaded.map->aiCodes[4] = 0x05;
    loaded.settings.playerAi = {3, 2, 1, 0, 7, 0, 0, 0};
    loaded.settings.aiListKind = 2;
    loaded.settings.description = "short";
    loaded.settings.playerRace[1] = 0;
    // A copy of the map taken before writing, to show that writeScenario changes none of the AI
    // codes, description or races.
    const auto before = std::make_unique<GeneratorMap>(*loaded.map);
    writeScenario(*loaded.map, loaded.settings);
    EXPECT_EQ(loaded.map->aiCodes, before->aiCodes);
    EXPECT_EQ(loaded.map->descText, before->descText);
    EXPECT_EQ(loaded.map->races, before->races);

    // recordSavedFields copies the written values into the map: player 5's byte 7 (list kind 2
    // writes the raw index), race 0 for player 2, and "short" with its zero byte.
    recordSavedFields(*loaded.map, loaded.settings);
    EXPECT_EQ(loaded.map->aiCodes[4], 7);
    EXPECT_EQ(loaded.map->races[1], 0);
    EXPECT_EQ(std::string(loaded.map->descText.begin(), loaded.map->descText.begin() + 6),
              std::string("short\0", 6));
    // Back on the standard list, index 7 still has no code, so the byte comes from the map, which
    // now holds 7 instead of 0x05.
    loaded.settings.aiListKind = 0;
    auto bytes = writeScenario(*loaded.map, loaded.settings);
    EXPECT_EQ(pud::findSection(pud::walkSections(bytes), "AIPL")->data[4], 7);
}

TEST(ScenarioFile, DescriptionLengths) {
    auto sections = generatorLayout(32, 0);
    // A DESC section of 32 'x' bytes with no zero byte.
    sectionNamed(sections, "DESC").data.assign(32, 'x');
    Loaded loaded = load(joinSections(sections));
    EXPECT_EQ(loaded.settings.description, std::string(32, 'x'));

    // Written back, the text is cut to 31 characters so that byte 31 can hold the zero.
    auto written = writeScenario(*loaded.map, loaded.settings);
    auto desc = pud::findSection(pud::walkSections(written), "DESC")->data;
    EXPECT_EQ(std::string(desc.begin(), desc.begin() + 31), std::string(31, 'x'));
    EXPECT_EQ(desc[31], 0);

    // A shorter text overwrites only its own bytes and one zero; the bytes after it come from the
    // map's stored description.
    loaded.settings.description = "short";
    auto again = writeScenario(*loaded.map, loaded.settings);
    auto shortDesc = pud::findSection(pud::walkSections(again), "DESC")->data;
    EXPECT_EQ(std::string(shortDesc.begin(), shortDesc.begin() + 6), std::string("short\0", 6));
    EXPECT_EQ(shortDesc[6], 'x') << "bytes after the text keep their contents";
}

TEST(ScenarioFile, UnitsAreTheRecordsOfTheUnitSectionUpTo600) {
    std::vector<pud::UnitRecord> many;
    // 650 records, each with x = i % 64; only the first 600 are kept.
    for (int i = 0; i < 650; ++i)
        many.push_back({static_cast<std::uint16_t>(i % 64), 3, 0x02, 0, 1});
    Loaded full = load(joinSections(generatorLayout(64, 0, many)));
    EXPECT_EQ(full.map->unitCount, 600);
    // 4800 is 600 records of 8 bytes.
    EXPECT_EQ(full.map->unitLength, 4800u);
    // The last kept record is number 599, whose x is 599 % 64 = 23.
    EXPECT_EQ(full.map->units[599].x, 599 % 64);

    Loaded none = load(joinSections(generatorLayout(64, 0)));
    EXPECT_EQ(none.map->unitCount, 0);

    // Bytes after the "UNIT" section (another section, or a half record) are not units.
    auto sections = generatorLayout(32, 0, {{5, 6, 0x5D, 15, 3}});
    // The unit section holds a single 8-byte record, and what follows it must not raise the count
    // above 1.
    sections.push_back({"SIGN", std::vector<std::uint8_t>(8, 0x41)});
    auto bytes = joinSections(sections);
    bytes.insert(bytes.end(), {1, 2, 3});
    Loaded trailing = load(bytes);
    EXPECT_EQ(trailing.map->unitCount, 1);
    EXPECT_EQ(trailing.map->units[0], (pud::UnitRecord{5, 6, 0x5D, 15, 3}));
}

TEST(ScenarioFile, ReadsOtherEditorsLayoutsByName) {
    // The same map as another editor writes it: extra sections, "ERAX" alone, no "OILM",
    // a longer "UDTA", sections in another order.
    auto plain = generatorLayout(64, 1, {{1, 1, 0x5C, 15, 20}});
    // The plain layout and a reshaped copy must read to the same map and settings.
    auto other = plain;
    test::removeSection(other, "ERA ");
    // ERAX with 1 takes the place of the removed ERA, and the read still gives Winter.
    other.insert(other.begin() + 4, {"ERAX", test::words({1})});
    test::removeSection(other, "OILM");
    // UDTA grows to 5950 bytes padded with 0x77.
    sectionNamed(other, "UDTA").data.resize(5950, 0x77);
    // A 384-byte ALOW section goes in near the front, which shifts the indices the rotate below
    // works on.
    other.insert(other.begin() + 2, {"ALOW", std::vector<std::uint8_t>(384, 0xFF)});
    std::rotate(other.begin() + 8, other.begin() + 9, other.begin() + 10); // UGRD after SIDE
    other.push_back({"SIGN", {1, 2, 3, 4}});

    Loaded a = load(joinSections(plain));
    Loaded b = load(joinSections(other));
    ASSERT_TRUE(b.outcome.result);
    EXPECT_EQ(b.settings.terrainTypeIndex, Era::Winter);
    EXPECT_EQ(b.settings.description, a.settings.description);
    EXPECT_EQ(b.settings.playerController, a.settings.playerController);
    EXPECT_EQ(b.map->tiles, a.map->tiles);
    EXPECT_EQ(b.map->regions, a.map->regions);
    EXPECT_EQ(b.map->startGold, a.map->startGold);
    EXPECT_EQ(b.map->unitCount, 1);
    EXPECT_EQ(b.map->oilMap[0], 0) << "a missing oil map reads as empty";

    // Saving keeps the file's own blocks whatever their length.
    auto savedBytes = writeScenario(*b.map, b.settings);
    auto saved = pud::walkSections(savedBytes);
    EXPECT_EQ(pud::findSection(saved, "UDTA")->declaredLength, 5950u);
    // 782 is the UGRD length from the layout, written back unchanged although the section moved.
    EXPECT_EQ(pud::findSection(saved, "UGRD")->declaredLength, 782u);
}

// An ERA value of 9 is read as 9 rather than limited, and writing puts the same bytes back.
TEST(ScenarioFile, EraAboveThreeIsKept) {
    auto sections = generatorLayout(32, 0);
    sectionNamed(sections, "ERA ").data = test::words({9});
    Loaded loaded = load(joinSections(sections));
    EXPECT_EQ(loaded.settings.terrainTypeIndex, 9);
    EXPECT_EQ(writeScenario(*loaded.map, loaded.settings), joinSections(sections));
}

// Without UDTA and UGRD in the input the writer adds neither, so the output equals the input.
TEST(ScenarioFile, MissingUnitAndUpgradeDataStayMissing) {
    auto sections = generatorLayout(32, 0);
    test::removeSection(sections, "UDTA");
    test::removeSection(sections, "UGRD");
    Loaded loaded = load(joinSections(sections));
    EXPECT_EQ(writeScenario(*loaded.map, loaded.settings), joinSections(sections));
}

TEST(ScenarioFile, RefusesWhatItCannotHoldAndChangesNothing) {
    auto notSquare = generatorLayout(64, 0);
    // 64 wide and 32 high.
    sectionNamed(notSquare, "DIM ").data = test::words({64, 32});
    auto huge = generatorLayout(32, 0);
    sectionNamed(huge, "DIM ").data = test::words({256, 256});
    auto noDim = generatorLayout(32, 0);
    test::removeSection(noDim, "DIM ");
    auto notPud = generatorLayout(32, 0);
    // Changes the first byte of the TYPE data so that it no longer matches.
    sectionNamed(notPud, "TYPE").data[0] = 'V';

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string_view reason;
    };
    // Each case pairs the refused bytes with the exact message; the 256 x 256 case shows that a
    // square map is refused too unless it is 32, 64, 96 or 128.
    const Case cases[] = {
        {"not square", joinSections(notSquare),
         "This map is 64 x 32. Forgemap can only open square maps of 32, 64, 96 or 128 cells."},
        {"256 x 256", joinSections(huge),
         "This map is 256 x 256. Forgemap can only open square maps of 32, 64, 96 or 128 cells."},
        {"no DIM", joinSections(noDim),
         "This map does not say how large it is, so Forgemap cannot open it."},
        {"not WAR2 MAP", joinSections(notPud), kNotAScenario},
        {"empty", {}, kNotAScenario},
        {"too short", {'T', 'Y', 'P', 'E', 4, 0, 0, 0, 'W', 'A', 'R', '2'}, kNotAScenario},
    };
    // A 96 x 96 era-2 load with one unit gives the reference output.
    Loaded before = load(joinSections(generatorLayout(96, 2, {{1, 1, 2, 0, 1}})));
    for (const Case& c : cases) {
        // Each case reads into a fresh copy of the same load; writing it afterwards must match the
        // reference byte for byte, so the refused read left map and settings as they were.
        Loaded after = load(joinSections(generatorLayout(96, 2, {{1, 1, 2, 0, 1}})));
        ReadOutcome outcome = readScenario(c.bytes, *after.map, after.settings);
        // Each refusal here is a Format failure.
        EXPECT_EQ(outcome.result.failure, pud::FileResult::Failure::Format) << c.name;
        EXPECT_EQ(outcome.result.error, c.reason) << c.name;
        EXPECT_EQ(writeScenario(*after.map, after.settings),
                  writeScenario(*before.map, before.settings))
            << c.name;
    }
}

TEST(ScenarioFile, TruncatedFileKeepsWhatItHolds) {
    auto bytes = joinSections(generatorLayout(32, 0, {{1, 1, 2, 0, 1}}));
    std::size_t mtxm = offsetOf(bytes, "MTXM");
    // Keeps the MTXM header (8 bytes) and 10 data bytes, which at 2 bytes per cell are tiles 0 to
    // 4.
    bytes.resize(mtxm + 8 + 10); // five cells of the tile grid
    Loaded loaded = load(bytes);
    // A cut file still reads successfully.
    ASSERT_TRUE(loaded.outcome.result);
    Loaded whole = load(joinSections(generatorLayout(32, 0)));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.map->tiles[i], whole.map->tiles[i]);
    // Tile 5 and the unit section lay past the cut, so they read as 0 and no units.
    EXPECT_EQ(loaded.map->tiles[5], 0);
    EXPECT_EQ(loaded.map->unitCount, 0);
}

TEST(ScenarioFile, SmallMapWritesOnlyItsCells) {
    Loaded loaded = load(joinSections(generatorLayout(32, 0)));
    auto before = writeScenario(*loaded.map, loaded.settings);
    // Fills each cell past the first 1024 (32 x 32) up to kMaxCells with junk; the written bytes
    // must not change, so only the map's own cells are written.
    for (std::size_t i = 1024; i < kMaxCells; ++i) {
        loaded.map->tiles[i] = 0x1234;
        loaded.map->regions[i] = 0x4321;
    }
    EXPECT_EQ(writeScenario(*loaded.map, loaded.settings), before);
}

} // namespace
} // namespace forgemap
