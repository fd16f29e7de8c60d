// ComputeStatistics: start mines, terrain shares, lumber, dominant kind, unit counts.

#include "browser/core/pud_info.h"
#include "pud_builder.h"

#include <gtest/gtest.h>

namespace mapvista::test {
namespace {

// In these maps a mine's value field is multiplied by 2500: 10 gives 25,000 and 20 gives 50,000.
constexpr std::uint8_t kMine = 0x5C;
constexpr std::uint8_t kStart = 0x5E;

// The distance is squared: an offset of n puts the start n tiles from the mine's centre at (41,
// 41), so d = n * n. It counts while d is below 100.
TEST(StartMines, NearestMineWithinTenTiles) {
    // The mine's centre is (mx + 1, my + 1); the start is `offset` tiles to its right.
    struct Case {
        int offset;
        std::uint8_t controller;
        std::uint32_t startMax, otherMax;
    } cases[] = {
        {9, 5, 25000, 0},  // d = 81
        {10, 5, 0, 25000}, // d = 100
        {0, 5, 25000, 0},
        {5, 4, 0, 25000}, // computers have no start mines
    };
    for (const auto& c : cases) {
        CPudInfo info = PudBuilder()
                            .owners({c.controller, 3, 3, 3, 3, 3, 3, 3})
                            .unit(40, 40, kMine, 15, 10)
                            .unit(static_cast<std::uint16_t>(41 + c.offset), 41, kStart, 0, 1)
                            .load();
        EXPECT_EQ(info.startMineMax, c.startMax) << c.offset;
        EXPECT_EQ(info.otherMineMax, c.otherMax) << c.offset;
    }
}

// Both mine centres, (11, 11) and (19, 11), are 4 tiles from the start at (15, 11), so d = 16 for
// each. The later mine, valued 20, is taken as the start mine (50,000), and the earlier one
// becomes the other mine (25,000).
TEST(StartMines, TieGoesToTheMineLaterInTheFile) {
    CPudInfo info = PudBuilder()
                        .owners({5, 3, 3, 3, 3, 3, 3, 3})
                        .unit(10, 10, kMine, 15, 10) // 4 tiles left of the start
                        .unit(18, 10, kMine, 15, 20) // 4 tiles right of it
                        .unit(15, 11, kStart, 0, 1)
                        .load();
    EXPECT_EQ(info.startMineMin, 50000u);
    EXPECT_EQ(info.startMineMax, 50000u);
    EXPECT_EQ(info.otherMineMin, 25000u);
}

// Player 1 is a person with no start location, so distances are measured from (0, 0). The mine at
// (0, 0) has its centre at (1, 1), so d = 1 + 1 = 2, and its value 2 gives the 5,000 start mine.
// The far mine's 1 gives 2,500.
TEST(StartMines, PlayerWithoutStartCountsFromTheCorner) {
    CPudInfo info = PudBuilder()
                        .owners({5, 3, 3, 3, 3, 3, 3, 3})
                        .unit(60, 60, kMine, 15, 1)
                        .unit(0, 0, kMine, 15, 2) // centre (1, 1): d = 2 from (0, 0)
                        .load();
    EXPECT_EQ(info.startMineMax, 5000u);
    EXPECT_EQ(info.otherMineMax, 2500u);
}

TEST(StartMines, RangesAndEmptyAmounts) {
    // Each start sits on its mine's centre, so each person's start mine is the mine next to it.
    // The minimum and maximum are taken over the two persons.
    auto twoPersons = [](std::uint16_t first, std::uint16_t second) {
        return PudBuilder()
            .owners({5, 5, 3, 3, 3, 3, 3, 3})
            .unit(10, 10, kMine, 15, first)
            .unit(11, 11, kStart, 0, 1)
            .unit(50, 50, kMine, 15, second)
            .unit(51, 51, kStart, 1, 1)
            .load();
    };
    CPudInfo same = twoPersons(20, 20);
    EXPECT_EQ(same.startMineMin, 50000u);
    EXPECT_EQ(same.startMineMax, 50000u);
    CPudInfo range = twoPersons(20, 10);
    EXPECT_EQ(range.startMineMin, 25000u);
    EXPECT_EQ(range.startMineMax, 50000u);
    CPudInfo empty = twoPersons(0, 0);
    EXPECT_EQ(empty.startMineMin, 0u);
    EXPECT_EQ(empty.startMineMax, 0u);

    // A lone large mine elsewhere is its own minimum.
    CPudInfo lone = PudBuilder().unit(1, 1, kMine, 15, 800).load();
    EXPECT_EQ(lone.otherMineMin, 2000000u);
    EXPECT_EQ(lone.otherMineMax, 2000000u);
}

// The tiles form a one-row grid. The four expected shares and the expected dominant kind are
// checked per case.
struct TerrainCase {
    const char* what;
    std::vector<std::uint16_t> tiles;
    std::uint16_t open, forest, water, mountains, dominant;
    std::uint16_t laterWidth = 0; // a second "DIM " of laterWidth x 1 after the grid
};

// The cells past the old grid in the "larger" case count as open land. With 8 cells, 1 forest and
// 1 water give 12.5 each, rounded to 13, and 2 rock give 25. Open land is what is left: 100 - 51 =
// 49.
TEST(Terrain, PercentagesAndDominantKind) {
    const TerrainCase cases[] = {
        {"all water", filled(16, 0x0010), 0, 0, 100, 0, 1},
        {"water edges count as water, not as dominant",
         {0x0200, 0x0200, 0x0200, 0x0050},
         25,
         0,
         75,
         0,
         0},
        {"open ties water", {0x0050, 0x0015, 0x0070, 0x0080}, 25, 25, 25, 25, 0},
        {"water ties forest", {0x0010, 0x0070, 0x0010, 0x0070, 0x0050}, 20, 40, 40, 0, 1},
        {"forest ties rock", {0x0070, 0x0080, 0x0700, 0x0400}, 0, 50, 0, 50, 2},
        {"rock wins", {0x0080, 0x0080, 0x0030, 0x0030}, 50, 0, 0, 50, 3},
        {"unclassed tiles only", {0x0000, 0x0030, 0x0500, 0x0900}, 100, 0, 0, 0, 0},
        // 37.5 + 37.5 + 25 rounds to 101: open land stays at 0.
        {"rounding past 100", {0x70, 0x70, 0x70, 0x10, 0x10, 0x10, 0x80, 0x80}, 0, 38, 38, 25, 1},
        // The grid keeps the first size; only the cells the later one covers are counted.
        {"smaller size after the grid", {0x70, 0x10, 0x80, 0x80}, 0, 50, 50, 0, 1, 2},
        {"one cell after the grid", {0x70, 0x70, 0x80, 0x80}, 0, 100, 0, 0, 2, 1},
        {"larger size after the grid", {0x70, 0x10, 0x80, 0x80}, 49, 13, 13, 25, 3, 8},
    };
    for (const auto& c : cases) {
        // The grid is size x 1, so the tile count is also its width.
        auto side = static_cast<std::uint16_t>(c.tiles.size());
        PudBuilder pud;
        pud.dim(side, 1).tiles(c.tiles);
        if (c.laterWidth)
            pud.dim(c.laterWidth, 1);
        CPudInfo info = pud.load();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(info.openLandPercent, c.open);
        EXPECT_EQ(info.forestPercent, c.forest);
        EXPECT_EQ(info.waterPercent, c.water);
        EXPECT_EQ(info.mountainsPercent, c.mountains);
        EXPECT_EQ(info.dominantKind, c.dominant);
    }
    // A map without a grid reports all open land.
    CPudInfo none = PudBuilder().load();
    EXPECT_EQ(none.openLandPercent, 100);
    EXPECT_EQ(none.waterPercent, 0);
}

// Each expected amount is the figure in the row's comment rounded to whole hundreds: 8.9 gives
// 900, 5.95 gives 600, 6.93 gives 700. Going by those comments, ten edge tiles count as 5 and one
// as 0.
TEST(Terrain, LumberEstimate) {
    struct Case {
        std::size_t forest, edges;
        std::uint32_t lumber;
    } cases[] = {
        {0, 0, 0},    {10, 0, 900}, // 0.89 x 10 = 8.9
        {0, 10, 600},               // 1.19 x 5 = 5.95
        {6, 3, 700},                // (0.6667 - 0.2) x -0.3 + 1.13 = 0.99; x 7 = 6.93
        {0, 1, 0},                  // 1.19 x 0
    };
    for (const auto& c : cases) {
        std::vector<std::uint16_t> tiles = filled(c.forest, 0x0070);
        tiles.insert(tiles.end(), c.edges, 0x0712);
        // The one open cell means even the all-zero case has a grid of one cell.
        tiles.push_back(0x0050);
        CPudInfo info =
            PudBuilder().dim(static_cast<std::uint16_t>(tiles.size()), 1).tiles(tiles).load();
        EXPECT_EQ(info.lumberEstimate, c.lumber) << c.forest << " + " << c.edges;
    }
}

// Both '/' and '\' count as separators, and whichever comes last wins.
TEST(Statistics, FileNameIsCutAtTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/maps/one.pud", "one.pud"}, {"C:\\maps\\two.pud", "two.pud"}, {"a\\b/c.pud", "c.pud"},
        {"plain.pud", "plain.pud"},   {"/root.pud", "root.pud"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(PudBuilder().load(path).fileName, name);
}

// 0x68 is the last type that is counted. 0x69 appears in the unit list but in no count, which is
// why player 1's list has four entries while its counts cover three units.
TEST(Statistics, UnitCountsPerPlayerAndType) {
    CPudInfo info = PudBuilder()
                        .unit(1, 1, 0x00, 0, 1)
                        .unit(2, 1, 0x00, 0, 1)
                        .unit(3, 1, 0x68, 0, 1)
                        .unit(4, 1, 0x69, 0, 1) // beyond the table: listed, not counted
                        .unit(5, 1, 0x02, 7, 1)
                        .load();
    EXPECT_EQ(info.unitCounts[0][0x00], 2);
    EXPECT_EQ(info.unitCounts[0][0x68], 1);
    EXPECT_EQ(info.unitCounts[7][0x02], 1);
    EXPECT_EQ(info.units[0].size(), 4u);
}

} // namespace
} // namespace mapvista::test
