/*
 * Tests the settings file format and the commands built on it. SettingsFileTest owns a map, a
 * settings record, a slider model, a message recorder and a temporary folder; writtenFile saves
 * that state as w.fgs and returns the bytes, and readBack stores given bytes as r.fgs and reads
 * them into the same settings, sliders and map, so a test can edit bytes between the two. The
 * tests fix the version 3 byte layout, the handling of versions 2 and 1, signatures, files that
 * end early and values outside their ranges. SettingsCommandsTest adds a scripted dialog and a
 * SettingsCommands object sharing the fixture's state.
 */
#include "common/byte_reader.h"
#include "generator/core/commands/settings_commands.h"
#include "generator/core/files/settings_file.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgemap {
namespace {

// Text shown when a version 1 or version 2 file is read; both tests compare it whole.
const std::string kOlderText =
    "This is an older settings file. Some of the\nsettings were not read in. If you save this "
    "settings\nfile again, it will be converted to the new format.";

// Every field a settings file carries, in a fixed order, to compare records.
std::vector<std::int32_t> carriedFields(const GeneratorSettings& s, const GeneratorMap& map) {
    // description and startOrder are left out; the round trip test checks separately that they
    // come back empty and Standard. With six values per player the vector holds 29 + 6 * 8 = 77
    // entries.
    std::vector<std::int32_t> v = {s.mapSizeIndex,       s.playerCountIndex,
                                   s.terrainTypeIndex,   s.dirtBase,
                                   s.symmetric,          s.waterOrDirtQuantity,
                                   s.waterOrDirtDensity, s.grassQuantity,
                                   s.grassDensity,       s.forestQuantity,
                                   s.forestDensity,      s.rockQuantity,
                                   s.rockDensity,        s.goldMineCount,
                                   s.oilPatchCount,      s.legacySlotA,
                                   s.legacySlotB,        s.goldAmountStep,
                                   s.oilAmountStep,      s.fillerTilesLevel,
                                   s.crittersLevel,      s.spotterCritters,
                                   s.keepNormalCritters, s.aiListKind,
                                   s.stretchSmallMaps,   s.hideMap,
                                   s.showCritters,       s.largeMiniMap,
                                   s.showSplash};
    for (int p = 0; p < kMaxPlayers; ++p) {
        v.insert(v.end(), {s.playerRace[p], s.playerController[p], s.playerAi[p], map.startGold[p],
                           map.startLumber[p], map.startOil[p]});
    }
    return v;
}

// Each test gets a fresh map, settings, sliders, message log and temporary folder; tests reset
// them by assigning new values and a new map.
class SettingsFileTest : public ::testing::Test {
protected:
    // Held through a pointer so that a test can swap in a blank map with make_unique.
    std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    SliderModel sliders;
    test::RecordingMessages messages;
    // Temporary folder; files are named as dir / name.
    test::TempFolder dir;

    // A record in which every field differs from its start value and from the others.
    void setEveryField() {
        GeneratorSettings& s = settings;
        s.mapSizeIndex = 1;
        s.playerCountIndex = 2;
        s.terrainTypeIndex = Era::Wasteland;
        s.dirtBase = 1;
        s.symmetric = 1;
        // Set here but not carried by the file, so a round trip reads it back empty.
        s.description = "not stored";
        s.waterOrDirtQuantity = 80;
        s.waterOrDirtDensity = 9000;
        s.grassQuantity = 70;
        s.grassDensity = 1800;
        s.forestQuantity = 60;
        s.forestDensity = 1700;
        s.rockQuantity = 50;
        s.rockDensity = 1600;
        s.goldMineCount = 11;
        s.oilPatchCount = 9;
        s.legacySlotA = 1234;
        // The legacy slots get a large and a negative value; both are stored as raw 32-bit
        // integers.
        s.legacySlotB = -7;
        s.goldAmountStep = 255;
        s.oilAmountStep = 40;
        s.fillerTilesLevel = 4;
        s.crittersLevel = 2;
        s.spotterCritters = 1;
        s.keepNormalCritters = 1;
        s.playerRace = {1, 0, 1, 1, 0, 0, 1, 0};
        s.playerController = {0, 1, 2, 3, 1, 2, 3, 1};
        // AI indices 10 to 17 lie within list kind 2, set just below, so a read keeps them.
        s.playerAi = {10, 11, 12, 13, 14, 15, 16, 17};
        s.aiListKind = 2;
        s.startOrder = StartOrder::Adjacent;
        s.stretchSmallMaps = 1;
        s.hideMap = 1;
        s.showCritters = 1;
        s.largeMiniMap = 1;
        s.showSplash = 1;
        for (int p = 0; p < kMaxPlayers; ++p) {
            map->startGold[p] = static_cast<std::uint16_t>(1000 + p);
            map->startLumber[p] = static_cast<std::uint16_t>(2000 + p);
            // Oil at 60000 + p still fits the 16-bit field.
            map->startOil[p] = static_cast<std::uint16_t>(60000 + p);
        }
        // Lets the slider model follow the map properties just set, before anything is written.
        sliders.followMapProperties(s);
    }

