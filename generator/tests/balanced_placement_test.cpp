/*
 * Tests balanced start placement and the measures it relies on. Maps are generated through the
 * test generator or built by hand and passed to placeBalanced, then written to scenario bytes and
 * read back with the map check's reader. They are judged by its walking passability, fairness
 * figures and start land. The StartShares tests compare the single walk that shares land among
 * starts with the map check's walk from each start. The MapSurvey tests hold survey summaries over
 * fixed seeds to limits, and check summarise's counting and ranking on hand-made rows.
 */
#include "common/map_check/fairness.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/map_check.h"
#include "common/map_check/map_survey.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/balanced_placement.h"
#include "generator/core/passes/movement_regions.h"
#include "generator/core/passes/start_shares.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace forgemap {
namespace {

// What every balanced map promises, judged from its file by the check's walking rules.
void expectPlayable(const GeneratorMap& map, const GeneratorSettings& settings,
                    const std::string& what) {
    SCOPED_TRACE(what);
    // The saved file is judged rather than the map in memory, so the figures are the ones a saved
    // map would show.
    const std::vector<std::uint8_t> file = writeScenario(map, settings);
    std::vector<pud::Finding> findings;
    const pud::ScenarioData data = pud::readScenarioData(file, findings);
    const pud::Passability walking = pud::walkingPassability(data);
    const auto starts = pud::fairnessFigures(data, walking);
    // Start land needs both walking and land passability, along with the starts found by the
    // fairness figures.
    const auto land = pud::startLand(data, walking, pud::landPassability(data), starts);
    // An ASSERT stops here when a player is missing, because the loop below indexes land by the
    // same position as starts.
    ASSERT_EQ(static_cast<int>(starts.size()), settings.playerCount());
    // The smallest landmass a start may stand on depends only on the map's width and height.
    const std::uint32_t floor = pud::landmassFloor(map.mapSize, map.mapSize);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE("player " + std::to_string(starts[i].player + 1));
        // Each start's nearest mine must lie between 3 and 6 inclusive, in the units
        // fairnessFigures reports.
        EXPECT_GE(starts[i].nearestMine, 3);
        EXPECT_LE(starts[i].nearestMine, 6);
        // Every start shares the first start's landmass, so no player is cut off from the others.
        EXPECT_EQ(land[i].landmass, land[0].landmass);
        EXPECT_GE(land[i].landmassCells, floor);
        EXPECT_GE(land[i].edgeGap, 4);
        EXPECT_GE(static_cast<int>(land[i].room), balancedRoom(map.mapSize));
    }
    // The whole map check runs on the same bytes; findings below error severity are allowed.
    const pud::CheckResult check = pud::checkMap(file);
    for (const pud::Finding& finding : check.findings)
        EXPECT_NE(finding.severity, pud::Severity::Error)
            << finding.code << ": " << finding.sentence;
}

struct Balanced : test::Generator {
    // playerCountIndex counts from two players, so 4 players gives index 2.
    Balanced(int sizeIndex, int players, bool symmetric = false) {
        settings.balanced = true;
        settings.mapSizeIndex = sizeIndex;
        settings.playerCountIndex = players - 2;
        settings.symmetric = symmetric;
        // The shipped sliders, brought into the ranges of a smaller map.
        const int shrink = sizeIndex == 3 ? 4 : sizeIndex == 2 ? 2 : 1;
        // Each entry is a pointer to a member, so one loop shrinks all ten sliders in place.
        for (std::int32_t GeneratorSettings::*field :
             {&GeneratorSettings::waterOrDirtQuantity, &GeneratorSettings::waterOrDirtDensity,
              &GeneratorSettings::grassQuantity, &GeneratorSettings::grassDensity,
              &GeneratorSettings::forestQuantity, &GeneratorSettings::forestDensity,
              &GeneratorSettings::rockQuantity, &GeneratorSettings::rockDensity,
              &GeneratorSettings::goldMineCount, &GeneratorSettings::oilPatchCount})
            settings.*field = std::max(1, settings.*field / shrink);
    }
};

TEST(BalancedPlacement, SmallMapWithFourPlayers) {
    Balanced generator(3, 4);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(generator.generate(seed));
        // Beyond playability, every start and resource asked for must have been placed.
        EXPECT_FALSE(generator.state.placementIncomplete);
        expectPlayable(*generator.map, generator.settings, "seed " + std::to_string(seed));
    }
}

