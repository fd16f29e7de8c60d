// The window's read-outs of the map: the check's summary after Generate, what the last
// generation could not place, and the cell under the pointer.

#include "common/map_check/map_survey.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/report/cell_readout.h"
#include "generator/core/report/map_summary.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

namespace forgemap::test {
namespace {

constexpr std::uint8_t kNeutral = 15;

// Two players on open grass: player 1 beside a gold mine, player 2 far from it, one oil
// patch at sea nowhere near (the check counts it all the same).
struct TwoStarts {
    GeneratorMap map;
    GeneratorSettings settings;
    TwoStarts() {
        settings.playerCountIndex = 0;
        fillBase(map, Tile::Grass);
        add({10, 10, 0x5E, 0, 0});
        add({100, 100, 0x5F, 1, 0});
        add({14, 10, 0x5C, kNeutral, 40});
        add({60, 60, 0x5D, kNeutral, 20});
    }
    void add(pud::UnitRecord unit) { map.units[map.unitCount++] = unit; }
};

TEST(MapSummary, FiguresOfAKnownMap) {
    TwoStarts fixture;
    const MapSummary summary = summariseMap(fixture.map, fixture.settings, "Untitled");
    // Only the first start has gold; for two starts that is the largest spread there is.
    EXPECT_EQ(summary.line,
              "2 of 2 starts, 1 mines, 1 oil; gold within 20 steps: 1 of 2 starts; spread 2.00");
    ASSERT_EQ(summary.fairnessTable.size(), 5u);
    EXPECT_EQ(summary.fairnessTable.front(), "Untitled: fairness");
    EXPECT_EQ(summary.fairnessTable.back(), "  spread 2.00");

    // A start that is missing is counted against the players asked for.
    fixture.settings.playerCountIndex = 2;
    EXPECT_EQ(summariseMap(fixture.map, fixture.settings, "x").line.substr(0, 15),
              "2 of 4 starts, ");
}

TEST(MapSummary, AgreesWithTheSurveyOnGeneratedMaps) {
    for (std::uint32_t seed : {3u, 77u, 2024u}) {
        Generator g;
        g.settings.playerCountIndex = 2;
        g.settings.symmetric = seed % 2;
        ASSERT_TRUE(g.generate(seed));
        const MapSummary summary = summariseMap(*g.map, g.settings, "Untitled");
        const pud::MapSurveyRow row =
            pud::surveyMap(writeScenario(*g.map, g.settings), g.settings.playerCount());
        EXPECT_EQ(summary.starts, row.starts) << seed;
        EXPECT_EQ(summary.players, 4) << seed;
        EXPECT_EQ(summary.goldMines, row.goldMines) << seed;
        EXPECT_EQ(summary.startsGold20, row.startsGold20) << seed;
        EXPECT_DOUBLE_EQ(summary.spread, row.spread) << seed;
        int oil = 0;
        for (std::size_t i = 0; i < g.map->unitCount; ++i)
            oil += g.map->units[i].type == 0x5D;
        EXPECT_EQ(summary.oilPatches, oil) << seed;
    }
}

TEST(MapSummary, PlacementShortfall) {
    struct Case {
        int skippedMines;
        int playersPlaced;
        const char* text;
    };
    const Case cases[] = {
        {0, 8, ""},
        {2, 8, "Placed only 14 of 16 gold mines"},
        {0, 3, "Placed only 3 of 8 players"},
        {16, 0, "Placed only 0 of 16 gold mines and 0 of 8 players"},
    };
    for (const Case& c : cases) {
        GeneratorSettings settings;
        settings.playerCountIndex = 6;
        settings.goldMineCount = 16;
        GeneratorState state;
        state.goldMinesSkipped = c.skippedMines;
        state.playersPlaced = c.playersPlaced;
        EXPECT_EQ(placementShortfall(settings, state), c.text);
    }
}

TEST(CellReadout, TileAndTheUnitOnTop) {
    TwoStarts fixture;
    GeneratorMap& map = fixture.map;
    EXPECT_EQ(cellReadout(map, 30, 40), "Cell 30, 40: open land (tile 0x0050)");
    // The mine covers 3 x 3 cells from its upper-left one; a start 2 x 2, as the picture
    // draws them.
    EXPECT_EQ(cellReadout(map, 16, 12), "Cell 16, 12: open land (tile 0x0050); Gold Mine, neutral");
    EXPECT_EQ(cellReadout(map, 17, 12), "Cell 17, 12: open land (tile 0x0050)");
    EXPECT_EQ(cellReadout(map, 102, 101), "Cell 102, 101: open land (tile 0x0050)");
    EXPECT_EQ(cellReadout(map, 101, 101),
              "Cell 101, 101: open land (tile 0x0050); Orc Start, player 2 (Blue)");
    map.tiles[map.cellIndex(5, 6)] = Tile::Water;
    EXPECT_EQ(cellReadout(map, 5, 6), "Cell 5, 6: water (tile 0x0010)");
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {128, 5}, {5, 128}})
        EXPECT_EQ(cellReadout(map, x, y), "");
    // A smaller map ends at its own size.
    map.mapSize = 64;
    EXPECT_EQ(cellReadout(map, 64, 0), "");
}

} // namespace
} // namespace forgemap::test