    // Writes the fixture's state to w.fgs as the given kind and returns the file's bytes; a failed
    // write is reported, but the bytes are still read.
    std::vector<std::uint8_t> writtenFile(SaveKind kind = SaveKind::Settings) {
        EXPECT_TRUE(writeSettingsFile(dir / "w.fgs", kind, settings, *map, messages));
        return test::readBytes(dir / "w.fgs");
    }

    // Stores the bytes as r.fgs and reads them into the fixture's settings, sliders and map.
    SettingsReadResult readBack(const std::vector<std::uint8_t>& bytes) {
        test::writeBytes(dir / "r.fgs", bytes);
        return readSettingsFile(dir / "r.fgs", settings, sliders, *map, messages);
    }
};

// Reads the little-endian 32-bit value at offset as signed, so -7 comes back as -7.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(pud::le32(bytes.data() + offset));
}

// The version sits in the first of the four leading bytes, which are 3, 0, 0, 0 in a version 3
// file.
std::vector<std::uint8_t> withVersion(std::vector<std::uint8_t> bytes, std::uint8_t version) {
    bytes[0] = version;
    return bytes;
}

TEST_F(SettingsFileTest, VersionThreeLayout) {
    setEveryField();
    // Values no two fields share, so that a field in another field's slot shows. The file
    // holds whatever the record holds.
    GeneratorSettings& s = settings;
    // Values 101 to 117 for the small fields, and 200, 210 and 220 plus the player number for
    // race, AI and controller, so a field stored in another's slot shows.
    const std::pair<std::int32_t*, std::int32_t> distinct[] = {
        {&s.playerCountIndex, 101}, {&s.mapSizeIndex, 102},    {&s.terrainTypeIndex, 103},
        {&s.fillerTilesLevel, 104}, {&s.dirtBase, 105},        {&s.stretchSmallMaps, 106},
        {&s.hideMap, 107},          {&s.symmetric, 108},       {&s.aiListKind, 109},
        {&s.crittersLevel, 110},    {&s.spotterCritters, 111}, {&s.keepNormalCritters, 112},
        {&s.showCritters, 113},     {&s.goldAmountStep, 114},  {&s.oilAmountStep, 115},
        {&s.largeMiniMap, 116},     {&s.showSplash, 117},
    };
    for (const auto& [field, value] : distinct)
        *field = value;
    for (int p = 0; p < kMaxPlayers; ++p) {
        s.playerRace[p] = 200 + p;
        s.playerAi[p] = 210 + p;
        s.playerController[p] = 220 + p;
    }

    // Four version bytes, then a 25-byte signature padded with zeros, then 32-bit fields from
    // offset 29.
    auto bytes = writtenFile();
    ASSERT_EQ(bytes.size(), kSettingsFileSize);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 29),
              std::string("Forgemap Settings File\0\0\0", 25));

    // Offset and expected value: quantities, densities, the legacy slots and the counts from 29,
    // the size, era and flag fields up to 105 with 101 holding zero, then after the player tables
    // the options from 205 to 237, and showSplash last at 289.
    const std::pair<std::size_t, std::int32_t> fields[] = {
        {29, 80},   {33, 9000}, {37, 1234}, {41, -7},   {45, 70},   {49, 1800},
        {53, 60},   {57, 1700}, {61, 50},   {65, 1600}, {69, 11},   {73, 9},
        {77, 101},  {81, 102},  {85, 103},  {89, 104},  {93, 105},  {97, 106},
        {101, 0},   {105, 107}, {205, 108}, {209, 109}, {213, 110}, {217, 111},
        {221, 112}, {225, 113}, {229, 114}, {233, 115}, {237, 116}, {289, 117},
    };
    for (const auto& [offset, value] : fields)
        EXPECT_EQ(int32At(bytes, offset), value) << "offset " << offset;
    // Races run player 1 first from 109; AI from 141 and controllers from 173 run player 8 first,
    // so offset 141 holds player 8's 217. Start resources follow from 241 as three 16-bit values
    // per player, 6 bytes each.
    for (int p = 0; p < kMaxPlayers; ++p) {
        EXPECT_EQ(int32At(bytes, 109 + 4 * p), 200 + p) << "race, player 1 first";
        EXPECT_EQ(int32At(bytes, 141 + 4 * p), 217 - p) << "AI, player 8 first";
        EXPECT_EQ(int32At(bytes, 173 + 4 * p), 227 - p) << "controller, player 8 first";
        const std::uint8_t* at = bytes.data() + 241 + 6 * p;
        EXPECT_EQ(pud::le16(at), 1000 + p);
        EXPECT_EQ(pud::le16(at + 2), 2000 + p);
        EXPECT_EQ(pud::le16(at + 4), 60000 + p);
    }
}