TEST(BalancedPlacement, GrowthThatLeavesIslands) {
    // Little land on a water base: growth leaves many small islands.
    Balanced generator(0, 6);
    // A small water-or-dirt quantity with a high density on size index 0, meant to leave scattered
    // islands for growth to cope with.
    generator.settings.waterOrDirtQuantity = 40;
    generator.settings.waterOrDirtDensity = 120;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        ASSERT_TRUE(generator.generate(seed));
        expectPlayable(*generator.map, generator.settings, "seed " + std::to_string(seed));
    }
}

TEST(BalancedPlacement, IslandsAreBridged) {
    // Four islands apart in the sea, each too small for the players alone.
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(64);
    fillBase(*map, Tile::Water);
    // Each island spans its centre plus or minus 8, 17 cells a side, so 6..22 and 41..57, with 18
    // water cells between neighbours.
    for (auto [cx, cy] : {std::pair{14, 14}, {49, 14}, {14, 49}, {49, 49}})
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = cx - 8; x <= cx + 8; ++x)
                paintCell(*map, x, y, kDirtOnWater);
    // Settings start from the test generator's defaults: size index 2 to match the 64-cell map,
    // index 2 for four players, and one mine per player.
    GeneratorSettings settings = test::Generator().settings;
    settings.mapSizeIndex = 2;
    settings.playerCountIndex = 2;
    settings.goldMineCount = 4;
    RandomSource random;
    // placeBalanced runs alone here, with no terrain growth, on the hand-drawn map.
    const PlacementOutcome outcome = placeBalanced(*map, settings, random);
    // All four players must be placed with none skipped, which the islands allow only if they are
    // joined.
    EXPECT_EQ(outcome.playersPlaced, 4);
    EXPECT_EQ(outcome.skipped, 0);
    deriveMovementAndRegions(*map);
    expectPlayable(*map, settings, "four islands");
}

// Two square islands on the diagonal of a sea; with `symmetric` they are each other's mirror.
std::unique_ptr<GeneratorMap> diagonalIslands() {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(64);
    fillBase(*map, Tile::Water);
    // Each island spans its centre plus or minus 11, so 4..26 and 37..59, leaving open water
    // across the diagonal between them.
    for (auto [cx, cy] : {std::pair{15, 15}, {48, 48}})
        for (int y = cy - 11; y <= cy + 11; ++y)
            for (int x = cx - 11; x <= cx + 11; ++x)
                paintCell(*map, x, y, kDirtOnWater);
    return map;
}

TEST(BalancedPlacement, BridgesTakeTheShortestCrossing) {
    // Mirrored islands joined by a way bent at a right angle, and that way's mirror, would
    // make a square ring round the middle of the sea; the shortest crossing is the diagonal.
    auto map = diagonalIslands();
    // Only the first cellCount tiles are copied, since the grid is larger than a 64-cell map.
    const std::vector<std::uint16_t> before(map->tiles.begin(),
                                            map->tiles.begin() + map->cellCount());
    GeneratorSettings settings = test::Generator().settings;
    settings.mapSizeIndex = 2;
    // Index 0 means two players, and symmetric is set, so the second start and its mines mirror
    // the first.
    settings.playerCountIndex = 0;
    settings.symmetric = 1;
    RandomSource random;
    ASSERT_EQ(placeBalanced(*map, settings, random).playersPlaced, 2);
    deriveMovementAndRegions(*map);
    expectPlayable(*map, settings, "diagonal islands");

    int raised = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::size_t cell = map->cellIndex(x, y);
            // Only cells that were water before placement and are land now are counted.
            if (before[cell] != Tile::Water || map->tiles[cell] == Tile::Water)
                continue;
            // Land raised by a start's coast for its room is no bridge.
            const bool byStart = std::any_of(
                map->units.begin(), map->units.begin() + map->unitCount, [&](const auto& unit) {
                    // Clearing the low bit lets the unit's type equal kHumanStartType or differ
                    // from it only in that bit; any such unit within 12 cells excuses the cell.
                    return (unit.type & ~1) == pud::kHumanStartType &&
                           std::hypot(unit.x - x, unit.y - y) <= 12;
                });
            if (byStart)
                continue;
            ++raised;
            // A bridge along the diagonal keeps x and y within 5 of each other; a right-angled way
            // would fail here at its corner.
            EXPECT_LE(std::abs(x - y), 5) << "raised at " << x << ", " << y;
        }
    // Three to five cells wide over the crossing, with its coast.
    EXPECT_GE(raised, 20);
}

