/*
 * Tests MapOperations, the hand-editing commands: painting with mirroring, growing terrain,
 * filling the base, placing units by hand and terrain cosmetics. Editing builds on
 * test::Generator, adding a reference to the workspace's operations and at(), which reads one
 * tile. Generation runs first through the fixture's generate or driver, and the commands then
 * change that map. The checks read tiles, units, seeds and messages directly.
 */
#include "generator/core/commands/map_operations.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

namespace forgemap {
namespace {

struct Editing : test::Generator {
    MapOperations& operations = workspace.operations;
    // Reads the tile of cell (x, y) through the map's own cell indexing.
    std::uint16_t at(int x, int y) const { return map->tiles[map->cellIndex(x, y)]; }
};

// The 127 - x mirrors assume a 128-cell map. With the default two players a symmetric map mirrors
// through the centre, so (10, 20) is copied to (117, 107) and the quarter turn (107, 10) stays
// grass.
TEST(MapOperations, PaintingMirrorsOnSymmetricMaps) {
    Editing e;
    e.settings.symmetric = 1;
    e.operations.fillBaseCommand(Tile::Grass);
    e.operations.paintAt(10, 20, brushPair(6)); // Forest On Grass
    EXPECT_EQ(e.at(10, 20), Tile::Forest);
    EXPECT_EQ(e.at(127 - 10, 127 - 20), Tile::Forest);
    EXPECT_EQ(e.at(127 - 20, 10), Tile::Grass) << "two players: one mirror point";

    // Index 2 gives four mirror points: each cell is also painted at its two quarter turns and its
    // half turn.
    e.settings.playerCountIndex = 2;
    // A stroke paints a plus: the centre cell and its four neighbours, all of which are checked
    // with their mirrors.
    e.operations.paintStroke(40, 50, true, brushPair(6));
    for (auto [x, y] : {std::pair{40, 50}, {41, 50}, {39, 50}, {40, 51}, {40, 49}}) {
        EXPECT_EQ(e.at(x, y), Tile::Forest);
        EXPECT_EQ(e.at(127 - y, x), Tile::Forest);
        EXPECT_EQ(e.at(y, 127 - x), Tile::Forest);
        EXPECT_EQ(e.at(127 - x, 127 - y), Tile::Forest);
    }
    e.operations.paintStroke(0, 60, false, brushPair(6));
    EXPECT_EQ(e.at(1, 60) >> 8, 0x07) << "at the edge only the centre is painted";
}

TEST(MapOperations, TerrainCommandsKeepTheSeedsOfTheMapTheyStartedFrom) {
    Editing e;
    std::int64_t now = 500;
    // A clock that returns 500, 501 and so on, so each seed drawn from it differs from the last.
    e.state.clock = [&now] { return now++; };
    e.driver.generateMap();
    e.driver.generateMap();
    const auto generated = e.map->tiles;
    const std::uint32_t seed = e.state.currentSeed;

    // Each grow command draws a new seed, but regenerateLastMap goes back to the seed of the last
    // generated map and rebuilds exactly its tiles, undoing both grows.
    e.operations.growTerrainCommand(brushPair(7)); // Rock On Dirt
    const std::uint32_t afterFirst = e.state.currentSeed;
    e.operations.growTerrainCommand(brushPair(7));
    EXPECT_NE(afterFirst, seed);
    EXPECT_NE(e.state.currentSeed, afterFirst) << "each command draws a new seed";
    EXPECT_NE(e.map->tiles, generated);

    e.driver.regenerateLastMap();
    EXPECT_EQ(e.state.currentSeed, seed);
    EXPECT_EQ(e.map->tiles, generated) << "back to the map before the terrain commands";
}

// Two maps built from seed 5 match until a slider moves. Raising RockQuantity on one makes its
// grow differ, so the grow reads the slider as it stands.
TEST(MapOperations, TerrainCommandsAndRegenerateTakeTheCurrentSliders) {
    Editing e;
    ASSERT_TRUE(e.generate(5));
    Editing moved;
    ASSERT_TRUE(moved.generate(5));
    const SliderModel& sliders = moved.currentSliders();
    e.currentSliders();
    sliders.setPosition(moved.settings, Slider::RockQuantity,
                        sliders.range(Slider::RockQuantity).max);
    e.operations.growTerrainCommand(brushPair(7));
    moved.operations.growTerrainCommand(brushPair(7));
    EXPECT_NE(moved.map->tiles, e.map->tiles) << "grown with the slider as it stands";

    // RockQuantity is put back to e's value and GrassDensity alone is moved, so a difference after
    // regenerating can only come from that slider.
    sliders.setPosition(moved.settings, Slider::GrassDensity,
                        sliders.range(Slider::GrassDensity).min);
    sliders.setPosition(moved.settings, Slider::RockQuantity, e.settings.rockQuantity);
    e.driver.regenerateLastMap();
    moved.driver.regenerateLastMap();
    EXPECT_NE(moved.map->tiles, e.map->tiles) << "regenerated with the slider as it stands";
}

TEST(MapOperations, BlankBaseAndHandPlacements) {
    Editing e;
    ASSERT_TRUE(e.generate(8));
    ASSERT_GT(e.map->unitCount, 0);
    // Filling the base removes every unit, sets every cell to the fill tile and makes undo
    // available.
    e.operations.fillBaseCommand(Tile::Water);
    EXPECT_EQ(e.map->unitCount, 0);
    EXPECT_TRUE(e.map->undoAvailable);
    for (std::size_t i = 0; i < e.map->cellCount(); ++i)
        ASSERT_EQ(e.map->tiles[i], Tile::Water);

    e.state.terrainEditMode = true;
    // A hand-placed oil patch at (10, 10) is stored at x 11. A gold mine at (127, 127) is stored
    // at x 124, that is 128 - 4.
    EXPECT_EQ(e.operations.placeOilPatchAt(10, 10), HandPlacement::Placed);
    EXPECT_EQ(e.map->units[0].x, 11) << "oil anchors are odd";
    EXPECT_EQ(e.operations.placeGoldMineAt(-1, 5), HandPlacement::OutsideMap);
    // A start on water is refused without a message. Once one start is placed, another gives
    // StartExists and exactly one error message.
    EXPECT_EQ(e.operations.placeStartAt(60, 60), HandPlacement::Refused) << "water";

    e.operations.fillBaseCommand(Tile::Grass);
    EXPECT_EQ(e.operations.placeGoldMineAt(127, 127), HandPlacement::Placed);
    EXPECT_EQ(e.map->units[0].x, 124) << "clamped to s - 4";
    EXPECT_EQ(e.operations.placeStartAt(30, 60), HandPlacement::Placed);
    EXPECT_TRUE(e.messages.shown.empty());
    EXPECT_EQ(e.operations.placeStartAt(90, 60), HandPlacement::StartExists);
    ASSERT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.messages.shown[0].text, "You can't plot any more start positions right now.");
    EXPECT_EQ(e.messages.shown[0].caption, "Start Position Placement Error");
}

TEST(MapOperations, TerrainCosmetics) {
    Editing e;
    e.settings.crittersLevel = 2;
    ASSERT_TRUE(e.generate(31));
    auto count = [&] {
        int critters = 0;
        for (std::size_t i = 0; i < e.map->unitCount; ++i)
            critters += e.map->units[i].type == 0x39;
        return critters;
    };
    const int first = count();
    ASSERT_GT(first, 0);
    // A second critter pass adds to the count rather than replacing the first batch.
    EXPECT_TRUE(e.operations.generateCritters());
    EXPECT_GT(count(), first) << "a second batch; the earlier critters stay";

    e.settings.spotterCritters = 1;
    // With spotter critters on, every critter's owner is 0 or 1.
    EXPECT_TRUE(e.operations.applySpotterCritters());
    for (std::size_t i = 0; i < e.map->unitCount; ++i) {
        if (e.map->units[i].type == 0x39) {
            ASSERT_LT(e.map->units[i].owner, 2) << "dealt to the two human players";
        }
    }

    const auto before = e.map->tiles;
    EXPECT_TRUE(e.operations.applyFillerTiles());
    EXPECT_NE(e.map->tiles, before) << "a new roll of variants";

    // In terrain edit mode, filler tiles are refused with an error message and return false.
    e.state.terrainEditMode = true;
    EXPECT_FALSE(e.operations.applyFillerTiles());
    ASSERT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.messages.shown[0].text,
              "Terrain Cosmetics not available while in Terrain Edit mode");
    EXPECT_EQ(e.messages.shown[0].caption, "Error");
}

} // namespace
} // namespace forgemap