// Moving the gold mine slider to 6 is enough for offset 69 to hold 6.
TEST_F(SettingsFileTest, WritingTakesTheSliderPositions) {
    sliders.setPosition(settings, Slider::GoldMineCount, 6);
    EXPECT_EQ(int32At(writtenFile(), 69), 6);
}

TEST_F(SettingsFileTest, RoundTripRestoresEveryCarriedField) {
    setEveryField();
    auto bytes = writtenFile();
    const auto expected = carriedFields(settings, *map);

    // Clears settings, sliders and map so that each value checked below can only come from the
    // file.
    settings = GeneratorSettings{};
    sliders = SliderModel{};
    map = std::make_unique<GeneratorMap>();
    SettingsReadResult result = readBack(bytes);

    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.complete);
    EXPECT_FALSE(result.seedFile);
    // A complete settings-kind file applies the display options and shows no message.
    EXPECT_TRUE(result.appliesDisplayOptions());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(carriedFields(settings, *map), expected);
    EXPECT_EQ(settings.description, "");
    EXPECT_EQ(settings.startOrder, StartOrder::Standard);
    // The slider range follows the file's map size index 1, with a gold mine maximum of 12, and
    // the file's 11 stays within it.
    EXPECT_EQ(sliders.range(Slider::GoldMineCount).max, 12);
    EXPECT_EQ(settings.goldMineCount, 11);
    EXPECT_EQ(settings.waterOrDirtDensity, 9000);
    // The group title follows the file's dirtBase of 1.
    EXPECT_EQ(sliders.baseGroupTitle(), "Water");
}

TEST_F(SettingsFileTest, SeedKindWritesTheSeedSignature) {
    auto bytes = writtenFile(SaveKind::Seed);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 29),
              std::string("Seed Generation File  \0\0\0", 25));
    // Clears largeMiniMap in the settings and sets its byte at 237 in the file.
    settings.largeMiniMap = 0;
    bytes[237] = 1;
    // The seed signature is recognised: the read is complete and marked as a seed file, whose
    // display options are not to be applied.
    SettingsReadResult result = readBack(bytes);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.seedFile);
    EXPECT_FALSE(result.appliesDisplayOptions());
    EXPECT_EQ(settings.largeMiniMap, 1) << "the field changes all the same";
}

TEST_F(SettingsFileTest, SliderRangesAreSetBeforeThePositions) {
    struct Case {
        int currentSize;
        int fileSize;
        int goldMines;
        int expectedMax;
    };
    // Each case writes at one map size and reads while the sliders stand at another. With size 0
    // current and a size 3 file of 4 mines the maximum ends at 4; with size 3 current and a size 0
    // file of 12 mines, 12 survives only because the range widens to 16 before the position is
    // set.
    const Case cases[] = {{0, 3, 4, 4}, {3, 0, 12, 16}};
    for (const Case& c : cases) {
        settings.mapSizeIndex = c.fileSize;
        sliders.followMapProperties(settings);
        sliders.setPosition(settings, Slider::GoldMineCount, c.goldMines);
        auto bytes = writtenFile();

        settings.mapSizeIndex = c.currentSize;
        sliders.followMapProperties(settings);
        readBack(bytes);
        EXPECT_EQ(settings.goldMineCount, c.goldMines) << c.fileSize;
        EXPECT_EQ(sliders.range(Slider::GoldMineCount).max, c.expectedMax) << c.fileSize;
    }
}