TEST(BalancedPlacement, OilPatchesFollowTheSetting) {
    // Four islands in the sea: every start has coast enough for all its patches.
    for (int oil : {1, 4, 8}) {
        auto map = std::make_unique<GeneratorMap>();
        map->setMapSize(64);
        fillBase(*map, Tile::Water);
        // These islands are 19 cells a side, plus or minus 9, two more than in IslandsAreBridged,
        // to give each coast room for its patches.
        for (auto [cx, cy] : {std::pair{14, 14}, {49, 14}, {14, 49}, {49, 49}})
            for (int y = cy - 9; y <= cy + 9; ++y)
                for (int x = cx - 9; x <= cx + 9; ++x)
                    paintCell(*map, x, y, kDirtOnWater);
        GeneratorSettings settings = test::Generator().settings;
        settings.mapSizeIndex = 2;
        settings.playerCountIndex = 2;
        settings.oilPatchCount = oil;
        RandomSource random;
        ASSERT_EQ(placeBalanced(*map, settings, random).playersPlaced, 4);
        // Worked out: 1 gives lround(0.25) = 0, so 4 patches; 4 gives 4 + 4 = 8; 8 gives 4 + 4 * 2
        // = 12.
        const auto patches =
            std::count_if(map->units.begin(), map->units.begin() + map->unitCount,
                          [](const auto& unit) { return unit.type == pud::kOilPatchType; });
        // One by each start's coast, and the setting's shared out evenly.
        EXPECT_EQ(patches, 4 + 4 * std::lround(oil / 4.0)) << oil << " patches asked for";
    }
}

TEST(StartShares, TiesAndStartsApart) {
    // One row: "##.###." ('#' open); the middle cell between the starts at 3 and 5 is tied.
    pud::Passability row;
    row.width = 7;
    row.height = 1;
    // '#' becomes a walkable land cell and '.' a blocked one, so cells 2 and 6 stop any walk.
    for (char c : std::string("##.###."))
        row.cells.push_back(c == '#' ? pud::kLandMove : 0);
    const std::vector<pud::Cell> joined{{3, 0}, {5, 0}};
    const StartShares two = StartWalk(row).shares(joined);
    // Each start owns only its own cell, because cell 4 is as far from both and is owned by
    // neither.
    EXPECT_EQ(two.area, (std::vector<int>{1, 1}));
    EXPECT_EQ(two.nearestEnemy, (std::vector<int>{2, 2}));
    // An owner of -2 marks a cell tied between starts.
    EXPECT_EQ(two.owner[4], -2);
    EXPECT_DOUBLE_EQ(unevenness(two), 0.0);

    // A start on land of its own meets no enemy: the starts count as uneven.
    const std::vector<pud::Cell> apart{{0, 0}, {3, 0}, {5, 0}};
    const StartShares three = StartWalk(row).shares(apart);
    // The start at 0 reaches cells 0 and 1 and no further, since cell 2 is blocked; that gives an
    // area of 2 and no enemy in reach.
    EXPECT_EQ(three.area, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(three.nearestEnemy, (std::vector<int>{pud::kUnreached, 2, 2}));
    // steps holds the walking distance from the nearest start, so cell 1 is one step from start 0
    // and blocked cell 2 is never reached.
    EXPECT_EQ(three.steps[1], 1);
    EXPECT_EQ(three.steps[2], pud::kUnreached);
    EXPECT_DOUBLE_EQ(unevenness(three), 2.0);
}

TEST(StartShares, AsTheMapCheckMeasuresThem) {
    // Land closest to each start and the nearest enemy, from one walk, agree with the map
    // check's walk from every start on maps with forest, rock, water and mines.
    Balanced generator(2, 6);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(generator.generate(seed));
        const std::vector<std::uint8_t> file = writeScenario(*generator.map, generator.settings);
        std::vector<pud::Finding> findings;
        const pud::ScenarioData data = pud::readScenarioData(file, findings);
        const pud::Passability walking = pud::walkingPassability(data);
        const auto rows = pud::fairnessFigures(data, walking);
        std::vector<pud::Cell> starts;
        for (const auto& row : rows)
            starts.push_back({row.x, row.y});
        // A start given twice ties every cell between its two entries.
        starts.push_back(starts.front());
        const StartShares shares = StartWalk(walking).shares(starts);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(static_cast<std::uint32_t>(shares.area[i]), i == 0 ? 0u : rows[i].area)
                << "player " << i + 1;
            // The first start's nearest enemy is its own duplicate, and only enemies reached over
            // land can be compared, so both are skipped.
            if (rows[i].enemyReach == pud::EnemyReach::Land && i != 0) {
                EXPECT_EQ(shares.nearestEnemy[i], rows[i].nearestEnemy) << "player " << i + 1;
            }
        }
        // Without the duplicate the shares must match the check for every start, with kUnreached
        // wherever the check finds no enemy over land.
        starts.pop_back();
        const StartShares apart = StartWalk(walking).shares(starts);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(static_cast<std::uint32_t>(apart.area[i]), rows[i].area);
            EXPECT_EQ(apart.nearestEnemy[i], rows[i].enemyReach == pud::EnemyReach::Land
                                                 ? rows[i].nearestEnemy
                                                 : pud::kUnreached);
        }
    }
}

