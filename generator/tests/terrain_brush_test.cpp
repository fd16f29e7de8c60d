/*
 * Tests the terrain brush on blank square maps. paintCell marks a cell and the boundary tiles of
 * its eight neighbours, clamps coordinates to the map, refuses next to foreign tiles and can be
 * undone by its reverse pair. cleanPinches closes one-corner gaps that growth leaves. Each test
 * builds its own map through blankMap and reads cells through at, so no state passes between
 * tests. The tests expect paintCell to return 0 where it paints and 2 where it refuses.
 */
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/passes/terrain_growth.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgemap {
namespace {

// Sets the size before the fill so the base reaches the whole size x size grid; the default 32
// makes 31 the last column and row that the edge checks read.
std::unique_ptr<GeneratorMap> blankMap(std::uint16_t code, std::uint16_t size = 32) {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(size);
    fillBase(*map, code);
    return map;
}

// Returns the raw 16-bit code, so the checks compare exact boundary tiles rather than terrain
// families.
std::uint16_t at(const GeneratorMap& map, int x, int y) {
    return map.tiles[map.cellIndex(x, y)];
}

TEST(TerrainBrush, PaintsTheCellAndTheCornersItShares) {
    auto map = blankMap(Tile::Grass);
    EXPECT_EQ(paintCell(*map, 5, 5, kForestOnGrass), 0);
    // Forest in the centre; each neighbour gets forest in the corners it shares with it.
    const std::uint16_t expected[3][3] = {{0x0770, 0x07B0, 0x0730} /* NW: SE; N: SW+SE; NE: SW */,
                                          {0x0790, 0x0070, 0x0740},
                                          {0x0710, 0x0720, 0x0700}};
    // The table is indexed [dy + 1][dx + 1]: dx = 1, dy = 0 reads expected[1][2], the east
    // neighbour 0x0740. dx,dy is streamed so a failure names the neighbour.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(at(*map, 5 + dx, 5 + dy), expected[dy + 1][dx + 1]) << dx << "," << dy;
    // Two cells east stays plain grass, so the brush reaches no further than the eight neighbours.
    EXPECT_EQ(at(*map, 7, 5), Tile::Grass);
}

TEST(TerrainBrush, CornerOfTheMapTouchesOnlyCellsInside) {
    auto map = blankMap(Tile::Grass);
    // With no west or north neighbours, the three cells inside get the same codes as the first
    // test's table: (1,0) matches its east entry, (0,1) its south entry and (1,1) its south-east
    // entry.
    EXPECT_EQ(paintCell(*map, 0, 0, kForestOnGrass), 0);
    EXPECT_EQ(at(*map, 0, 0), Tile::Forest);
    EXPECT_EQ(at(*map, 1, 0), 0x0740);
    EXPECT_EQ(at(*map, 0, 1), 0x0720);
    EXPECT_EQ(at(*map, 1, 1), 0x0700);
    EXPECT_EQ(at(*map, 31, 31), Tile::Grass) << "nothing wraps round";
    EXPECT_EQ(at(*map, 31, 0), Tile::Grass);

    // Coordinates are clamped as 16-bit unsigned values: -1 lands on the far edge.
    auto other = blankMap(Tile::Grass);
    // -1 becomes 65535 and 40 is past 31, so on this 32-cell map both clamp to 31.
    EXPECT_EQ(paintCell(*other, -1, 40, kForestOnGrass), 0);
    EXPECT_EQ(at(*other, 31, 31), Tile::Forest);
}

// Both foreign tiles sit diagonally next to (5,5). A return of 2 must come with no write at all,
// which the copy taken before the call checks in every case.
TEST(TerrainBrush, RefusesNextToForeignTilesAndChangesNothing) {
    struct Case {
        const char* name;
        std::uint16_t foreign;
    };
    const Case cases[] = {{"water", Tile::Water},
                          {"a variant", 0x0721},
                          {"another family", 0x0520},
                          {"pattern 14", 0x07E0},
                          {"a wall", 0x0815}};
    for (const Case& c : cases) {
        auto map = blankMap(Tile::Grass);
        map->tiles[map->cellIndex(6, 6)] = c.foreign;
        map->tiles[map->cellIndex(4, 4)] = c.foreign;
        auto before = map->tiles;
        EXPECT_EQ(paintCell(*map, 5, 5, kForestOnGrass), 2) << c.name;
        EXPECT_EQ(map->tiles, before) << c.name;
    }
}

TEST(TerrainBrush, PaintingTwiceEqualsPaintingOnce) {
    auto once = blankMap(Tile::Dirt);
    auto twice = blankMap(Tile::Dirt);
    // Both maps get their first stroke from this loop, so only the extra stroke on twice differs.
    for (auto* map : {once.get(), twice.get()})
        paintCell(*map, 10, 10, kRockOnDirt);
    paintCell(*twice, 10, 10, kRockOnDirt);
    EXPECT_EQ(once->tiles, twice->tiles);

    // Both directions of a pair build the same boundary tiles.
    auto there = blankMap(Tile::Water);
    paintCell(*there, 3, 3, kDirtOnWater);
    EXPECT_EQ(at(*there, 4, 3), 0x0290) << "water keeps NE and SE";
    paintCell(*there, 3, 3, kWaterOnDirt);
    EXPECT_EQ(at(*there, 3, 3), Tile::Water);
    EXPECT_EQ(at(*there, 4, 3), Tile::Water) << "painting back restores the plain terrain";
}

TEST(TerrainBrush, CleanPinchesClosesOneCornerGaps) {
    // Rule 1: T then R; rule 2: T, M, R. Both are painted over with the new terrain.
    for (int gap : {1, 2}) {
        auto map = blankMap(Tile::Grass);
        // The corner masks are 7, 11 and 3 (15 less one or two bits). The three checks below pin
        // their tiles, so a change in that table fails here before it confuses the pinch checks.
        const std::uint16_t t = tileForCorners(kForestOnGrass, 15 - 8);
        const std::uint16_t r = tileForCorners(kForestOnGrass, 15 - 4);
        const std::uint16_t m = tileForCorners(kForestOnGrass, 15 - 12);
        EXPECT_EQ(t, 0x0760);
        EXPECT_EQ(r, 0x07A0);
        EXPECT_EQ(m, 0x0720);
        // Forest above a row of T (M) R, as growth leaves it.
        for (int x = 3; x <= 4 + gap; ++x)
            map->tiles[map->cellIndex(x, 4)] = Tile::Forest;
        map->tiles[map->cellIndex(4, 5)] = t;
        if (gap == 2)
            map->tiles[map->cellIndex(5, 5)] = m;
        // With gap 1, R sits at x = 5 under forest at x 3..5. With gap 2, R sits at x = 6 and M at
        // x = 5, under forest at x 3..6.
        map->tiles[map->cellIndex(4 + gap, 5)] = r;
        cleanPinches(*map, kForestOnGrass);
        EXPECT_EQ(at(*map, 4, 5), Tile::Forest) << gap;
        EXPECT_EQ(at(*map, 4 + gap, 5), Tile::Forest) << gap;
    }
}

} // namespace
} // namespace forgemap
