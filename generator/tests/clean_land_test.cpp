// Cleaner land: small lakes filled, narrow land widened where it joins two wide pieces and
// taken away elsewhere, whole boundary tiles, symmetry kept, and nothing else touched.

#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/clean_land.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace forgemap::test {
namespace {

// As a walker finds the cell: no rock or forest corner, and at most one water corner or two
// opposite ones.
bool walked(std::uint16_t tile) {
    const auto corners = cornerTerrains(tile);
    int water = 0;
    for (int i = 0; i < 4; ++i) {
        if (corners[i] == Tile::Rock || corners[i] == Tile::Forest)
            return false;
        water |= corners[i] == Tile::Water ? 1 << i : 0;
    }
    return water == 0 || water == 1 || water == 2 || water == 4 || water == 8 || water == 6 ||
           water == 9;
}

bool anyWater(std::uint16_t tile) {
    const auto corners = cornerTerrains(tile);
    return std::find(corners.begin(), corners.end(), Tile::Water) != corners.end();
}

void paintBlock(GeneratorMap& map, int x0, int y0, int x1, int y1, TerrainPair pair) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            ASSERT_EQ(paintCell(map, x, y, pair), 0) << x << "," << y;
}

// Two islands on a 32 x 32 sea joined by a bridge one cell wide and five long, a spur one cell wide
// off the left island, an islet of one cell, a lake of two water cells and one of 25.
std::unique_ptr<GeneratorMap> islands() {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(32);
    fillBase(*map, Tile::Water);
    paintBlock(*map, 2, 2, 12, 28, kDirtOnWater);
    paintBlock(*map, 18, 2, 30, 28, kDirtOnWater);
    paintBlock(*map, 13, 15, 17, 15, kDirtOnWater); // the bridge
    paintBlock(*map, 13, 5, 15, 5, kDirtOnWater);   // the spur
    paintBlock(*map, 15, 26, 15, 26, kDirtOnWater); // the islet
    paintBlock(*map, 6, 8, 7, 8, kWaterOnDirt);     // the small lake
    paintBlock(*map, 22, 18, 26, 22, kWaterOnDirt); // the large lake
    // Grass over the left island round the small lake (the brush leaves its dirt shore),
    // so the lake is filled with grass.
    for (int y = 4; y <= 12; ++y)
        for (int x = 4; x <= 10; ++x)
            paintCell(*map, x, y, kGrassOnDirt);
    return map;
}

TEST(CleanLand, FillsSmallLakesWidensBridgesAndTakesSlivers) {
    auto map = islands();
    ASSERT_EQ(brokenCorner(*map), "");
    auto tile = [&](int x, int y) { return map->tiles[map->cellIndex(x, y)]; };
    // As drawn: the bridge, spur and islet are walked on, one cell wide.
    for (int x = 14; x <= 16; ++x) {
        ASSERT_TRUE(walked(tile(x, 15)));
        ASSERT_FALSE(walked(tile(x, 14)) || walked(tile(x, 16)));
    }
    ASSERT_TRUE(walked(tile(14, 5)) && walked(tile(15, 26)));
    const auto before = map->tiles;

    cleanLand(*map);

    EXPECT_EQ(brokenCorner(*map), "");
    // The small lake is grass like the land round it; no water is left near it.
    for (int y = 6; y <= 10; ++y)
        for (int x = 4; x <= 9; ++x)
            EXPECT_FALSE(anyWater(tile(x, y))) << x << "," << y;
    EXPECT_EQ(tile(6, 8), Tile::Grass);
    EXPECT_EQ(tile(7, 8), Tile::Grass);
    // The large lake stays as it was.
    for (int y = 17; y <= 23; ++y)
        for (int x = 21; x <= 27; ++x)
            EXPECT_EQ(tile(x, y), before[map->cellIndex(x, y)]) << x << "," << y;
    // The bridge is three cells wide all along.
    for (int x = 13; x <= 17; ++x)
        for (int y = 14; y <= 16; ++y)
            EXPECT_TRUE(walked(tile(x, y))) << x << "," << y;
    // The spur and the islet are sea again, and the island they left keeps its coast.
    // (Its first cell, beside the island, is one more cell of a wide coast.)
    for (int x = 14; x <= 15; ++x)
        EXPECT_FALSE(walked(tile(x, 5))) << x;
    EXPECT_EQ(tile(15, 26), Tile::Water);
    for (int y = 2; y <= 28; ++y)
        EXPECT_EQ(tile(12, y), before[map->cellIndex(12, y)]) << y;
    // Far from all of them nothing changed.
    for (auto [x, y] : {std::pair{2, 20}, {28, 4}, {0, 0}, {31, 31}, {17, 2}})
        EXPECT_EQ(tile(x, y), before[map->cellIndex(x, y)]) << x << "," << y;

    // A second run finds nothing left to do.
    const auto cleaned = map->tiles;
    cleanLand(*map);
    EXPECT_EQ(map->tiles, cleaned);
}

