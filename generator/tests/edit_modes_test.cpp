/*
 * Tests EditModes on a workspace that has just generated a map. Entering Terrain Edit mode removes
 * the units and tile variants and disables Hold Pattern, and leaving it restores both. The edit
 * modes are refused, with messages, unless the map is 128 x 128. Choosing another map size turns
 * the mode off, and choosing the 128 size again restores it.
 */
#include "generator/core/commands/edit_modes.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

namespace forgemap {
namespace {

// Shortcut to the workspace's EditModes, so calls made through it and calls made through workspace
// act on one state.
struct Modes : test::Generator {
    EditModes& modes = workspace.editModes;
};

TEST(EditModes, TerrainEditModeTakesUnitsAndVariantsAndHoldsNoPattern) {
    Modes m;
    ASSERT_TRUE(m.generate(7));
    ASSERT_GT(m.map->unitCount, 0);
    // Hold Pattern is switched on before entering so the test can see it disabled and then
    // restored.
    m.modes.setHoldPattern(true);

    EXPECT_TRUE(m.workspace.setTerrainEditMode(true));
    EXPECT_EQ(m.map->unitCount, 0);
    auto plain = m.map->tiles;
    // Stripping a map that is already stripped must change nothing, which is how the test checks
    // that no variants are left.
    stripTileVariants(*m.map);
    EXPECT_EQ(m.map->tiles, plain) << "no variants left";
    EXPECT_FALSE(m.state.holdPattern);
    EXPECT_FALSE(m.modes.holdPatternEnabled());
    EXPECT_TRUE(m.workspace.mapUnsaved()) << "the mode changed the map";
    m.modes.setHoldPattern(true);
    EXPECT_FALSE(m.state.holdPattern) << "the box is disabled";
    EXPECT_FALSE(m.modes.setTerrainEditMode(true)) << "already on";

    EXPECT_TRUE(m.modes.setTerrainEditMode(false));
    EXPECT_TRUE(m.state.holdPattern) << "Hold Pattern comes back as it was";
    EXPECT_TRUE(m.modes.holdPatternEnabled());
    EXPECT_NE(m.map->tiles, plain) << "variants laid anew";
    EXPECT_TRUE(m.messages.shown.empty());
}

TEST(EditModes, EditingOnlyOn128) {
    Modes m;
    // Index 2 gives a 64 x 64 map, as GenerateFromSeedUsesTheSeedFileThenRestores shows, so
    // editing must be refused.
    m.settings.mapSizeIndex = 2;
    ASSERT_TRUE(m.generate(7));
    // Drops the messages from generation so that only the two refusals are counted.
    m.messages.shown.clear();
    EXPECT_FALSE(m.modes.setTerrainEditMode(true));
    EXPECT_FALSE(m.state.terrainEditMode);
    EXPECT_FALSE(m.modes.rightClickAllowed());
    ASSERT_EQ(m.messages.shown.size(), 2u);
    EXPECT_EQ(m.messages.shown[0].text, "Terrain Editing is available only for 128 x 128 maps");
    EXPECT_EQ(m.messages.shown[0].caption, "Invalid Selection");
    EXPECT_EQ(m.messages.shown[1].text,
              "Map editing capabilities are only\navailable with the 128 X 128 map size.");
    EXPECT_EQ(m.messages.shown[1].caption, "Error");
}

TEST(EditModes, AnotherMapSizeTurnsTheModeOffUntilTheSizeComesBack) {
    Modes m;
    ASSERT_TRUE(m.generate(7));
    ASSERT_TRUE(m.modes.setTerrainEditMode(true));
    EXPECT_FALSE(m.modes.terrainCosmeticsAllowed());
    ASSERT_EQ(m.messages.shown.size(), 1u);
    EXPECT_EQ(m.messages.shown[0].text,
              "Terrain Cosmetics not available while in Terrain Edit mode");

    m.settings.mapSizeIndex = 1;
    m.modes.mapSizeChosen();
    EXPECT_FALSE(m.state.terrainEditMode);
    EXPECT_FALSE(m.modes.terrainEditModeEnabled());
    // Passing through a second non-128 size must not overwrite the remembered mode.
    m.settings.mapSizeIndex = 3;
    m.modes.mapSizeChosen();
    m.settings.mapSizeIndex = 0;
    m.modes.mapSizeChosen();
    EXPECT_TRUE(m.state.terrainEditMode) << "back as it was before the first other size";
    EXPECT_TRUE(m.modes.terrainEditModeEnabled());
    EXPECT_TRUE(m.modes.rightClickAllowed());
}

} // namespace
} // namespace forgemap