TEST(BalancedPlacement, StartsInAWallOfForestAreCleared) {
    // Nothing but forest: every hall site and the room round it must be cut out of it.
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(64);
    // Forest blocks walking everywhere, so any room round a start exists only where placement
    // cleared it.
    fillBase(*map, Tile::Forest);
    GeneratorSettings settings = test::Generator().settings;
    settings.mapSizeIndex = 2;
    // Index 1 means three players, with three mines in all.
    settings.playerCountIndex = 1;
    settings.goldMineCount = 3;
    RandomSource random;
    EXPECT_EQ(placeBalanced(*map, settings, random).playersPlaced, 3);
    deriveMovementAndRegions(*map);
    expectPlayable(*map, settings, "forest");
}

TEST(BalancedPlacement, SymmetricalMapsMirrorTheirStartsAndMines) {
    for (int players : {2, 4, 8}) {
        // Size index 1 with the symmetrical setting on, for 2, 4 and 8 players.
        Balanced generator(1, players, true);
        ASSERT_TRUE(generator.generate(7));
        expectPlayable(*generator.map, generator.settings, std::to_string(players) + " players");
        // The mines of the map are their own mirror image.
        const GeneratorMap& map = *generator.map;
        const int s = map.mapSize;
        for (std::size_t i = 0; i < map.unitCount; ++i) {
            const auto& mine = map.units[i];
            if (mine.type != pud::kGoldMineType)
                continue;
            const bool mirrored = std::any_of(
                map.units.begin(), map.units.begin() + map.unitCount, [&](const auto& other) {
                    // The mirror of a mine at x sits at s - 3 - x in each axis, a half-turn about
                    // the middle. For example, a mine at 5 on a 64 map pairs with one at 56.
                    return other.type == pud::kGoldMineType && other.x == s - 3 - mine.x &&
                           other.y == s - 3 - mine.y;
                });
            EXPECT_TRUE(mirrored) << players << " players, mine at " << mine.x << ", " << mine.y;
        }
    }
}

TEST(BalancedPlacement, SameSeedSameMapAndTerrainGrowsAsWithout) {
    Balanced first(2, 5), second(2, 5);
    ASSERT_TRUE(first.generate(42));
    ASSERT_TRUE(second.generate(42));
    // The same seed and settings in two separate generators must give byte-identical files, so no
    // hidden state carries between runs.
    EXPECT_EQ(writeScenario(*first.map, first.settings),
              writeScenario(*second.map, second.settings));

    // Without placement (terrain edit mode) both ways grow the same terrain.
    Balanced balanced(2, 5);
    test::Generator classic;
    classic.settings = balanced.settings;
    classic.settings.balanced = false;
    // Terrain edit mode stops both generators before placement, so only the grown tiles are
    // compared.
    balanced.state.terrainEditMode = classic.state.terrainEditMode = true;
    ASSERT_TRUE(balanced.generate(42));
    ASSERT_TRUE(classic.generate(42));
    EXPECT_EQ(balanced.map->tiles, classic.map->tiles);
}