TEST_F(SettingsFileTest, VersionTwoResetsTheLargeMiniMapOnly) {
    setEveryField();
    // A version 2 file is the version 3 layout cut at 237, so it ends before largeMiniMap and the
    // start resources.
    auto bytes = withVersion(writtenFile(), 2);
    bytes.resize(237);
    // Values that the read must overwrite or leave: the gold step lies inside the file, the others
    // past its end.
    map->startGold[0] = 7;
    settings.showSplash = 0;
    settings.largeMiniMap = 1;
    settings.goldAmountStep = 3;

    SettingsReadResult result = readBack(bytes);
    EXPECT_TRUE(result.complete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kOlderText);
    EXPECT_EQ(messages.shown[0].caption, "Older Settings File Version 2");
    EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Information);
    // largeMiniMap goes to 0 though the file never reaches it, the gold step takes the file's 255,
    // and start gold and showSplash keep 7 and 0.
    EXPECT_EQ(settings.largeMiniMap, 0);
    EXPECT_EQ(settings.goldAmountStep, 255);
    EXPECT_EQ(map->startGold[0], 7);
    EXPECT_EQ(settings.showSplash, 0);
}

TEST_F(SettingsFileTest, VersionOneKeptTheDirtSlidersInSlotsThreeAndFour) {
    // A 32 x 32 setup whose dirt sliders stand at 10 and 20 and whose legacy slots hold 70 and
    // 5000.
    settings.mapSizeIndex = 0;
    sliders.followMapProperties(settings);
    sliders.setPosition(settings, Slider::WaterOrDirtQuantity, 10);
    sliders.setPosition(settings, Slider::WaterOrDirtDensity, 20);
    settings.legacySlotA = 70;
    settings.legacySlotB = 5000;
    auto written = writtenFile();
    // No signature, and nothing after the controllers.
    std::vector<std::uint8_t> v1(written.begin() + 25, written.begin() + 205);
    // Bytes 25 to 204 of the version 3 file: the first four, the tail of the signature, are zeroed
    // and byte 0 becomes version 1, so v3 offset 29 lands at 4 and each field sits 25 bytes
    // earlier.
    std::fill_n(v1.begin(), 4, 0);
    v1[0] = 1;
    ASSERT_EQ(v1.size(), 180u);

    const std::pair<std::uint8_t, std::pair<int, int>> cases[] = {{0, {70, 5000}}, {1, {10, 20}}};
    for (const auto& [dirtBase, expected] : cases) {
        // dirtBase at v3 offset 93 is byte 68 here. With 0 the water or dirt values come from the
        // legacy slots, 70 and 5000; with 1 from the usual slots, 10 and 20.
        v1[93 - 25] = dirtBase;
        messages.shown.clear();
        settings.largeMiniMap = 1;
        settings.goldAmountStep = 9;
        SettingsReadResult result = readBack(v1);
        EXPECT_TRUE(result.complete);
        EXPECT_FALSE(result.seedFile);
        EXPECT_EQ(settings.waterOrDirtQuantity, expected.first);
        EXPECT_EQ(settings.waterOrDirtDensity, expected.second);
        // The file ends before largeMiniMap and the gold step, and unlike version 2 both keep
        // their values.
        EXPECT_EQ(settings.largeMiniMap, 1);
        EXPECT_EQ(settings.goldAmountStep, 9);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kOlderText);
        EXPECT_EQ(messages.shown[0].caption, "Older Settings File Version 1");
    }
}

