// Deep water only far from shore, dark ground only over its plain kind, and a tiling whose
// neighbours agree on every corner.

#include "common/map_check/check_report.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/looks.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/passes/terrain_growth.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace forgemap::test {
namespace {

bool hasDeepCorner(std::uint16_t tile) {
    // Plain family 0 tiles also count when their kind itself equals kDeepWaterTile.
    const auto corners = cornerTerrains(tile);
    return std::find(corners.begin(), corners.end(), kDeepWaterTile) != corners.end();
}

bool hasDarkCorner(std::uint16_t tile) {
    const auto corners = cornerTerrains(tile);
    return std::find_if(corners.begin(), corners.end(), [](std::uint16_t c) {
               return c == kDarkDirtTile || c == kDarkGrassTile;
           }) != corners.end();
}

// Only family 0 of kind 1 or 2 and the kDeepShallowFamily count as water, so shore blends such as
// the water-dirt family 2 count as land.
bool isWater(std::uint16_t tile) {
    const unsigned family = tile >> 8, kind = (tile >> 4) & 0xF;
    return (family == 0 && (kind == 1 || kind == 2)) || family == kDeepShallowFamily;
}

// Steps (in eight directions) from (x, y) to the nearest tile that is not water; `far`
// when there is none that close.
int stepsToShore(const GeneratorMap& map, int x, int y, int far) {
    const int s = map.mapSize;
    // Rings grow outward from r = 0, which tests the cell itself, so a land cell returns 0.
    // Distance is measured in squares, counting diagonal steps as one. Cells off the map are
    // skipped, so the map edge never counts as shore.
    for (int r = 0; r < far; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < s && ny < s &&
                    !isWater(map.tiles[map.cellIndex(nx, ny)]))
                    return r;
            }
    return far;
}

TEST(DeepWater, KeepsTwoCellsOfShallowWaterAlongEveryShore) {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(32);
    // An all-water map, with land added through paintCell so that the coastlines come out as brush
    // tiles.
    fillBase(*map, Tile::Water);
    // An island, a one-cell islet and a diagonal pair of islets, drawn by the brush.
    for (int y = 10; y < 14; ++y)
        for (int x = 8; x < 12; ++x)
            ASSERT_EQ(paintCell(*map, x, y, kDirtOnWater), 0);
    for (const auto& [x, y] : {std::pair{24, 6}, {20, 24}, {21, 25}})
        ASSERT_EQ(paintCell(*map, x, y, kDirtOnWater), 0);
    // The brush alone leaves every corner consistent, so a later broken corner can only come from
    // addDeepWater.
    ASSERT_EQ(brokenCorner(*map), "");
    addDeepWater(*map);

    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint16_t tile = map->tiles[map->cellIndex(x, y)];
            const int steps = stepsToShore(*map, x, y, 5);
            // Cells within 2 steps of land must have no deep corner, and cells 4 or more steps
            // away must be fully deep. Cells exactly 3 steps away may be either.
            if (steps <= 2) {
                EXPECT_FALSE(hasDeepCorner(tile)) << x << "," << y;
            } else if (steps >= 4) {
                // The map's edge is no shore: open water there is deep too.
                EXPECT_EQ(tile, kDeepWaterTile) << x << "," << y;
            }
        }
    // Corner (0,0) lies far from every island and against the edge, so it must be fully deep.
    EXPECT_EQ(map->tiles[map->cellIndex(0, 0)], kDeepWaterTile);
    // Three cells west of the island's coast: deep in the corners away from it only.
    EXPECT_EQ(map->tiles[map->cellIndex(4, 11)], 0x0140); // deep NW + SW, mask 5
    // Deep water placement must also keep all corners consistent.
    EXPECT_EQ(brokenCorner(*map), "");
}

TEST(DeepWater, WaterWithoutRoomStaysShallow) {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(32);
    // A dirt map with a 5 × 5 lake spanning cells 4 to 8.
    fillBase(*map, Tile::Dirt);
    // A lake 5 cells across has one cell 3 steps from shore: too little for a deep tile.
    for (int y = 4; y < 9; ++y)
        for (int x = 4; x < 9; ++x)
            map->tiles[map->cellIndex(x, y)] = Tile::Water;
    const auto before = map->tiles;
    addDeepWater(*map);
    // The whole tile array must be unchanged, not only the lake.
    EXPECT_EQ(map->tiles, before);
}

// One generation setup. symmetric is the settings flag as an int, and dirtBase is passed straight
// to settings.
struct Case {
    int players;
    int symmetric;
    SymmetryKind kind;
    int dirtBase;
};