bool anyRock(std::uint16_t tile) {
    const auto corners = cornerTerrains(tile);
    return std::find(corners.begin(), corners.end(), Tile::Rock) != corners.end();
}

// Rock keeps its shape: a slot one cell wide cut into rock, and a gap one cell wide between
// two rocks in open ground, are closed with rock, never widened by breaking the rock.
TEST(CleanLand, ClosesNarrowGapsInRockWithRock) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1; // the second block, or the slot cut into the first
        bool slot;
    };
    for (const Case& c : {Case{"slot", 15, 12, 15, 20, true}, Case{"gap", 10, 24, 20, 28, false}}) {
        auto map = std::make_unique<GeneratorMap>();
        map->setMapSize(32);
        fillBase(*map, Tile::Dirt);
        paintBlock(*map, 10, 4, 20, 20, kRockOnDirt);
        paintBlock(*map, c.x0, c.y0, c.x1, c.y1, c.slot ? kDirtOnRock : kRockOnDirt);
        auto tile = [&](int x, int y) { return map->tiles[map->cellIndex(x, y)]; };
        auto rockCells = [&] {
            return std::count_if(map->tiles.begin(), map->tiles.begin() + map->cellCount(),
                                 anyRock);
        };
        // The gap between the blocks (row 22) or the slot (column 15) is walked on.
        const std::pair<int, int> open = c.slot ? std::pair{15, 14} : std::pair{15, 22};
        ASSERT_TRUE(walked(tile(open.first, open.second))) << c.what;
        const auto rockBefore = rockCells();
        cleanLand(*map);
        EXPECT_EQ(brokenCorner(*map), "") << c.what;
        EXPECT_FALSE(walked(tile(open.first, open.second))) << c.what;
        EXPECT_GE(rockCells(), rockBefore) << c.what;
        EXPECT_EQ(tile(2, 30), Tile::Dirt) << c.what;
    }
}

// Generated maps with the choice: exactly as symmetrical as without it for every kind, with
// classic and balanced placement, whole tiles, no error in the map check, and no lake under
// the floor left behind by the terrain's growth.
TEST(CleanLand, GeneratedMapsStaySymmetricAndPassTheCheck) {
    struct Case {
        SymmetryKind kind;
        int players;
        bool balanced;
    };
    const Case cases[] = {
        {SymmetryKind::MirrorX, 2, false},   {SymmetryKind::MirrorDiagonal, 2, true},
        {SymmetryKind::Turn, 4, false},      {SymmetryKind::Quadrant, 4, true},
        {SymmetryKind::Eightfold, 8, false}, {SymmetryKind::Eightfold, 8, true},
        {SymmetryKind::Standard, 2, true},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed : {2u, 9u}) {
            Generator g;
            g.settings.playerCountIndex = c.players - 2;
            g.settings.symmetric = c.kind == SymmetryKind::Standard ? 0 : 1;
            g.settings.symmetryKind = c.kind;
            g.settings.balanced = c.balanced;
            g.settings.dirtBase = seed % 2;
            g.settings.cleanLand = true;
            ASSERT_TRUE(g.generate(seed));
            const std::string what = std::string(symmetryKindName(c.kind)) + " " +
                                     std::to_string(c.players) + (c.balanced ? " balanced" : "") +
                                     " seed " + std::to_string(seed);
            EXPECT_EQ(brokenCorner(*g.map), "") << what;
            expectSymmetricAndClean(g, what);
        }
}

// Without the choice a map is made as before; with it the same seed gives other terrain.
TEST(CleanLand, OnlyWhenChosen) {
    Generator plain, cleaned;
    cleaned.settings.cleanLand = true;
    ASSERT_TRUE(plain.generate(5));
    ASSERT_TRUE(cleaned.generate(5));
    EXPECT_NE(writeScenario(*plain.map, plain.settings),
              writeScenario(*cleaned.map, cleaned.settings));

    // A map with nothing to clean keeps every tile.
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(32);
    fillBase(*map, Tile::Dirt);
    paintBlock(*map, 4, 4, 12, 12, kGrassOnDirt);
    paintBlock(*map, 6, 6, 9, 9, kForestOnGrass);
    paintBlock(*map, 18, 4, 27, 27, kWaterOnDirt);
    const auto before = map->tiles;
    cleanLand(*map);
    EXPECT_EQ(map->tiles, before);
}

} // namespace
} // namespace forgemap::test