TEST_F(SettingsFileTest, ForeignSignatureIsRefusedAndChangesNothing) {
    setEveryField();
    // A valid file with every field set, then blank settings, so any change the read makes shows
    // against before.
    auto good = writtenFile();
    settings = GeneratorSettings{};
    const auto before = carriedFields(settings, *map);

    auto trailing = good;
    trailing[26] = 'X'; // "Forgemap Settings FileX" and its zero byte later
    auto unterminated = good;
    // 25 'F' bytes leave the signature with no zero at all.
    std::fill(unterminated.begin() + 4, unterminated.begin() + 29, 'F');
    auto shorter = good;
    shorter[25] = 0; // "Forgemap Settings Fil"
    for (const auto& bytes : {trailing, unterminated, shorter}) {
        messages.shown.clear();
        SettingsReadResult result = readBack(bytes);
        // The file opens but the read is not complete, the error is shown, and no carried field
        // changes.
        EXPECT_TRUE(result.opened);
        EXPECT_FALSE(result.complete);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "This is not a valid Forgemap settings file.");
        EXPECT_EQ(messages.shown[0].caption, "Error Reading File");
        EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Error);
        EXPECT_EQ(carriedFields(settings, *map), before);
    }
}

TEST_F(SettingsFileTest, EarlyEndKeepsWhatWasRead) {
    setEveryField();
    auto full = writtenFile();
    settings = GeneratorSettings{};
    sliders = SliderModel{};
    // Gold mine slider at 3 in a fresh model, to show it does not move on an incomplete read.
    sliders.setPosition(settings, Slider::GoldMineCount, 3);
    map = std::make_unique<GeneratorMap>();
    // Player 2's lumber in a blank map, kept to show the cut at 250 stops before it.
    const std::uint16_t lumberBefore = map->startLumber[1];

    // Each message gives the offset of the read that ran out: at 2 bytes the version needs 0 to 3,
    // at 20 the signature needs 4 to 28, at 100 the field at 97 needs 97 to 100, at 250 the 16-bit
    // value at 249 needs 249 and 250.
    const std::pair<std::size_t, std::string> cuts[] = {
        {2, "EOF Exception: Bytes=0"},
        {20, "EOF Exception: Bytes=4"},
        {100, "EOF Exception: Bytes=97"},
        {250, "EOF Exception: Bytes=249"},
    };
    // The cuts run in order against the same settings and map, so the checks after the loop see
    // what the last and longest read left.
    for (const auto& [length, text] : cuts) {
        messages.shown.clear();
        SettingsReadResult result =
            readBack(std::vector<std::uint8_t>(full.begin(), full.begin() + length));
        EXPECT_TRUE(result.opened);
        EXPECT_FALSE(result.complete);
        ASSERT_EQ(messages.shown.size(), 1u) << length;
        EXPECT_EQ(messages.shown[0].text, text);
        EXPECT_EQ(messages.shown[0].caption, "Exception");
        EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Exclamation);

        // At 100 bytes, dirtBase at 93 was read but stretchSmallMaps at 97 and the races from 109
        // were not.
        if (length == 100) {
            EXPECT_EQ(settings.dirtBase, 1);
            EXPECT_EQ(settings.stretchSmallMaps, 0);
            EXPECT_EQ(settings.playerRace[0], 0);
            // The sliders and the group title wait for a complete file: the file's 11
            // gold mines were read, and the slider stays where it stood.
            EXPECT_EQ(settings.goldMineCount, 3);
            EXPECT_EQ(sliders.baseGroupTitle(), "Dirt");
        }
    }
    // The cut at 250 fell in player 2's lumber, after the large mini-map was read.
    EXPECT_EQ(settings.largeMiniMap, 1);
    EXPECT_EQ(map->startOil[0], 60000);
    EXPECT_EQ(map->startGold[1], 1001);
    EXPECT_EQ(map->startLumber[1], lumberBefore);
    EXPECT_EQ(settings.showSplash, 0);
}