TEST(Looks, GeneratedMapsAreWholeAndPassTheCheck) {
    // Six setups with three seeds each make 18 maps.
    const Case cases[] = {
        {2, 0, SymmetryKind::Standard, 0},  {4, 0, SymmetryKind::Standard, 1},
        {2, 1, SymmetryKind::MirrorX, 0},   {4, 1, SymmetryKind::Quadrant, 0},
        {8, 1, SymmetryKind::Eightfold, 0}, {2, 1, SymmetryKind::MirrorDiagonal, 1},
    };
    int mapsWithDeepWater = 0, mapsWithDarkGrass = 0, mapsWithDarkDirt = 0;
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            Generator g;
            g.settings.mapSizeIndex = 0;
            g.settings.playerCountIndex = c.players - 2;
            g.settings.symmetric = c.symmetric;
            g.settings.symmetryKind = c.kind;
            g.settings.dirtBase = c.dirtBase;
            // Seeds 1, 2 and 3 give terrain type indices 1, 2 and 3.
            g.settings.terrainTypeIndex = static_cast<int>(seed % 4);
            g.settings.deepWater = true;
            g.settings.darkGround = true;
            ASSERT_TRUE(g.generate(seed));
            const std::string where = std::to_string(c.players) + " players, kind " +
                                      std::to_string(static_cast<int>(c.kind)) + ", seed " +
                                      std::to_string(seed);
            const GeneratorMap& map = *g.map;
            const int s = map.mapSize;
            bool deep = false, darkGrass = false, darkDirt = false;
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) {
                    const std::size_t i = map.cellIndex(x, y);
                    const std::uint16_t tile = map.tiles[i];
                    // The plain kind is read from the NW corner. Dark grass or grass there expects
                    // movement 0x0001, and otherwise 0x0011. Both expect region 0x4000.
                    if (hasDarkCorner(tile)) {
                        // Dark ground is walked on as the plain kind.
                        const bool grass = cornerTerrains(tile)[0] == kDarkGrassTile ||
                                           cornerTerrains(tile)[0] == Tile::Grass;
                        (grass ? darkGrass : darkDirt) = true;
                        EXPECT_EQ(map.movement[i], grass ? 0x0001 : 0x0011)
                            << where << " at " << x << "," << y;
                        EXPECT_EQ(map.regions[i], 0x4000) << where;
                    }
                    if (!hasDeepCorner(tile))
                        continue;
                    deep = true;
                    // Passing far as 3 returns 3 exactly when no land lies within 2 steps, so this
                    // fails for any deep corner that near a shore.
                    EXPECT_GE(stepsToShore(map, x, y, 3), 3) << where << " at " << x << "," << y;
                    EXPECT_EQ(map.movement[i], 0x0040) << where;
                    EXPECT_EQ(map.regions[i], 0x0000) << where;
                }
            // Each bool adds 0 or 1, so these totals count maps out of 18.
            mapsWithDeepWater += deep;
            mapsWithDarkGrass += darkGrass;
            mapsWithDarkDirt += darkDirt;
            EXPECT_EQ(brokenCorner(map), "") << where;
            // Deep water follows the symmetry: each cell's image holds the moved tile.
            const MapSymmetry symmetry = g.settings.symmetry();
            // The check runs only when the settings give some symmetry; for Standard maps, any()
            // ends the loop at once.
            for (int y = 0; y < s && symmetry.any(); ++y)
                for (int x = 0; x < s; ++x) {
                    MapPoint images[8];
                    const int count = symmetry.images(x, y, s - 1, images);
                    // Masking with 0xFFF0 drops variant bits, so only the tile's family and kind
                    // must match its images. Only deep or dark tiles are compared.
                    const std::uint16_t tile = map.tiles[map.cellIndex(x, y)] & 0xFFF0;
                    const bool looks = hasDeepCorner(tile) || hasDarkCorner(tile);
                    // Images from index 1 onward must hold the tile as moved by the matching
                    // symmetry map.
                    for (int k = 1; k < count && looks; ++k)
                        EXPECT_EQ(map.tiles[map.cellIndex(images[k].x, images[k].y)] & 0xFFF0,
                                  tileImage(tile, symmetry.map(k)))
                            << where << " at " << x << "," << y;
                }
            const pud::CheckResult result = pud::checkMap(writeScenario(map, g.settings));
            for (const pud::Finding& finding : result.findings)
                if (finding.code != pud::code::kMissingStart) {
                    EXPECT_NE(finding.severity, pud::Severity::Error)
                        << pud::findingLine(where, finding);
                }
        }
    // Of the 18 maps, at least 12 must show deep water, 15 dark grass and 6 dark dirt, so the
    // feature cannot silently stop appearing.
    EXPECT_GE(mapsWithDeepWater, 12);
    EXPECT_GE(mapsWithDarkGrass, 15);
    EXPECT_GE(mapsWithDarkDirt, 6);
}

} // namespace
} // namespace forgemap::test
