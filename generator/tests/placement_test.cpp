/*
 * Exercises the placement pass and the passes beside it: single gold mines, oil patches and starts
 * placed on a Board's map, the mirrored groups a symmetric setting makes and the order their
 * copies are appended in, how applyStartOrder deals mirrored starts to owners, what the whole-map
 * placement reports it could not place, the unit-table ceiling, critters and their dealing to
 * humans, and movement and region derivation. Every test builds its own Board, so no map is shared
 * between tests. The tests treat a return of 0 as placed and any other value as refused, and they
 * read results back from map->units in append order.
 */
#include "generator/core/passes/critters.h"
#include "generator/core/passes/movement_regions.h"
#include "generator/core/passes/placement.h"
#include "generator/core/passes/terrain_brush.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace forgemap {
namespace {

// A test map of one base tile plus the settings that placement reads. The map sits behind a
// unique_ptr, so a Board can be moved but not copied.
struct Board {
    std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;

    // The amount steps fix the amounts that the records below must carry: 40 for gold and 12 for
    // oil.
    explicit Board(std::uint16_t base, std::uint16_t size = 64) {
        map->setMapSize(size);
        fillBase(*map, base);
        settings.goldAmountStep = 40;
        settings.oilAmountStep = 12;
    }
    // Returns a reference so a test can overwrite a single cell directly, without going through
    // the brush.
    std::uint16_t& tile(int x, int y) { return map->tiles[map->cellIndex(x, y)]; }
    // Each call builds a new Placement over the same map, so a later Placement sees every unit an
    // earlier one appended; the near-rule test depends on this.
    Placement placement(bool editMode = false) { return Placement(*map, settings, editMode); }
};

TEST(Placement, GoldMineClearsItsGround) {
    Board grass(Tile::Dirt);
    EXPECT_EQ(grass.placement().placeGoldMine(10, 10), 0);
    // The mine lands at the requested cell with neutral owner 15 and amount 40, taken from
    // goldAmountStep.
    EXPECT_EQ(grass.map->units[0], (pud::UnitRecord{10, 10, 0x5C, 15, 40}));
    // The ground under the mine is checked one cell in from its corner, where it must have turned
    // to grass.
    EXPECT_EQ(grass.tile(11, 11), Tile::Grass);

    // In rock the mine goes one cell right and down, on grass in a 5 x 5 dirt clearing.
    Board rock(Tile::Dirt);
    // Paints a 15 x 15 block of rock, columns and rows 5 through 19, so the requested point and
    // everything around it is rock.
    for (int y = 5; y < 20; ++y)
        for (int x = 5; x < 20; ++x)
            paintCell(*rock.map, x, y, kRockOnDirt);
    EXPECT_EQ(rock.placement().placeGoldMine(10, 10), 0);
    EXPECT_EQ(rock.map->units[0].x, 11);
    EXPECT_EQ(rock.map->units[0].y, 11);
    EXPECT_EQ(rock.tile(12, 12), Tile::Grass);
    EXPECT_EQ(rock.tile(10, 10), 0x0560) << "dirt with grass in its SE corner";
    EXPECT_EQ(rock.tile(9, 9), 0x0460) << "rock with dirt in its SE corner";

    // Water cannot take a mine.
    Board water(Tile::Water);
    // A refusal must also leave the unit table empty, which the next line checks.
    EXPECT_NE(water.placement().placeGoldMine(10, 10), 0);
    EXPECT_EQ(water.map->unitCount, 0);
}

TEST(Placement, AxisNearRule) {
    Board b(Tile::Dirt);
    ASSERT_EQ(b.placement().placeGoldMine(20, 20), 0);
    // This second Placement sees the mine at 20,20 placed through the first one.
    Placement p = b.placement();
    // The near check is not a distance: a point two columns away with rows 30 apart is near, while
    // a point in the same column 20 rows away is not.
    EXPECT_TRUE(p.nearGoldMine(22, 50)) << "two columns away, whatever the rows";
    EXPECT_FALSE(p.nearGoldMine(20, 40)) << "same column, far rows";
    EXPECT_FALSE(p.nearGoldMine(25, 30));
    EXPECT_TRUE(p.nearGoldMine(20, 20));
    Placement edit = b.placement(true);
    EXPECT_FALSE(edit.nearGoldMine(22, 50)) << "edit mode: only the same point";
    EXPECT_TRUE(edit.nearGoldMine(20, 20));
}

TEST(Placement, OilNeedsOpenWater) {
    Board b(Tile::Water);
    // The variant sits one cell down and right of the anchor 11,11, inside the area the patch
    // tests, so the patch is refused; at 21,21 the area is plain water.
    b.tile(12, 12) = 0x0011;
    EXPECT_NE(b.placement().placeOilPatch(11, 11), 0) << "a water variant is not open water";
    EXPECT_EQ(b.placement().placeOilPatch(21, 21), 0);
    // Oil records carry neutral owner 15 and amount 12 from oilAmountStep.
    EXPECT_EQ(b.map->units[0], (pud::UnitRecord{21, 21, 0x5D, 15, 12}));
}

TEST(Placement, StartNeedsPlainGroundAndCarriesItsWorker) {
    Board b(Tile::Grass);
    b.settings.playerRace[3] = 1;
    b.tile(40, 40) = 0x0720;
    EXPECT_NE(b.placement().placeStartPosition(40, 40, 3), 0) << "not on a boundary";
    // A start appends two records at the same cell: a start marker and then a worker, both owned
    // by player 3.
    EXPECT_EQ(b.placement().placeStartPosition(30, 30, 3), 0);
    EXPECT_EQ(b.map->units[0], (pud::UnitRecord{30, 30, 0x5F, 3, 1}));
    EXPECT_EQ(b.map->units[1], (pud::UnitRecord{30, 30, 0x03, 3, 1}));
    // 35,50 is 20 rows from the start at 30,30, yet it is refused on its columns alone, just as
    // the mine's near rule works.
    EXPECT_NE(b.placement().placeStartPosition(35, 50, 4), 0) << "5 columns from a start";
}

TEST(Placement, GroupsAreMirroredAndShunTheDiagonal) {
    Board b(Tile::Grass);
    b.settings.symmetric = 1;
    b.settings.playerCountIndex = 2; // four players
    EXPECT_NE(b.placement().placeStartGroup(20, 20, 0), 0) << "on the diagonal";
    // The first image of 30,29 is (63 - 29, 30) = (34, 30), four columns and one row away, so the
    // group is refused.
    EXPECT_NE(b.placement().placeStartGroup(30, 29, 0), 0) << "too near its own image";
    ASSERT_EQ(b.placement().placeStartGroup(10, 20, 0), 0);
    // 63 is the last index on the default 64-cell map.
    const int far = 63;
    // The four quarter-turn images of (10,20) about the map centre, appended in this order: the
    // original, one turn, three turns, then the half turn.
    const int expected[4][2] = {{10, 20}, {far - 20, 10}, {20, far - 10}, {far - 10, far - 20}};
    for (int i = 0; i < 4; ++i) {
        // Each start takes two records, so copy i's marker is at 2*i and its owner must be i.
        EXPECT_EQ(b.map->units[2 * i].x, expected[i][0]);
        EXPECT_EQ(b.map->units[2 * i].y, expected[i][1]);
        EXPECT_EQ(b.map->units[2 * i].owner, i);
    }
}

// Each kind of group appends its copies in its own order: an 8-player oil group ends with
// (s-4-y, s-4-x) and then (s-4-x, s-4-y), the reverse of the last two starts.
TEST(Placement, EightPlayerGroupsAppendInTheirTablesOrder) {
    // far is 124 on a 128-cell map. The start copies add 3 back, so they mirror about 127, the
    // last index.
    const int x = 11, y = 31, far = 128 - 4;
    struct Case {
        const char* kind;
        std::uint16_t base;
        std::vector<std::pair<int, int>> anchors;
    };
    // For example, gold's second copy is (far - y, x) = (93, 11), while oil's second is the plain
    // swap (31, 11).
    const Case cases[] = {
        {"gold",
         Tile::Dirt,
         {{x, y},
          {far - y, x},
          {y, far - x},
          {far - x, far - y},
          {y, x},
          {x, far - y},
          {far - x, y},
          {far - y, far - x}}},
        {"oil",
         Tile::Water,
         {{x, y},
          {y, x},
          {far - y, x},
          {x, far - y},
          {y, far - x},
          {far - x, y},
          {far - y, far - x},
          {far - x, far - y}}},
        {"start",
         Tile::Grass,
         {{x, y},
          {y, x},
          {far + 3 - y, x},
          {x, far + 3 - y},
          {y, far + 3 - x},
          {far + 3 - x, y},
          {far + 3 - x, far + 3 - y},
          {far + 3 - y, far + 3 - x}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Board b(c.base, 128);
        b.settings.symmetric = 1;
        b.settings.playerCountIndex = 6;
        Placement p = b.placement();
        const std::string kind = c.kind;
        const int result = kind == "gold"  ? p.placeGoldMineGroup(x, y)
                           : kind == "oil" ? p.placeOilPatchGroup(x, y)
                                           : p.placeStartGroup(x, y, 0);
        ASSERT_EQ(result, 0);
        // A start group writes a marker and a worker per anchor, so 16 records; mine and patch
        // groups write 8.
        const int perAnchor = kind == "start" ? 2 : 1; // a start marker and its worker
        ASSERT_EQ(b.map->unitCount, 8 * perAnchor);
        for (int i = 0; i < 8; ++i) {
            const auto& unit = b.map->units[perAnchor * i];
            EXPECT_EQ(std::make_pair(int{unit.x}, int{unit.y}), c.anchors[i]) << "copy " << i;
        }
    }
}

TEST(Placement, StartOrderDealsTheMirroredStarts) {
    struct Case {
        int players;
        int order;
        std::vector<int> owners;
    };
    // With playerRace alternating 0 and 1, the expected marker and worker types add owner % 2 to a
    // base, so they check that the type follows the new owner. Standard order and a two-player map
    // keep owners 0..n-1 as placed.
    const Case cases[] = {{4, StartOrder::Distributed, {0, 2, 3, 1}},
                          {4, StartOrder::Adjacent, {0, 1, 3, 2}},
                          {8, StartOrder::Distributed, {4, 0, 6, 3, 7, 2, 5, 1}},
                          {8, StartOrder::Adjacent, {1, 0, 7, 4, 5, 6, 3, 2}},
                          {4, StartOrder::Standard, {0, 1, 2, 3}},
                          {2, StartOrder::Distributed, {0, 1}}};
    for (const Case& c : cases) {
        Board b(Tile::Grass, 128);
        b.settings.symmetric = 1;
        // playerCountIndex is the player count minus two: index 2 means four players and index 6
        // means eight.
        b.settings.playerCountIndex = c.players - 2;
        b.settings.startOrder = c.order;
        b.settings.playerRace = {0, 1, 0, 1, 0, 1, 0, 1};
        ASSERT_EQ(b.placement().placeStartGroup(10, 30, 0), 0);
        b.placement().applyStartOrder();
        for (int j = 0; j < c.players; ++j) {
            const auto& marker = b.map->units[2 * j];
            const auto& worker = b.map->units[2 * j + 1];
            EXPECT_EQ(marker.owner, c.owners[j]) << c.players << "/" << c.order << " #" << j;
            EXPECT_EQ(marker.type, 0x5E + c.owners[j] % 2);
            EXPECT_EQ(worker.owner, c.owners[j]);
            EXPECT_EQ(worker.type, 0x02 + c.owners[j] % 2);
        }
    }
}

TEST(Placement, ImpossibleStartsAreReported) {
    Board b(Tile::Water, 32);
    b.settings.goldMineCount = 1;
    b.settings.oilPatchCount = 1;
    b.settings.playerCountIndex = 1;
    // A fixed seed makes the placement draws, and so the outcome, the same on every run.
    RandomSource random;
    random.srand(9);
    // On a 32-cell map of water the outcome must count three skipped placements and place no
    // player.
    PlacementOutcome outcome = placeResourcesAndStarts(*b.map, b.settings, random);
    EXPECT_EQ(outcome.skipped, 3);
    EXPECT_EQ(outcome.playersPlaced, 0);
}

TEST(Placement, TableNeverPassesSixHundred) {
    Board b(Tile::Grass, 128);
    // 599 filler records leave room for one more. A start needs two, so it is refused and the
    // count stays at 599.
    for (int i = 0; i < 599; ++i)
        b.map->appendUnit(0, 0, 0x39, 15, 1);
    EXPECT_NE(b.placement().placeStartPosition(60, 60, 0), 0) << "a start needs two records";
    EXPECT_EQ(b.map->unitCount, 599);
}

TEST(Critters, PlacedOnOpenGroundAwayFromUnits) {
    Board b(Tile::Grass);
    b.tile(30, 30) = Tile::Water;
    EXPECT_NE(placeCritter(*b.map, 30, 30), 0);
    EXPECT_EQ(placeCritter(*b.map, 10, 10), 0);
    // 12,40 lies 30 rows from the critter at 10,10 but only two columns from it, so it is refused;
    // 13,40, three columns away, is accepted and becomes the second record.
    EXPECT_NE(placeCritter(*b.map, 12, 40), 0) << "two columns from a critter";
    EXPECT_EQ(placeCritter(*b.map, 13, 40), 0);
    EXPECT_EQ(b.map->units[1], (pud::UnitRecord{13, 40, 0x39, 15, 1}));

    // Both sources are default-constructed. If placeCritters drew anything at level 0, random's
    // next value would no longer match untouched's.
    RandomSource random, untouched;
    placeCritters(*b.map, 0, random);
    EXPECT_EQ(random.rand(), untouched.rand()) << "level 0 draws nothing";
}

TEST(Critters, SpottersAreDealtToHumans) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> owners; // slots 0..7
        bool keepNeutral;
        std::vector<int> dealt;
    };
    // Slots holding 5 are the ones the case names call human. In all four cases the first critter
    // goes to player 0; the rest cycle through the human slots, with neutral 15 added to the cycle
    // when keepNeutral is set, and they stay 15 when there is no human at all.
    const Case cases[] = {
        {"humans 0 and 2", {5, 4, 5, 3, 3, 3, 3, 3}, false, {0, 2, 0, 2, 0}},
        {"one human and neutral", {5, 4, 3, 3, 3, 3, 3, 3}, true, {0, 15, 0, 15, 0}},
        {"human only in slot 1", {4, 5, 3, 3, 3, 3, 3, 3}, false, {0, 1, 1, 1, 1}},
        {"nobody", {4, 4, 3, 3, 3, 3, 3, 3}, false, {0, 15, 15, 15, 15}},
    };
    for (const Case& c : cases) {
        Board b(Tile::Grass);
        std::copy(c.owners.begin(), c.owners.end(), b.map->owners.begin());
        // Slots 8 to 14 are set to 3 and slot 15 to 2, so only the first eight slots differ
        // between cases.
        std::fill(b.map->owners.begin() + 8, b.map->owners.end() - 1, std::uint8_t{3});
        b.map->owners[15] = 2;
        // A record that is not a critter comes first, so the test can confirm that makeSpotters
        // leaves it alone.
        b.map->appendUnit(1, 1, 0x5C, 15, 1);
        // Five critters in row 3, at columns 10, 15, 20, 25 and 30.
        for (int i = 0; i < 5; ++i)
            b.map->appendUnit(static_cast<std::uint16_t>(10 + 5 * i), 3, 0x39, 15, 1);
        makeSpotters(*b.map, c.keepNeutral);
        EXPECT_EQ(b.map->units[0].owner, 15) << "other units untouched";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(b.map->units[1 + i].owner, c.dealt[i]) << c.name << " #" << i;
    }
}

TEST(MovementRegions, CoastTouchingNoDirtIsSea) {
    Board b(Tile::Water, 32);
    b.tile(0, 0) = 0x0200; // a corner cell: three neighbours, all water
    b.tile(10, 10) = 0x0220;
    b.tile(11, 10) = Tile::Dirt;
    b.tile(20, 20) = 0x0240;
    b.tile(21, 21) = 0x0540; // dirt/grass boundary: dirt movement too
    b.tile(5, 5) = 0x0815;   // a wall keeps what it had
    // The movement value is set before derivation, so the check afterwards shows that the wall
    // cell was not rewritten.
    b.map->movement[b.map->cellIndex(5, 5)] = 0x1234;
    deriveMovementAndRegions(*b.map);
    auto at = [&](int x, int y) {
        std::size_t i = b.map->cellIndex(x, y);
        return std::pair<int, int>(b.map->movement[i], b.map->regions[i]);
    };
    // A coast tile whose neighbours are all water gets the same sea pair as open water elsewhere.
    EXPECT_EQ(at(0, 0), (std::pair<int, int>(0x0002, 0xFFFA)));
    EXPECT_EQ(at(10, 10), (std::pair<int, int>(0x0082, 0x4000)));
    // The coast at 20,20 touches dirt only through a diagonal dirt/grass boundary tile, yet it
    // gets the same pair as the coast beside plain dirt at 10,10.
    EXPECT_EQ(at(20, 20), (std::pair<int, int>(0x0082, 0x4000)));
    // 3,3 is untouched open water, the baseline value for sea.
    EXPECT_EQ(at(3, 3), (std::pair<int, int>(0x0040, 0x0000)));
    EXPECT_EQ(at(5, 5).first, 0x1234);
}

} // namespace
} // namespace forgemap
