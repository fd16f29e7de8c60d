#include "common/map_check/check_report.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/map_check.h"
#include "common/map_check/walk_distance.h"
#include "common/tests/figures_by_plain_walks.h"
#include "common/tests/scenario_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pud {
namespace {

// A whole scenario drawn as text: '.' grass, '~' water, 'T' forest, '^' rock, '#' wall; the
// movement grid holds the values the game gives those tiles.
struct MapBuilder {
    std::vector<std::string> rows;
    std::uint16_t era = 0;
    int plainEra = -1; // "ERA " when it differs from `era` (swamp: 2)
    std::vector<UnitRecord> units;
    std::array<std::uint8_t, 16> races{0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2};
    // Two persons; the other slots seat nobody.
    std::array<std::uint8_t, 16> owners{5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
    std::vector<std::string> leaveOut;
    std::function<void(std::vector<std::uint16_t>& tiles, std::vector<std::uint16_t>& movement)>
        touch;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> extra;
    std::uint16_t dimWidth = 0; // "DIM " other than the drawing's size when set

    MapBuilder(int side, char fill)
        : rows(static_cast<std::size_t>(side), std::string(side, fill)) {}

    MapBuilder& paint(int x, int y, int w, int h, char ground) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = ground;
        return *this;
    }
    MapBuilder& unit(int x, int y, std::uint8_t type, std::uint8_t owner, std::uint16_t value = 1) {
        units.push_back(
            {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), type, owner, value});
        return *this;
    }
    // A start with its peasant beside it.
    MapBuilder& start(int x, int y, std::uint8_t player) {
        return unit(x, y, 0x5E + races[player], player)
            .unit(x + 1, y, 0x02 + races[player], player);
    }