TEST_F(SettingsFileTest, ValuesOutsideTheirRangesTakeTheNearestValidOne) {
    struct Case {
        const char* what;
        void (*write)(GeneratorSettings&);
        bool (*holds)(const GeneratorSettings&);
    };
    // Each case writes one bad value and reads into blank state: map size goes to 0..3, player
    // count to 6, era to Swampland, gold step up to 1, controller to 3, race to 0, AI to 3 on the
    // standard list, an unknown list kind to 2 with AI 82, and symmetric off with three players.
    const Case cases[] = {
        {"size 4", [](GeneratorSettings& s) { s.mapSizeIndex = 4; },
         [](const GeneratorSettings& s) { return s.mapSizeIndex == 3; }},
        {"size -1", [](GeneratorSettings& s) { s.mapSizeIndex = -1; },
         [](const GeneratorSettings& s) { return s.mapSizeIndex == 0; }},
        {"nine players", [](GeneratorSettings& s) { s.playerCountIndex = 7; },
         [](const GeneratorSettings& s) { return s.playerCountIndex == 6; }},
        {"era 9", [](GeneratorSettings& s) { s.terrainTypeIndex = 9; },
         [](const GeneratorSettings& s) { return s.terrainTypeIndex == Era::Swampland; }},
        {"gold step 0", [](GeneratorSettings& s) { s.goldAmountStep = 0; },
         [](const GeneratorSettings& s) { return s.goldAmountStep == 1; }},
        {"filler -3", [](GeneratorSettings& s) { s.fillerTilesLevel = -3; },
         [](const GeneratorSettings& s) { return s.fillerTilesLevel == 0; }},
        {"controller 9", [](GeneratorSettings& s) { s.playerController[5] = 9; },
         [](const GeneratorSettings& s) { return s.playerController[5] == 3; }},
        {"race -2", [](GeneratorSettings& s) { s.playerRace[0] = -2; },
         [](const GeneratorSettings& s) { return s.playerRace[0] == 0; }},
        {"AI past the standard list",
         [](GeneratorSettings& s) {
             s.aiListKind = 0;
             s.playerAi[2] = 40;
         },
         [](const GeneratorSettings& s) { return s.playerAi[2] == 3; }},
        {"AI list 7",
         [](GeneratorSettings& s) {
             s.aiListKind = 7;
             s.playerAi[2] = 90;
         },
         [](const GeneratorSettings& s) { return s.aiListKind == 2 && s.playerAi[2] == 82; }},
        {"symmetric with three players",
         [](GeneratorSettings& s) {
             s.symmetric = 1;
             s.playerCountIndex = 1;
         },
         [](const GeneratorSettings& s) { return s.symmetric == 0 && s.playerCountIndex == 1; }},
    };
    // A separate slider model handed to applyStartValues, so the fixture's sliders stay untouched
    // until the read.
    SliderModel writer;
    for (const Case& c : cases) {
        GeneratorSettings bad;
        // Start values first, so each file differs from a valid one in a single field.
        applyStartValues(bad, writer);
        c.write(bad);
        ASSERT_TRUE(writeSettingsFile(dir / "bad.fgs", SaveKind::Settings, bad, *map, messages));

        settings = GeneratorSettings{};
        sliders = SliderModel{};
        SettingsReadResult result =
            readSettingsFile(dir / "bad.fgs", settings, sliders, *map, messages);
        EXPECT_TRUE(result.complete) << c.what;
        EXPECT_TRUE(c.holds(settings)) << c.what;
        // After the read, invalidSettingsField has nothing left to report.
        EXPECT_EQ(invalidSettingsField(settings), "") << c.what;
    }

    // Sixteen gold mines on a 32 x 32 map.
    GeneratorSettings small;
    applyStartValues(small, writer);
    // Map size 3 allows at most 4 gold mines, so 16 is cut to 4 and the slider maximum agrees.
    small.mapSizeIndex = 3;
    small.goldMineCount = 16;
    ASSERT_TRUE(writeSettingsFile(dir / "bad.fgs", SaveKind::Settings, small, *map, messages));
    readBack(test::readBytes(dir / "bad.fgs"));
    EXPECT_EQ(settings.goldMineCount, 4);
    EXPECT_EQ(sliders.range(Slider::GoldMineCount).max, 4);
}

TEST_F(SettingsFileTest, FilesThatCannotBeOpenedOrCreated) {
    // A missing file is not opened, and a path inside a folder that does not exist cannot be
    // created; each shows its own exclamation message, in that order.
    SettingsReadResult result =
        readSettingsFile(dir / "missing.fgs", settings, sliders, *map, messages);
    EXPECT_FALSE(result.opened);
    std::filesystem::path target = dir / "no" / "such.fgs";
    EXPECT_FALSE(writeSettingsFile(target, SaveKind::Settings, settings, *map, messages));

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Unable to open " + (dir / "missing.fgs").string());
    EXPECT_EQ(messages.shown[0].caption, "Error");
    EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[1].text, "Unable to create settings " + target.string());
    EXPECT_EQ(messages.shown[1].caption, "Error");
    EXPECT_EQ(messages.shown[1].icon, pud::MessageIcon::Exclamation);
}

