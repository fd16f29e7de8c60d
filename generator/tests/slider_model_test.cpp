/*
 * Tests the slider model, which holds each generator slider's allowed range and writes clamped
 * positions into the matching GeneratorSettings field. followMapProperties resets the ranges from
 * mapSizeIndex and clamps stored values down to them. setPosition clamps against the ranges last
 * set, not against the current size. updateBaseLabel picks the base group's title from dirtBase.
 * applyStartValues restores the window's start values and ranges, and invalidSettingsField names
 * an out-of-range field of a settings value, or none for one it accepts.
 */
#include "generator/core/model/slider_model.h"

#include <gtest/gtest.h>

#include <string>

namespace forgemap {
namespace {

// Each row is one map size index with its expected upper bounds. The three quantity, three density
// and two count sliders share one bound per row, while the water-or-dirt pair has its own density
// bound and a lower bound of 0 instead of 1. Counts fall by 4 per step (16, 12, 8, 4) and
// densities by 625 (2500 down to 625).
TEST(SliderModelTest, RangesFollowTheMapSize) {
    struct Case {
        int mapSizeIndex;
        int quantityMax;
        int baseDensityMax;
        int densityMax;
        int countMax;
    };
    const Case cases[] = {
        {0, 150, 15000, 2500, 16},
        {1, 83, 10000, 1875, 12},
        {2, 75, 6000, 1250, 8},
        {3, 38, 3000, 625, 4},
    };
    SliderModel sliders;
    GeneratorSettings settings;
    for (const Case& c : cases) {
        settings.mapSizeIndex = c.mapSizeIndex;
        sliders.followMapProperties(settings);
        // The row's size index is streamed into each failure message, so a mismatch shows which
        // row broke.
        auto expect = [&](Slider slider, int min, int max) {
            EXPECT_EQ(sliders.range(slider).min, min) << c.mapSizeIndex;
            EXPECT_EQ(sliders.range(slider).max, max) << c.mapSizeIndex;
        };
        expect(Slider::WaterOrDirtQuantity, 0, c.quantityMax);
        expect(Slider::WaterOrDirtDensity, 0, c.baseDensityMax);
        for (Slider s : {Slider::GrassQuantity, Slider::ForestQuantity, Slider::RockQuantity})
            expect(s, 1, c.quantityMax);
        for (Slider s : {Slider::GrassDensity, Slider::ForestDensity, Slider::RockDensity})
            expect(s, 1, c.densityMax);
        expect(Slider::GoldMineCount, 1, c.countMax);
        expect(Slider::OilPatchCount, 1, c.countMax);
    }

    // A size no radio button gives leaves the ranges alone.
    settings.mapSizeIndex = 7;
    // The last row set index 3, so after index 7 the gold-mine bound is still that row's 4.
    sliders.followMapProperties(settings);
    EXPECT_EQ(sliders.range(Slider::GoldMineCount).max, 4);
}

// A fresh model already accepts 10 mines and a density of 12000, which fit the size-0 bounds of 16
// and 15000.
TEST(SliderModelTest, SmallerMapClampsAndLargerMapDoesNotRestore) {
    SliderModel sliders;
    GeneratorSettings settings;
    sliders.setPosition(settings, Slider::GoldMineCount, 10);
    sliders.setPosition(settings, Slider::WaterOrDirtDensity, 12000);

    // Shrinking to index 3 clamps the stored values to that row's maxima: 10 mines become 4 and
    // 12000 becomes 3000.
    settings.mapSizeIndex = 3;
    sliders.followMapProperties(settings);
    EXPECT_EQ(settings.goldMineCount, 4);
    EXPECT_EQ(settings.waterOrDirtDensity, 3000);

    // Growing back to index 0 widens the ranges but leaves the clamped values, so the values from
    // before the clamp are not brought back.
    settings.mapSizeIndex = 0;
    sliders.followMapProperties(settings);
    EXPECT_EQ(settings.goldMineCount, 4);
    EXPECT_EQ(settings.waterOrDirtDensity, 3000);

    // A size no radio button gives leaves the values as they are.
    settings.goldMineCount = 99;
    // The 99 is written straight into the field, bypassing setPosition, and with index 7
    // followMapProperties neither resets ranges nor clamps it.
    settings.mapSizeIndex = 7;
    sliders.followMapProperties(settings);
    EXPECT_EQ(settings.goldMineCount, 99);
}

TEST(SliderModelTest, PositionsStayInTheirRanges) {
    // The values live in the settings, each slider's in its own field.
    SliderModel sliders;
    GeneratorSettings settings;
    // With a fresh model the ranges match size 0: rock quantity 0 rises to the minimum 1, 17 oil
    // patches fall to 16, a water quantity of -3 rises to 0 and grass density 9999 falls to 2500,
    // while 7 mines fit.
    sliders.setPosition(settings, Slider::RockQuantity, 0);
    sliders.setPosition(settings, Slider::OilPatchCount, 17);
    sliders.setPosition(settings, Slider::WaterOrDirtQuantity, -3);
    sliders.setPosition(settings, Slider::GrassDensity, 9999);
    sliders.setPosition(settings, Slider::GoldMineCount, 7);
    EXPECT_EQ(settings.rockQuantity, 1);
    EXPECT_EQ(settings.oilPatchCount, 16);
    EXPECT_EQ(settings.waterOrDirtQuantity, 0);
    EXPECT_EQ(settings.grassDensity, 2500);
    EXPECT_EQ(settings.goldMineCount, 7);
    // sliderValue reads back the same field that setPosition wrote.
    EXPECT_EQ(sliderValue(settings, Slider::GoldMineCount), 7);
    // A fresh settings value holds 0 here, below the forest slider's minimum of 1, and moving the
    // other sliders neither touches nor clamps it.
    EXPECT_EQ(settings.forestQuantity, 0) << "a slider not moved keeps its field";

    // A slider keeps the range it shows, not the one of a size chosen since.
    settings.mapSizeIndex = 3;
    // mapSizeIndex changed without a call to followMapProperties, so the bound is still 16 and 12
    // is kept although index 3 would allow only 4.
    sliders.setPosition(settings, Slider::GoldMineCount, 12);
    EXPECT_EQ(settings.goldMineCount, 12);
}

TEST(SliderModelTest, BaseGroupNamesTheKindThatIsNotTheBase) {
    SliderModel sliders;
    // Before any call to updateBaseLabel the title is Dirt.
    EXPECT_EQ(sliders.baseGroupTitle(), "Dirt");
    GeneratorSettings settings;
    // Only dirtBase 1 gives Water; both 0 and 2 give Dirt, even though 2 is a value
    // invalidSettingsField rejects.
    const std::pair<int, std::string> cases[] = {{1, "Water"}, {0, "Dirt"}, {2, "Dirt"}};
    for (const auto& [dirtBase, title] : cases) {
        settings.dirtBase = dirtBase;
        sliders.updateBaseLabel(settings);
        EXPECT_EQ(sliders.baseGroupTitle(), title) << dirtBase;
    }
}

TEST(SliderModelTest, StartValues) {
    // Every field set here differs from its start value, so the checks below show which fields
    // applyStartValues resets and which it leaves.
    GeneratorSettings settings;
    settings.mapSizeIndex = 3;
    settings.playerCountIndex = 6;
    settings.terrainTypeIndex = Era::Swampland;
    settings.fillerTilesLevel = 0;
    settings.crittersLevel = 4;
    settings.keepNormalCritters = 1;
    settings.largeMiniMap = 1;
    settings.playerRace.fill(1);
    settings.playerController.fill(3);
    settings.playerAi.fill(9);
    settings.legacySlotA = 5;
    settings.legacySlotB = 6;
    settings.dirtBase = 1;
    settings.symmetric = 1;
    settings.goldAmountStep = 40;
    settings.showSplash = 1;
    settings.description = "kept";
    SliderModel sliders;
    // Narrowing the ranges to index 3 and moving every slider to 3 makes both the reset of the
    // ranges and the reset of the positions visible.
    sliders.followMapProperties(settings);
    for (int i = 0; i < kSliderCount; ++i)
        sliders.setPosition(settings, static_cast<Slider>(i), 3);

    applyStartValues(settings, sliders);

    EXPECT_EQ(settings.mapSizeIndex, 0);
    EXPECT_EQ(settings.playerCountIndex, 0);
    EXPECT_EQ(settings.terrainTypeIndex, Era::Forest);
    EXPECT_EQ(settings.fillerTilesLevel, 3);
    EXPECT_EQ(settings.crittersLevel, 0);
    EXPECT_EQ(settings.keepNormalCritters, 0);
    EXPECT_EQ(settings.largeMiniMap, 0);
    for (int p = 0; p < kMaxPlayers; ++p) {
        EXPECT_EQ(settings.playerRace[p], 0);
        EXPECT_EQ(settings.playerController[p], 0);
        EXPECT_EQ(settings.playerAi[p], 0);
    }
    EXPECT_EQ(settings.legacySlotA, 0);
    EXPECT_EQ(settings.legacySlotB, 0);
    // The ranges follow the size index reset to 0, where the gold-mine bound is 16.
    EXPECT_EQ(sliders.range(Slider::GoldMineCount).max, 16);
    for (int i = 0; i < kSliderCount; ++i) {
        auto slider = static_cast<Slider>(i);
        // The first two slider indices start at 0 and all others at 1; the named checks below tie
        // this to the water quantity, grass quantity and oil patch fields.
        int expected = i < 2 ? 0 : 1;
        EXPECT_EQ(sliderValue(settings, slider), expected) << i;
    }
    EXPECT_EQ(settings.waterOrDirtQuantity, 0);
    EXPECT_EQ(settings.grassQuantity, 1);
    EXPECT_EQ(settings.oilPatchCount, 1);

    // Steps that are not the window's own leave these to the dialogs and the files.
    EXPECT_EQ(settings.dirtBase, 1);
    EXPECT_EQ(settings.symmetric, 1);
    EXPECT_EQ(settings.goldAmountStep, 40);
    EXPECT_EQ(settings.showSplash, 1);
    EXPECT_EQ(settings.description, "kept");
}

TEST(SliderModelTest, InvalidSettingsFieldNamesTheFirstBadField) {
    GeneratorSettings valid;
    SliderModel sliders;
    // The start values are the baseline every case changes; ASSERT stops the test if that baseline
    // is itself flagged, since no case could then be told apart.
    applyStartValues(valid, sliders);
    ASSERT_EQ(invalidSettingsField(valid), "");

    struct Case {
        const char* what;
        void (*change)(GeneratorSettings&);
        std::string field;
    };
    // Where one exists, a rejected value sits next to its accepted neighbour: amount steps pass
    // from 1 to 255, controllers up to 3, and descriptions up to 32 characters. Cases with no
    // field name are changes that must still pass.
    const Case cases[] = {
        {"size -1", [](GeneratorSettings& s) { s.mapSizeIndex = -1; }, "mapSizeIndex"},
        {"size 4", [](GeneratorSettings& s) { s.mapSizeIndex = 4; }, "mapSizeIndex"},
        {"9 players", [](GeneratorSettings& s) { s.playerCountIndex = 7; }, "playerCountIndex"},
        {"era 4", [](GeneratorSettings& s) { s.terrainTypeIndex = 4; }, "terrainTypeIndex"},
        {"dirt base 2", [](GeneratorSettings& s) { s.dirtBase = 2; }, "dirtBase"},
        {"step 0", [](GeneratorSettings& s) { s.goldAmountStep = 0; }, "goldAmountStep"},
        {"step 256", [](GeneratorSettings& s) { s.oilAmountStep = 256; }, "oilAmountStep"},
        {"step 255", [](GeneratorSettings& s) { s.goldAmountStep = 255; }, ""},
        {"filler 5", [](GeneratorSettings& s) { s.fillerTilesLevel = 5; }, "fillerTilesLevel"},
        {"critters -1", [](GeneratorSettings& s) { s.crittersLevel = -1; }, "crittersLevel"},
        {"ai list 3", [](GeneratorSettings& s) { s.aiListKind = 3; }, "aiListKind"},
        {"splash 2", [](GeneratorSettings& s) { s.showSplash = 2; }, "showSplash"},
        {"race", [](GeneratorSettings& s) { s.playerRace[3] = 2; }, "playerRace[3]"},
        {"controller", [](GeneratorSettings& s) { s.playerController[7] = 4; },
         "playerController[7]"},
        {"controller 3", [](GeneratorSettings& s) { s.playerController[7] = 3; }, ""},
        {"no grass", [](GeneratorSettings& s) { s.grassQuantity = 0; }, "grassQuantity"},
        {"no water", [](GeneratorSettings& s) { s.waterOrDirtQuantity = 0; }, ""},
        {"density", [](GeneratorSettings& s) { s.waterOrDirtDensity = 15001; },
         "waterOrDirtDensity"},
        {"16 mines on 128", [](GeneratorSettings& s) { s.goldMineCount = 16; }, ""},
        {"5 mines on 32",
         [](GeneratorSettings& s) {
             // Size 3 caps mines at 4, so 5 fails, though 16 passes at the baseline size 0.
             s.mapSizeIndex = 3;
             s.goldMineCount = 5;
         },
         "goldMineCount"},
        {"83 of 96",
         [](GeneratorSettings& s) {
             // Size 1 caps quantities at 83, so 84 fails.
             s.mapSizeIndex = 1;
             s.rockQuantity = 84;
         },
         "rockQuantity"},
        {"long description", [](GeneratorSettings& s) { s.description = std::string(33, 'x'); },
         "description"},
        {"32 characters", [](GeneratorSettings& s) { s.description = std::string(32, 'x'); }, ""},
        {"symmetric 3 players",
         [](GeneratorSettings& s) {
             // The player count index is the number of players minus 2, so index 1 is three
             // players; symmetry rejects it, as it rejects index 5.
             s.symmetric = 1;
             s.playerCountIndex = 1;
         },
         "symmetric"},
        {"symmetric 7 players",
         [](GeneratorSettings& s) {
             s.symmetric = 1;
             s.playerCountIndex = 5;
         },
         "symmetric"},
        {"symmetric 4 players, adjacent",
         [](GeneratorSettings& s) {
             s.symmetric = 1;
             // Four players on a symmetric map pass with the adjacent start order.
             s.playerCountIndex = 2;
             s.startOrder = StartOrder::Adjacent;
         },
         ""},
        {"distributed, not symmetric",
         [](GeneratorSettings& s) { s.startOrder = StartOrder::Distributed; }, "startOrder"},
        {"start order 3",
         [](GeneratorSettings& s) {
             // Start order 3 is rejected even with symmetry on.
             s.symmetric = 1;
             s.startOrder = 3;
         },
         "startOrder"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the baseline, so only its own change can be
        // reported.
        GeneratorSettings settings = valid;
        c.change(settings);
        EXPECT_EQ(invalidSettingsField(settings), c.field) << c.what;
    }
}

} // namespace
} // namespace forgemap