    std::vector<std::uint8_t> bytes() const {
        const auto width = static_cast<std::uint16_t>(rows.front().size());
        const auto height = static_cast<std::uint16_t>(rows.size());
        std::vector<std::uint16_t> tiles;
        std::vector<std::uint16_t> movement;
        for (const std::string& row : rows)
            for (char c : row) {
                switch (c) {
                case '~':
                    tiles.push_back(0x0010), movement.push_back(0x0040);
                    break;
                case 'T':
                    tiles.push_back(0x0070), movement.push_back(0x0081);
                    break;
                case '^':
                    tiles.push_back(0x0080), movement.push_back(0x0081);
                    break;
                case '#':
                    tiles.push_back(0x0090), movement.push_back(0x008D);
                    break;
                default:
                    tiles.push_back(0x0050), movement.push_back(0x0001);
                }
            }
        if (touch)
            touch(tiles, movement);
        using pud::testing::words;
        std::vector<pud::testing::FixtureSection> sections = {
            {"TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0}},
            {"VER ", {0x11, 0}},
            {"OWNR", std::vector<std::uint8_t>(owners.begin(), owners.end())},
            {"ERA ", words({static_cast<std::uint16_t>(plainEra >= 0 ? plainEra : era)})},
        };
        if (plainEra >= 0)
            sections.push_back({"ERAX", words({era})});
        sections.push_back(
            {"DIM ", words({dimWidth ? dimWidth : width, dimWidth ? dimWidth : height})});
        sections.push_back({"SIDE", std::vector<std::uint8_t>(races.begin(), races.end())});
        for (const char* name : {"SGLD", "SLBR", "SOIL"})
            sections.push_back({name, std::vector<std::uint8_t>(32, 0)});
        sections.push_back({"AIPL", std::vector<std::uint8_t>(16, 0)});
        sections.push_back({"MTXM", words(tiles)});
        sections.push_back({"SQM ", words(movement)});
        sections.push_back({"REGM", std::vector<std::uint8_t>(tiles.size() * 2, 0)});
        for (const auto& [name, data] : extra)
            sections.push_back({name, data});
        sections.push_back({"UNIT", pud::testing::unitBytes(units)});
        for (const std::string& name : leaveOut)
            pud::testing::removeSection(sections, name);
        return pud::testing::joinSections(sections);
    }
};

// Two players facing each other on open grass, a mine each at the same distance.
MapBuilder fairMap() {
    MapBuilder map(32, '.');
    map.start(4, 14, 0).start(27, 14, 1);
    map.unit(4, 6, 0x5C, 15, 20).unit(25, 6, 0x5C, 15, 20);
    return map;
}

TEST(MapCheck, FairMapHasNoFinding) {
    const CheckResult result = checkMap(fairMap().bytes());
    EXPECT_TRUE(result.findings.empty()) << findingLine("fair", result.findings.front());
    ASSERT_EQ(result.starts.size(), 2u);
    EXPECT_EQ(result.starts[0].nearestMine, 5);
    EXPECT_EQ(result.starts[0].goldWithin40, 100000u); // its own mine and the other one
    EXPECT_DOUBLE_EQ(fairnessSpread(result.starts), 0.0);
}

struct CodeCase {
    std::string_view code;
    Severity severity;
    std::function<std::vector<std::uint8_t>()> file;
    int x = -1; // expected cell of the finding, -1 not checked
    int y = -1;
};

std::vector<std::uint8_t> withUnits(std::function<void(MapBuilder&)> change) {
    MapBuilder map = fairMap();
    change(map);
    return map.bytes();
}

const CodeCase kCodeCases[] = {
    {code::kNotScenario, Severity::Error,
     [] { return std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p', 0}; }},
    {code::kMissingSection, Severity::Error,
     [] {
         MapBuilder map = fairMap();
         map.leaveOut = {"SIDE"};
         return map.bytes();
     }},
    {code::kGridSize, Severity::Error,
     [] {
         MapBuilder map = fairMap();
         map.dimWidth = 64;
         return map.bytes();
     }},
    {code::kCutShort, Severity::Error,
     [] {
         auto bytes = fairMap().bytes();
         bytes.resize(bytes.size() - 3);
         return bytes;
     }},
    {code::kUnknownSection, Severity::Note,
     [] {
         MapBuilder map = fairMap();
         map.extra.push_back({"ZZZZ", {1, 2, 3}});
         return map.bytes();
     }},
    {code::kMapSize, Severity::Warning,
     [] {
         MapBuilder map(40, '.');
         map.start(4, 14, 0).start(27, 14, 1);
         return map.bytes();
     }},
    {code::kUnknownEra, Severity::Error,
     [] {
         MapBuilder map = fairMap();
         map.era = 7;
         return map.bytes();
     }},
    {code::kUnknownTile, Severity::Error,
     [] {
         MapBuilder map = fairMap();
         map.touch = [](auto& tiles, auto&) { tiles[3 * 32 + 5] = 0x00F0; };
         return map.bytes();
     },
     5, 3},
    {code::kWallMovement, Severity::Warning,
     [] {
         MapBuilder map = fairMap();
         map.touch = [](auto&, auto& movement) { movement[20 * 32 + 9] = 0x008D; };
         return map.bytes();
     },
     9, 20},
    {code::kSwampCounterpart, Severity::Warning,
     [] {
         MapBuilder map = fairMap();
         map.era = 3;
         map.plainEra = 3;
         return map.bytes();
     }},
    {code::kOffMap, Severity::Error, [] { return withUnits([](auto& m) { m.unit(40, 3, 2, 0); }); },
     40, 3},
    {code::kOffMap, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(30, 20, 0x5C, 15, 10); }); }, 30, 20},
    {code::kOverlap, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(5, 14, 0x00, 0); }); }, 5, 14},
    {code::kOverlap, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(12, 12, 0x3A, 0).unit(13, 13, 0x3C, 0); }); }, 13,
     13},
    {code::kOverlap, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(20, 20, 0x02, 0).unit(20, 20, 0x02, 0); }); }, 20,
     20},
    {code::kBadTerrain, Severity::Error,
     [] {
         return withUnits([](auto& m) {
             m.paint(10, 20, 4, 4, '~');
             m.unit(11, 21, 0x02, 0);
         });
     },
     11, 21},
    {code::kBadTerrain, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(11, 21, 0x1E, 0); }); }, 11, 21},
    {code::kBadTerrain, Severity::Error,
     [] {
         return withUnits([](auto& m) {
             m.paint(10, 20, 3, 3, '~').paint(12, 22, 1, 1, 'T');
             m.unit(10, 20, 0x56, 0);
         });
     },
     12, 22},
    {code::kBadTerrain, Severity::Warning,
     [] {
         MapBuilder map = fairMap(); // the mine at (4, 6) over a tile with one forest corner
         map.touch = [](auto& tiles, auto& movement) {
             tiles[6 * 32 + 4] = 0x0700;
             movement[6 * 32 + 4] = 0x0081;
         };
         return map.bytes();
     },
     4, 6},
    {code::kBadOwner, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(12, 20, 0x02, 9); }); }, 12, 20},
    {code::kUnknownType, Severity::Error,
     [] { return withUnits([](auto& m) { m.unit(12, 20, 0x22, 0); }); }, 12, 20},
    {code::kHallNearMine, Severity::Warning,
     [] { return withUnits([](auto& m) { m.unit(8, 6, 0x4A, 0); }); }, 8, 6},
    {code::kTooFewStarts, Severity::Warning,
     [] {
         MapBuilder map(32, '.');
         map.owners[1] = 3; // nobody: no seat without a start
         map.start(4, 14, 0);
         return map.bytes();
     }},
    // A person seated with neither units nor a start while others have starts: no game.
    {code::kMissingStart, Severity::Error,
     [] {
         MapBuilder map(32, '.');
         map.start(4, 14, 0);
         return map.bytes();
     }},
    // A computer seated so only drops out.
    {code::kMissingStart, Severity::Warning,
     [] {
         MapBuilder map(32, '.');
         map.owners[1] = 4;
         map.start(4, 14, 0);
         return map.bytes();
     }},
    // A person with units but no start plays from the units.
    {code::kMissingStart, Severity::Warning,
     [] {
         MapBuilder map(32, '.');
         map.owners[2] = 5;
         map.start(4, 14, 0).start(24, 14, 1).unit(12, 20, 0x02, 2);
         return map.bytes();
     }},
    // The only mine stands across the water from the first start.
    {code::kNoMineByLand, Severity::Warning,
     [] {
         MapBuilder map(32, '.');
         map.paint(16, 0, 2, 32, '~');
         map.start(4, 4, 0).start(24, 24, 1).unit(22, 6, 0x5C, 15, 10);
         return map.bytes();
     },
     4, 4},
    {code::kNoStart, Severity::Warning,
     [] { return withUnits([](auto& m) { m.unit(12, 20, 0x02, 2); }); }},
    {code::kStartWithoutUnits, Severity::Warning,
     [] { return withUnits([](auto& m) { m.unit(15, 28, 0x5E, 2); }); }, 15, 28},
    {code::kTwoStarts, Severity::Warning,
     [] { return withUnits([](auto& m) { m.unit(15, 28, 0x5E, 0); }); }, 15, 28},
    {code::kRaceMismatch, Severity::Warning,
     [] {
         MapBuilder map = fairMap();
         map.races[1] = 0; // player 2 plays Human on an Orc start
         return map.bytes();
     },
     27, 14},
    {code::kGoldSpread, Severity::Warning,
     [] {
         return withUnits([](auto& m) { m.paint(16, 0, 1, 32, '^').unit(4, 22, 0x5C, 15, 30); });
     }},
    {code::kAreaSpread, Severity::Warning,
     [] { return withUnits([](auto& m) { m.paint(20, 0, 1, 32, '^'); }); }},
    {code::kEnemySpread, Severity::Warning,
     [] {
         MapBuilder map(32, '.');
         map.start(2, 2, 0).start(6, 2, 1).start(28, 28, 2);
         return map.bytes();
     }},
};