class SettingsCommandsTest : public SettingsFileTest {
protected:
    // Answers the open and save dialogs from openAnswer and saveAnswer and records each filter it
    // was asked with.
    test::ScriptedFiles files;
    // Built on the fixture's map, settings, sliders and messages, with the temporary folder as
    // start folder; declared after files so it is constructed after them.
    SettingsCommands commands{*map, settings, sliders, messages, files, dir.path()};

    // Checks the file has the full settings size and returns its signature text up to the first
    // zero, or empty when it is under 29 bytes.
    std::string signatureOf(const std::string& name) {
        auto bytes = test::readBytes(dir / name);
        EXPECT_EQ(bytes.size(), kSettingsFileSize) << name;
        if (bytes.size() < 29)
            return {};
        std::string text(bytes.begin() + 4, bytes.begin() + 29);
        return text.substr(0, text.find('\0'));
    }
};

TEST_F(SettingsCommandsTest, SaveAsChoosesTheKindByEnding) {
    const std::string saveFilter =
        "Forgemap Settings (*.fgs)|*.fgs|Forgemap Seed Settings (*.fgd)|*.fgd||";
    EXPECT_EQ(commands.statusText(), "Default");

    // An ending of .Fgs matches neither kind, so nothing is written and no settings file is
    // recorded.
    files.saveAnswer = dir / "mixed.Fgs";
    commands.saveSettingsAsCommand();
    EXPECT_FALSE(std::filesystem::exists(dir / "mixed.Fgs"));
    EXPECT_EQ(commands.settingsFileName(), "");

    files.saveAnswer = "UPPER.FGS"; // a relative answer lands in the start folder
    commands.saveSettingsAsCommand();
    EXPECT_EQ(signatureOf("UPPER.FGS"), kSettingsSignature);
    EXPECT_EQ(commands.statusText(), "Settings File: UPPER.FGS");
    EXPECT_EQ(commands.settingsFilePath(), dir / "UPPER.FGS");

    // A .fgd ending writes the seed signature and switches the save kind, but the recorded
    // settings file stays UPPER.FGS.
    files.saveAnswer = dir / "seed.fgd";
    commands.saveSettingsAsCommand();
    EXPECT_EQ(signatureOf("seed.fgd"), kSeedSignature);
    EXPECT_EQ(commands.saveKind(), SaveKind::Seed);
    EXPECT_EQ(commands.statusText(), "Settings File: UPPER.FGS");
    EXPECT_EQ(commands.settingsFileName(), "UPPER.FGS");

    // The kind sticks: saving the settings file now writes the seed signature.
    commands.saveSettingsCommand();
    EXPECT_EQ(signatureOf("UPPER.FGS"), kSeedSignature);

    // A .fgs ending switches the kind back.
    files.saveAnswer = dir / "back.fgs";
    commands.saveSettingsAsCommand();
    EXPECT_EQ(signatureOf("back.fgs"), kSettingsSignature);
    EXPECT_EQ(commands.saveKind(), SaveKind::Settings);
    // Four Save As calls asked four times with the same filter; the plain save between them did
    // not ask.
    EXPECT_EQ(files.asked, std::vector<std::string>(4, saveFilter));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsCommandsTest, SaveWithoutASettingsFileAsksForAName) {
    // A cancelled dialog saves nothing and keeps the status at Default.
    files.saveAnswer = std::nullopt;
    commands.saveSettingsCommand();
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(commands.statusText(), "Default");

    // With no settings file recorded, a plain save asks again and this time writes first.fgs.
    files.saveAnswer = dir / "first.fgs";
    commands.saveSettingsCommand();
    EXPECT_EQ(signatureOf("first.fgs"), kSettingsSignature);
    EXPECT_EQ(commands.settingsFileName(), "first.fgs");
}