TEST(MapSurvey, FiguresOfAFixedSet) {
    Balanced balanced(2, 3);
    test::Generator classic;
    classic.settings = balanced.settings;
    classic.settings.balanced = false;
    std::vector<pud::MapSurveyRow> balancedRows, classicRows;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        ASSERT_TRUE(balanced.generate(seed));
        // The survey is told to expect three players, matching playerCount 3 from index 1.
        balancedRows.push_back(pud::surveyMap(writeScenario(*balanced.map, balanced.settings), 3));
        ASSERT_TRUE(classic.generate(seed));
        classicRows.push_back(pud::surveyMap(writeScenario(*classic.map, classic.settings), 3));
    }
    const pud::SurveySummary b = pud::summarise(balancedRows);
    EXPECT_EQ(b.maps, 6);
    // Six maps of three starts each give 18.
    EXPECT_EQ(b.starts, 18);
    EXPECT_DOUBLE_EQ(b.gold20Share, 1.0);
    EXPECT_EQ(b.mapsWithoutEveryPlayer, 0);
    EXPECT_EQ(b.mapsSplit, 0);
    EXPECT_EQ(b.startsOnSmallLand, 0);
    EXPECT_EQ(b.startsNearEdge, 0);
    // balancedRoom(64) is the room for size index 2, the size both generators use here.
    EXPECT_GE(b.roomMin, balancedRoom(64));
    EXPECT_GE(b.minesPerStart, 1.0);
    EXPECT_LE(b.spreadMedian, 0.35);
    EXPECT_LE(b.spreadP90, 0.8);

    // The classic placement on the same terrain leaves starts without gold near them.
    const pud::SurveySummary c = pud::summarise(classicRows);
    EXPECT_EQ(c.maps, 6);
    // The classic placement is only required to miss gold within 20 steps for at least one start.
    EXPECT_LT(c.gold20Share, 1.0);
}

TEST(MapSurvey, FairnessOfAFixedSet) {
    // Sizes, player counts and both bases, mirrored and not, as the survey measures them.
    struct Case {
        int sizeIndex, players, dirtBase, symmetric;
    };
    std::vector<pud::MapSurveyRow> rows;
    // Seven cases of three seeds each give 21 maps; dirtBase and symmetric are plain ints passed
    // straight into the settings.
    for (const Case& c : {Case{2, 4, 1, 0}, Case{2, 6, 0, 0}, Case{1, 5, 1, 0}, Case{1, 7, 0, 0},
                          Case{2, 4, 0, 1}, Case{1, 8, 1, 1}, Case{0, 2, 1, 1}}) {
        Balanced generator(c.sizeIndex, c.players, c.symmetric);
        generator.settings.dirtBase = c.dirtBase;
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            ASSERT_TRUE(generator.generate(seed));
            rows.push_back(
                pud::surveyMap(writeScenario(*generator.map, generator.settings), c.players));
        }
    }
    const pud::SurveySummary s = pud::summarise(rows);
    EXPECT_EQ(s.mapsWithoutEveryPlayer, 0);
    EXPECT_EQ(s.mapsSplit, 0);
    EXPECT_DOUBLE_EQ(s.gold20Share, 1.0);
    EXPECT_LE(s.spreadMedian, 0.35);
    EXPECT_LE(s.spreadP90, 0.8);
}

TEST(MapSurvey, SummaryRanks) {
    std::vector<pud::MapSurveyRow> rows;
    for (int i = 1; i <= 10; ++i) {
        pud::MapSurveyRow row;
        row.players = 2;
        row.starts = i == 10 ? 1 : 2; // the last map lost a player
        row.startsGold20 = i % 2 ? row.starts : 0;
        row.startsGold40 = row.starts;
        row.rooms = {10 * i, 10 * i + 5};
        row.spread = i / 10.0;
        row.goldMines = i;
        row.split = i == 3;
        rows.push_back(row);
    }
    // Nineteen starts: two on each of the first nine maps and one on the tenth.
    const pud::SurveySummary s = pud::summarise(rows);
    EXPECT_EQ(s.maps, 10);
    EXPECT_EQ(s.starts, 19);
    EXPECT_DOUBLE_EQ(s.gold20Share, 10.0 / 19.0); // maps 1, 3, 5, 7, 9
    EXPECT_DOUBLE_EQ(s.gold40Share, 1.0);
    EXPECT_EQ(s.mapsWithoutEveryPlayer, 1);
    EXPECT_EQ(s.mapsSplit, 1);
    EXPECT_EQ(s.roomMin, 10);
    EXPECT_EQ(s.roomMedian, 55); // the 10th of 10, 15, 20, ..., 105
    // Spreads run from 0.1 to 1.0; the median is the 5th of the ten and the 90th percentile the
    // 9th, so ranks are taken from the lower side.
    EXPECT_DOUBLE_EQ(s.spreadMedian, 0.5);
    EXPECT_DOUBLE_EQ(s.spreadP90, 0.9);
    // Mines per start are i / 2 for maps 1 to 9 and 10 / 1 for map 10, ranked from the smallest.
    EXPECT_DOUBLE_EQ(s.minesPerStart, 2.5); // 5th of 0.5, 1, ..., 5
}

} // namespace
} // namespace forgemap