TEST(MapCheck, EachCodeHasItsFixture) {
    for (const CodeCase& c : kCodeCases) {
        const CheckResult result = checkMap(c.file());
        auto found = std::find_if(result.findings.begin(), result.findings.end(),
                                  [&](const Finding& f) { return f.code == c.code; });
        ASSERT_NE(found, result.findings.end()) << c.code;
        EXPECT_EQ(found->severity, c.severity) << c.code;
        EXPECT_EQ(result.hasError(), c.severity == Severity::Error) << c.code;
        if (c.x >= 0) {
            EXPECT_EQ(found->x, c.x) << c.code;
            EXPECT_EQ(found->y, c.y) << c.code;
        }
        EXPECT_FALSE(found->sentence.empty());
    }
}

// Copies of a record, wherever they stand in the list, make one finding each, named in the
// order of cell, type and owner; a start marker listed twice is left to the player checks.
TEST(MapCheck, RepeatedRecordsAreOneFindingEach) {
    const auto bytes = withUnits([](MapBuilder& m) {
        m.units.push_back(m.units.front()); // the first start marker again
        m.unit(20, 20, 0x02, 0).unit(9, 18, 0x02, 1).unit(20, 20, 0x02, 0);
        m.unit(9, 18, 0x02, 1).unit(20, 20, 0x02, 0).unit(20, 20, 0x02, 1);
    });
    std::vector<std::string> listed;
    for (const Finding& finding : checkMap(bytes).findings) {
        if (finding.sentence.find(" is listed ") != std::string::npos)
            listed.push_back(finding.sentence);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "The Peasant of player 2 (Blue) at (9, 18) is listed 2 times: the "
                          "copies stand on one another.",
                          "The Peasant of player 1 (Red) at (20, 20) is listed 3 times: the "
                          "copies stand on one another.",
                      }));
}