TEST_F(SettingsCommandsTest, LoadRecordsTheFileEvenWhenItEndsEarly) {
    setEveryField();
    auto full = writtenFile();
    // A file cut at 100 bytes, which reads only partway.
    test::writeBytes(dir / "short.fgs",
                     std::vector<std::uint8_t>(full.begin(), full.begin() + 100));

    // Cancelled open: nothing is read and no file is recorded.
    files.openAnswer = std::nullopt;
    EXPECT_FALSE(commands.loadSettingsCommand().opened);
    EXPECT_EQ(commands.settingsFileName(), "");

    files.openAnswer = dir / "short.fgs";
    // The short file opens, reports the EOF message, and is still recorded as the settings file.
    SettingsReadResult result = commands.loadSettingsCommand();
    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.complete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "EOF Exception: Bytes=97");
    EXPECT_EQ(commands.statusText(), "Settings File: short.fgs");
    EXPECT_EQ(commands.settingsFilePath(), dir / "short.fgs");

    // A name that does not exist fails to open and leaves short.fgs recorded.
    files.openAnswer = dir / "gone.fgs";
    EXPECT_FALSE(commands.loadSettingsCommand().opened);
    EXPECT_EQ(commands.settingsFileName(), "short.fgs");
    EXPECT_EQ(files.asked, std::vector<std::string>(3, "Forgemap Settings (*.fgs)|*.fgs||"));
}

TEST_F(SettingsCommandsTest, SaveAsDefaultAsksFirst) {
    // Answering No writes no default.fgs, though the status already reads default.
    messages.answers = {pud::MessageAnswer::No};
    commands.saveSettingsAsDefaultCommand();
    EXPECT_FALSE(std::filesystem::exists(dir / "default.fgs"));
    EXPECT_EQ(commands.statusText(), "Settings File: default");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Overwrite current default settings?");
    EXPECT_EQ(messages.shown[0].caption, "Overwrite?");
    EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, pud::MessageButtons::YesNo);

    messages.answers = {pud::MessageAnswer::Yes};
    commands.saveSettingsAsDefaultCommand();
    EXPECT_EQ(signatureOf("default.fgs"), kSettingsSignature);
}

TEST_F(SettingsCommandsTest, DefaultSettingsAtStart) {
    // None anywhere: the start values stand, and only the status line says so.
    EXPECT_FALSE(commands.loadDefaultSettings().opened);
    EXPECT_EQ(commands.statusText(), "Settings File: none");
    EXPECT_TRUE(messages.shown.empty());

    // Writes default.fgs with 8 gold mines, then moves the slider to 2 so the load has something
    // to change.
    sliders.setPosition(settings, Slider::GoldMineCount, 8);
    writeSettingsFile(dir / "default.fgs", SaveKind::Settings, settings, *map, messages);
    sliders.setPosition(settings, Slider::GoldMineCount, 2);
    // A new commands object shows Default until loadDefaultSettings runs; the default is then
    // loaded but not recorded as the settings file.
    SettingsCommands atStart{*map, settings, sliders, messages, files, dir.path()};
    EXPECT_EQ(atStart.statusText(), "Default");
    EXPECT_TRUE(atStart.loadDefaultSettings().complete);
    EXPECT_EQ(atStart.statusText(), "Settings File: default");
    EXPECT_EQ(settings.goldMineCount, 8);
    EXPECT_EQ(atStart.settingsFileName(), "");
}

TEST_F(SettingsCommandsTest, CurrentSettingsSurviveASeedFile) {
    setEveryField();
    const auto mine = carriedFields(settings, *map);
    // saveCurrentSettings writes current.fgd with the settings signature, whatever its ending.
    ASSERT_TRUE(commands.saveCurrentSettings());
    EXPECT_EQ(signatureOf("current.fgd"), kSettingsSignature);

    // A seed settings file replaces them for one generation.
    GeneratorSettings other;
    // Another record with rock density 5 is saved as a seed file and read over the current
    // settings.
    SliderModel otherSliders;
    otherSliders.setPosition(other, Slider::RockDensity, 5);
    writeSettingsFile(dir / "s.fgd", SaveKind::Seed, other, *map, messages);
    EXPECT_TRUE(readSettingsFile(dir / "s.fgd", settings, sliders, *map, messages).seedFile);
    EXPECT_EQ(settings.rockDensity, 5);

    // restoreCurrentSettings brings back every carried field, lets the display options apply, and
    // sets the status to Default without a message.
    SettingsReadResult restored = commands.restoreCurrentSettings();
    EXPECT_TRUE(restored.appliesDisplayOptions());
    EXPECT_EQ(carriedFields(settings, *map), mine);
    EXPECT_EQ(settings.rockDensity, 1600);
    EXPECT_EQ(commands.statusText(), "Default");
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace forgemap
