/*
 * Checks how presets are found and listed across a start folder, the folder beside the program and
 * prefix/share/forgemap, in that order of priority, and that a name cannot reach outside a presets
 * folder. It then reads the preset files the build placed beside the test binary through
 * readSettingsFile and generates maps from them. Each PresetFolders lays out its folders inside a
 * fresh temporary folder, and put writes one preset there.
 */
#include "generator/core/files/presets.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace forgemap {
namespace {

namespace fs = std::filesystem;

// FORGEMAP_BIN_DIR is supplied by the build; it names the folder that holds the built program and
// its shipped presets.
const fs::path kBinDir = FORGEMAP_BIN_DIR;

// A start folder apart from an installed program in prefix/bin, whose data is in
// prefix/share/forgemap.
struct PresetFolders {
    test::TempFolder dir;
    // These paths are built from dir, which works only because dir is declared, and so
    // initialised, before them.
    fs::path start = dir / "start";
    fs::path program = dir / "prefix" / "bin";
    fs::path installed = dir / "prefix" / "share" / "forgemap";

    // Only start and program are passed in, so presetFolders must work out the installed folder
    // from the program's prefix.
    std::vector<fs::path> folders() const { return presetFolders(start, program); }
    // A preset file in the "presets" folder of `base`; its text tells which one it is.
    void put(const fs::path& base, const std::string& name) {
        fs::create_directories(base / "presets");
        std::ofstream(base / "presets" / (name + ".fgs")) << base.string();
    }
};

TEST(Presets, FoundInTheStartFolderThenBesideTheProgramThenInstalled) {
    struct Case {
        const char* name;
        bool inStart, besideProgram, installed;
        const char* expected; // "start", "program", "installed" or "" for not found
    } cases[] = {
        {"only in the start folder", true, false, false, "start"},
        {"only beside the program", false, true, false, "program"},
        {"only installed", false, false, true, "installed"},
        {"the start folder first", true, true, true, "start"},
        {"beside the program before installed", false, true, true, "program"},
        {"nowhere", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresetFolders in;
        if (c.inStart)
            in.put(in.start, "hills");
        if (c.besideProgram)
            in.put(in.program, "hills");
        if (c.installed)
            in.put(in.installed, "hills");
        // "other" is written in every case, so the installed presets folder exists even in the
        // case where nothing is found.
        in.put(in.installed, "other");
        const std::map<std::string, fs::path> bases = {
            {"start", in.start}, {"program", in.program}, {"installed", in.installed}};
        std::optional<fs::path> found = findPreset("hills", in.folders());
        // An empty expected name stands for "not found".
        if (*c.expected == '\0') {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, bases.at(c.expected) / "presets" / "hills.fgs");
    }
}

TEST(Presets, NamesListEachPresetOnceSortedAndNothingElse) {
    PresetFolders in;
    in.put(in.start, "rivers");
    in.put(in.program, "land");
    in.put(in.installed, "land");
    in.put(in.installed, "classic");
    // A text file and a directory whose name ends in .fgs must both stay out of the list and out
    // of findPreset.
    std::ofstream(in.start / "presets" / "notes.txt") << "not a preset";
    fs::create_directories(in.program / "presets" / "folder.fgs");
    // land is in two folders but is listed once, and the names come out sorted.
    EXPECT_EQ(presetNames(in.folders()), (std::vector<std::string>{"classic", "land", "rivers"}));
    EXPECT_FALSE(findPreset("folder", in.folders()));
    EXPECT_FALSE(findPreset("notes", in.folders()));
}

TEST(Presets, ANameReachesNoOtherFolder) {
    PresetFolders in;
    in.put(in.start, "land");
    fs::create_directories(in.start / "presets" / "sub");
    std::ofstream(in.start / "presets" / "sub" / "deep.fgs") << "x";
    std::ofstream(in.start / "outside.fgs") << "x";
    // Each of these is refused even though sub/deep.fgs and outside.fgs really exist on disk.
    for (const char* name : {"sub/deep", "../outside", "", ".", "..", "/land"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(findPreset(name, in.folders()));
    }
    EXPECT_TRUE(findPreset("land", in.folders()));
}

// The shipped files, as the build made them beside the program.
struct ShippedPreset : test::Generator {
    void read(const std::string& name) {
        // settings, sliders, map and messages come from test::Generator.
        SettingsReadResult result = readSettingsFile(kBinDir / "presets" / (name + ".fgs"),
                                                     settings, sliders, *map, messages);
        // An ASSERT inside a void helper returns only from the helper, so a failed read still lets
        // the calling test go on.
        ASSERT_TRUE(result.complete);
    }
};

TEST(Presets, ShippedLandReadsBackToItsValues) {
    ShippedPreset s;
    s.read("land");
    const GeneratorSettings& got = s.settings;
    EXPECT_EQ(got.mapSizeIndex, 0);
    EXPECT_EQ(got.playerCountIndex, 0);
    EXPECT_EQ(got.dirtBase, 1);
    EXPECT_EQ(got.symmetric, 0);
    // Comparing as vectors prints all ten values when any one of them differs.
    EXPECT_EQ(
        (std::vector<int>{got.waterOrDirtQuantity, got.waterOrDirtDensity, got.grassQuantity,
                          got.grassDensity, got.forestQuantity, got.forestDensity, got.rockQuantity,
                          got.rockDensity, got.goldMineCount, got.oilPatchCount}),
        (std::vector<int>{4, 4500, 60, 600, 60, 800, 20, 300, 8, 6}));
    EXPECT_EQ(got.goldAmountStep, 40);
    EXPECT_EQ(got.oilAmountStep, 40);
    EXPECT_EQ(got.playerRace[1], 1);
}

// The build ships the islands and rivers presets beside land and classic, each reading back
// to the settings it was made from.
TEST(Presets, ShippedIslandsAndRiversAreListedAndReadBack) {
    // Exactly these four names must be in the build's presets folder, and nothing else.
    const std::vector<std::string> names = presetNames({kBinDir / "presets"});
    EXPECT_EQ(names, (std::vector<std::string>{"classic", "islands", "land", "rivers"}));
    // Each file is compared with the settings its generator function produces, on a subset of the
    // fields.
    for (const auto& [name, made] :
         {std::pair{"islands", islandsSettings()}, std::pair{"rivers", riversSettings()}}) {
        SCOPED_TRACE(name);
        ShippedPreset s;
        s.read(name);
        EXPECT_EQ(s.settings.dirtBase, made.dirtBase);
        EXPECT_EQ(
            (std::vector<int>{s.settings.waterOrDirtQuantity, s.settings.forestQuantity,
                              s.settings.forestDensity, s.settings.rockQuantity,
                              s.settings.goldMineCount, s.settings.oilPatchCount}),
            (std::vector<int>{made.waterOrDirtQuantity, made.forestQuantity, made.forestDensity,
                              made.rockQuantity, made.goldMineCount, made.oilPatchCount}));
    }
}

// Land share and forest share of the generated map; a cell counts as water or forest when
// three or four of its corners are.
std::pair<double, double> landAndForest(const GeneratorMap& map) {
    int land = 0, forest = 0;
    for (std::size_t cell = 0; cell < map.cellCount(); ++cell) {
        const auto corners = test::cornerTerrains(map.tiles[cell]);
        // A cell with two water corners counts as land; one with three or four does not.
        land += std::count(corners.begin(), corners.end(), Tile::Water) < 3;
        forest += std::count(corners.begin(), corners.end(), Tile::Forest) >= 3;
    }
    // Both counts become shares of every cell in the map.
    const double cells = static_cast<double>(map.cellCount());
    return {land / cells, forest / cells};
}

TEST(Presets, ShippedLandGivesLandRichForestedMaps) {
    ShippedPreset s;
    s.read("land");
    // The preset is read once, and the same settings are used to generate a map for each of the
    // five seeds.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(s.generate(seed));
        const auto [land, forest] = landAndForest(*s.map);
        EXPECT_GE(land, 0.85);
        EXPECT_GE(forest, 0.20);
        EXPECT_LE(forest, 0.40);
    }
}

} // namespace
} // namespace forgemap