TEST(MapCheck, TwoStartsOnACorridor) {
    MapBuilder map(32, '^');
    map.paint(2, 5, 20, 1, '.');
    map.unit(2, 5, 0x5E, 0).unit(2, 5, 0x02, 0).unit(21, 5, 0x5F, 1).unit(21, 5, 0x03, 1);
    const CheckResult result = checkMap(map.bytes());
    ASSERT_EQ(result.starts.size(), 2u);
    for (const StartFigures& start : result.starts) {
        EXPECT_EQ(start.enemyReach, EnemyReach::Land);
        EXPECT_EQ(start.nearestEnemy, 19);
        EXPECT_EQ(start.area, 10u); // the cells of its half, the middle falling on no tie
        EXPECT_EQ(start.nearestMine, -1);
    }
    EXPECT_DOUBLE_EQ(fairnessSpread(result.starts), 0.0);
}

TEST(MapCheck, StartOnAnIslandIsReachedBySeaOnly) {
    MapBuilder map(32, '~');
    map.paint(0, 0, 32, 10, '.').paint(20, 20, 5, 4, '.');
    map.start(4, 4, 0).start(21, 21, 1);
    CheckResult result = checkMap(map.bytes());
    ASSERT_EQ(result.starts.size(), 2u);
    EXPECT_EQ(result.starts[0].enemyReach, EnemyReach::SeaOnly);
    EXPECT_EQ(result.starts[1].enemyReach, EnemyReach::SeaOnly);
    EXPECT_EQ(result.starts[1].area, 20u);
    EXPECT_EQ(result.starts[0].area, 320u);
    EXPECT_DOUBLE_EQ(fairnessSpread(result.starts), 300.0 / 170.0); // area only: no gold, no road

    // With the sea cut by rock the island cannot be reached at all.
    map.paint(0, 10, 32, 2, '^');
    result = checkMap(map.bytes());
    EXPECT_EQ(result.starts[0].enemyReach, EnemyReach::Unreachable);
    const auto lines = fairnessTable("m.pud", result.starts);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[2].find("unreachable"), std::string::npos) << lines[2];
}

TEST(MapCheck, MineBehindWaterIsNotCounted) {
    MapBuilder map(32, '.');
    map.paint(20, 0, 1, 32, '~');
    map.start(5, 10, 0).start(5, 28, 1);
    map.unit(10, 9, 0x5C, 15, 4).unit(25, 9, 0x5C, 15, 40);
    const CheckResult result = checkMap(map.bytes());
    ASSERT_EQ(result.starts.size(), 2u);
    EXPECT_EQ(result.starts[0].nearestMine, 4); // (5, 10) to (9, 10), beside the mine
    EXPECT_EQ(result.starts[0].goldWithin20, 10000u);
    EXPECT_EQ(result.starts[0].goldWithin40, 10000u);
}

// Every figure of the starts of each drawn map, and the mine-by-land warnings, as one whole
// plain walk per start gives them, for the cases the check's own walks take apart: starts on
// closed cells (each walks on to its enemy) or all on open ones (the walk from all of them
// finds the enemies), two starts on one cell, a start on water, islands on one sea and in a
// lake of their own, a mine near as the crow flies but beyond 20 steps of walking (the walk
// from a start stops once every mine that may lie within 40 steps is reached), a mine and an
// enemy beyond 40 steps, a start walled in.
TEST(MapCheck, FiguresAgreeWithOneWalkPerStart) {
    auto islands = [] {
        MapBuilder map(32, '~');
        map.paint(0, 0, 8, 8, '.').paint(20, 0, 8, 8, '.');
        map.paint(16, 16, 16, 16, '^').paint(18, 18, 12, 12, '~').paint(22, 22, 4, 4, '.');
        map.start(2, 2, 0).start(22, 2, 1).start(23, 23, 2);
        map.unit(3, 4, 0x5C, 15, 4);
        return map;
    };
    // A corridor winding down the map, three cells a turn.
    auto winding = [] {
        MapBuilder map(32, '^');
        for (int row = 1; row < 30; row += 4) {
            map.paint(1, row, 30, 1, '.');
            if (row + 4 < 30)
                map.paint(row % 8 == 1 ? 30 : 1, row, 1, 5, '.');
        }
        map.start(1, 1, 0).start(3, 29, 1);
        map.unit(20, 22, 0x5C, 15, 8); // beside the corridor
        return map;
    };
    using Starts = std::vector<StartFigures>;
    struct Case {
        std::string name;
        std::function<MapBuilder()> draw;
        std::function<bool(const Starts&)> shows; // what the drawing is for
    };
    auto reach = [](const Starts& starts, std::vector<EnemyReach> expected) {
        std::vector<EnemyReach> got;
        for (const StartFigures& start : starts)
            got.push_back(start.enemyReach);
        return got == expected;
    };
    const Case cases[] = {
        {"open starts", fairMap, [](const Starts& s) { return s[0].nearestEnemy == 23; }},
        {"a start under a farm",
         [] {
             MapBuilder map = fairMap();
             map.unit(4, 14, 0x3A, 0).start(16, 20, 2);
             return map;
         },
         [](const Starts& s) { return s[0].nearestEnemy == 12 && s[1].nearestEnemy == 11; }},
        {"every start closed",
         [] {
             MapBuilder map = fairMap();
             return map.unit(4, 14, 0x3A, 0).unit(27, 14, 0x3B, 1);
         },
         [&](const Starts& s) {
             return reach(s, {EnemyReach::Unreachable, EnemyReach::Unreachable});
         }},
        {"two starts on one cell", [] { return fairMap().start(4, 14, 2).start(16, 28, 3); },
         [](const Starts& s) { return s[0].nearestEnemy == 0 && s[0].area == 0; }},
        {"a start on water",
         [] {
             MapBuilder map = fairMap();
             map.paint(10, 20, 12, 12, '~');
             return map.start(15, 25, 2);
         },
         [](const Starts& s) { return s[2].enemyReach == EnemyReach::SeaOnly; }},
        {"islands", islands,
         [&](const Starts& s) {
             return reach(s, {EnemyReach::SeaOnly, EnemyReach::SeaOnly, EnemyReach::Unreachable});
         }},
        {"islands, one start closed", [&] { return islands().unit(22, 2, 0x3A, 1); },
         [&](const Starts& s) {
             return reach(s, {EnemyReach::SeaOnly, EnemyReach::SeaOnly, EnemyReach::Unreachable});
         }},
        {"a mine near as the crow flies, far round a wall",
         [] {
             MapBuilder map(32, '.');
             map.paint(8, 0, 1, 15, '^').start(4, 2, 0).start(28, 28, 1);
             return map.unit(1, 5, 0x5C, 15, 4).unit(10, 2, 0x5C, 15, 8);
         },
         [](const Starts& s) {
             return s[0].nearestMine == 2 && s[0].goldWithin20 == 10000 &&
                    s[0].goldWithin40 == 30000;
         }},
        {"mine and enemy beyond 40 steps", winding,
         [](const Starts& s) { return s[0].nearestMine > 40 && s[0].nearestEnemy > 40; }},
        {"walled in",
         [] {
             MapBuilder map = fairMap();
             map.paint(12, 20, 7, 7, '^').paint(14, 22, 3, 3, '.');
             return map.start(15, 23, 2);
         },
         [](const Starts& s) { return s[2].enemyReach == EnemyReach::Unreachable; }},
        {"one start", [] { return MapBuilder(32, '.').start(3, 3, 0).unit(9, 9, 0x5C, 15, 2); },
         [](const Starts& s) { return s[0].enemyReach == EnemyReach::NoEnemy; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Finding> findings;
        const std::vector<std::uint8_t> bytes = c.draw().bytes();
        const ScenarioData data = readScenarioData(bytes, findings);
        EXPECT_TRUE(c.shows(pud::testing::expectFiguresOfPlainWalks(data)));
    }
}

TEST(WalkDistances, NoSlippingBetweenTwoClosedCorners) {
    Passability map{4, 4, std::vector<std::uint8_t>(16, kLandMove)};
    map.cells[1] = map.cells[4] = 0; // (1, 0) and (0, 1)
    const Cell start{0, 0};
    std::vector<int> steps = walkDistances(map, kLandMove, std::span(&start, 1));
    EXPECT_EQ(steps[5], kUnreached);
    EXPECT_EQ(steps[15], kUnreached);
    map.cells[1] = kLandMove;
    steps = walkDistances(map, kLandMove, std::span(&start, 1));
    EXPECT_EQ(steps[5], 1); // diagonally past the open corner
    EXPECT_EQ(steps[15], 3);
    EXPECT_EQ(walkDistances(map, kSeaMove, std::span(&start, 1))[1], kUnreached);
}

// The owner of each cell by one walk per source, compared cell by cell.
std::vector<int> closestByEachWalk(const Passability& map, std::span<const Cell> sources) {
    std::vector<int> owner(map.cells.size(), kUnreached), best(map.cells.size(), kUnreached);
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<int> steps = walkDistances(map, kLandMove, sources.subspan(s, 1));
        for (std::size_t cell = 0; cell < steps.size(); ++cell) {
            if (steps[cell] == kUnreached)
                continue;
            if (best[cell] == kUnreached || steps[cell] < best[cell]) {
                best[cell] = steps[cell];
                owner[cell] = static_cast<int>(s);
            } else if (steps[cell] == best[cell]) {
                owner[cell] = kTied;
            }
        }
    }
    return owner;
}

TEST(WalkDistances, ClosestSourceInOneWalk) {
    // A 7 x 5 field with a wall across column 3 but for its top cell, a closed cell beside the
    // wall, and sources: apart, on the same cell, on a closed cell, off the map.
    Passability map{7, 5, std::vector<std::uint8_t>(35, kLandMove)};
    for (int y = 1; y < 5; ++y)
        map.cells[static_cast<std::size_t>(y * 7 + 3)] = 0;
    map.cells[2 * 7 + 1] = 0;
    const std::vector<std::vector<Cell>> cases = {
        {{0, 4}, {6, 4}},         // tied down column 3's top cell and beyond
        {{0, 0}, {6, 2}, {5, 4}}, // a tie between two on one side of the wall
        {{2, 2}, {2, 2}},         // one cell twice: every cell tied
        {{1, 2}, {0, 0}},         // a source on a closed cell still walks out
        {{3, 3}, {6, 0}},         // and one inside the wall
        {{-1, 0}, {9, 9}, {4, 4}} // off the map: reaches nothing
    };
    for (const auto& sources : cases) {
        std::vector<int> owner;
        closestSource(map, kLandMove, sources, owner);
        EXPECT_EQ(owner, closestByEachWalk(map, sources)) << sources[0].x << "," << sources[0].y;
    }
    std::vector<int> owner;
    const std::vector<Cell> apart = {{0, 4}, {6, 4}};
    closestSource(map, kLandMove, apart, owner);
    EXPECT_EQ(owner[3], kTied);     // the gap in the wall, 4 steps from each
    EXPECT_EQ(owner[2 * 7 + 0], 0); // beside the first source
    EXPECT_EQ(owner[2 * 7 + 1], kUnreached);
}

TEST(MapCheck, OutputLines) {
    Finding finding{code::kOverlap, Severity::Error, 0, 3, 4, "Two units share a cell."};
    EXPECT_EQ(findingLine("a.pud", finding),
              "a.pud: error units.overlap (3, 4) Two units share a cell.");
    finding.x = finding.y = -1;
    EXPECT_EQ(findingLine("a.pud", finding),
              "a.pud: error units.overlap (-, -) Two units share a cell.");
    const std::string json = checkJson("a\"b.pud", checkMap(fairMap().bytes()));
    EXPECT_EQ(json.rfind("{\"file\":\"a\\\"b.pud\",\"error\":false,\"findings\":[],", 0), 0u)
        << json;
    EXPECT_NE(json.find("\"enemy_reach\":\"land\""), std::string::npos);
    // Quotes, backslashes and control bytes are escaped; other bytes, 0x7F and up, go in as
    // they are.
    const std::string odd = checkJson("maps/a long name\\\x01x\x1f\x7f\xc3\xa9\"and more.pud", {});
    EXPECT_EQ(
        odd.rfind("{\"file\":\"maps/a long name\\\\\\u0001x\\u001f\x7f\xc3\xa9\\\"and more.pud\",",
                  0),
        0u)
        << odd;
}

TEST(MapCheck, BadInputsNeverReachOutsideTheGrids) {
    // Units far off a map whose grids do not fit, a "DIM " of 0 x 0, and no grid at all.
    MapBuilder map = fairMap();
    map.unit(65535, 65535, 0x5C, 15).unit(31, 31, 0x65, 0);
    map.dimWidth = 0;
    EXPECT_TRUE(checkMap(map.bytes()).hasError());
    map.leaveOut = {"MTXM", "SQM ", "DIM "};
    EXPECT_TRUE(checkMap(map.bytes()).hasError());
    EXPECT_TRUE(checkMap({}).hasError());
}

} // namespace
} // namespace pud
