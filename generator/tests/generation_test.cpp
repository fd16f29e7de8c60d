/*
 * Tests map generation through the test Generator. It checks the RandomSource sequence, that a
 * seed alone decides the written scenario, that tiles agree at shared corners, and that units keep
 * their spacing and symmetry. It also checks that Terrain Edit mode grows bare terrain and that a
 * small map writes small grids. Seed handling is tested through the driver: a clock supplies new
 * seeds, Hold Pattern repeats a map, and Regenerate Last Map switches between the last two maps. A
 * map without human players asks first, and Generate From Seed uses a settings file and then
 * restores the user's own settings.
 */
#include "common/sections.h"
#include "generator/core/commands/settings_commands.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/model/random_source.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

namespace forgemap {
namespace {

using test::Generator;

// 64-bit FNV-1a: starts from the standard offset basis, then for each byte xors it in and
// multiplies by the FNV prime, wrapping modulo 2^64.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

TEST(RandomSource, IsTheCRuntimeSequence) {
    RandomSource random;
    random.srand(1);
    // These values after srand(1) pin the sequence, so any change to the recurrence shows up here.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(random.rand(), value);
    // Even the largest seed must give only values from 0 to 32767.
    random.srand(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        int value = random.rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

TEST(Generation, SameSeedSameFile) {
    Generator a, b;
    ASSERT_TRUE(a.generate(20261216));
    ASSERT_TRUE(b.generate(20261216));
    auto first = writeScenario(*a.map, a.settings);
    EXPECT_EQ(first, writeScenario(*b.map, b.settings));
    // Generating again on the same Generator checks that nothing left over from the first run
    // changes the result.
    ASSERT_TRUE(a.generate(20261216));
    EXPECT_EQ(writeScenario(*a.map, a.settings), first) << "again in the same process";
    // The next seed must give different bytes.
    ASSERT_TRUE(a.generate(20261217));
    EXPECT_NE(writeScenario(*a.map, a.settings), first);
    // Pinned so that a change to any pass, or to the order of its draws, shows up here.
    EXPECT_EQ(fnv1a(first), 9414806044594808931u);
}

// One map shape to generate: size index, number of players (2 to 8), a symmetric flag and a
// dirt-base flag.
struct Shape {
    int sizeIndex;
    int players;
    int symmetric;
    int dirtBase;
};

// Covers every size index, symmetric maps with 2, 4 and 8 players, and uneven player counts such
// as 3 and 5.
const Shape kShapes[] = {{0, 2, 0, 0}, {0, 2, 1, 0}, {0, 4, 1, 0}, {0, 8, 1, 1}, {1, 3, 0, 1},
                         {2, 4, 1, 0}, {3, 2, 0, 0}, {3, 8, 0, 0}, {0, 5, 0, 0}};

void shape(Generator& g, const Shape& s) {
    g.settings.mapSizeIndex = s.sizeIndex;
    // playerCountIndex counts from 2 players, so 8 players is index 6.
    g.settings.playerCountIndex = s.players - 2;
    g.settings.symmetric = s.symmetric;
    g.settings.dirtBase = s.dirtBase;
    // Caps gold mines and oil patches at 16 less 4 per size step: 16 at index 0, down to 4 at
    // index 3.
    g.settings.goldMineCount = std::min(g.settings.goldMineCount, 16 - 4 * s.sizeIndex);
    g.settings.oilPatchCount = std::min(g.settings.oilPatchCount, 16 - 4 * s.sizeIndex);
}

TEST(Generation, TilesAgreeAtEverySharedCorner) {
    for (const Shape& s : kShapes) {
        for (std::uint32_t seed : {1u, 99u, 31337u}) {
            Generator g;
            shape(g, s);
            g.settings.fillerTilesLevel = 4;
            ASSERT_TRUE(g.generate(seed));
            const GeneratorMap& map = *g.map;
            const int n = map.mapSize;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    // cornerTerrains gives the terrain at the top-left, top-right, bottom-left and
                    // bottom-right corners, as the comparisons below pair them; 0 in the first
                    // entry means no terrain pair draws the tile.
                    auto here = test::cornerTerrains(map.tiles[map.cellIndex(x, y)]);
                    ASSERT_NE(here[0], 0) << "a tile no pair draws at " << x << "," << y;
                    // Compares this tile's right edge with its right neighbour's left edge; the
                    // block below compares its bottom edge with the top edge of the tile beneath.
                    if (x + 1 < n) {
                        auto right = test::cornerTerrains(map.tiles[map.cellIndex(x + 1, y)]);
                        ASSERT_EQ(here[1], right[0]) << s.sizeIndex << " seed " << seed;
                        ASSERT_EQ(here[3], right[2]) << s.sizeIndex << " seed " << seed;
                    }
                    if (y + 1 < n) {
                        auto below = test::cornerTerrains(map.tiles[map.cellIndex(x, y + 1)]);
                        ASSERT_EQ(here[2], below[0]) << s.sizeIndex << " seed " << seed;
                        ASSERT_EQ(here[3], below[1]) << s.sizeIndex << " seed " << seed;
                    }
                }
            }
        }
    }
}

TEST(Generation, UnitsKeepTheirDistances) {
    for (std::uint32_t seed : {5u, 6u, 7u, 8u}) {
        Generator g;
        // Eight players and the largest mine, oil and critter counts give the densest placement.
        g.settings.playerCountIndex = 6;
        g.settings.goldMineCount = 16;
        g.settings.oilPatchCount = 16;
        g.settings.crittersLevel = 4;
        ASSERT_TRUE(g.generate(seed));
        const GeneratorMap& map = *g.map;
        // True when the two units share a cell, or when they differ on either axis by more than 0
        // and less than d. With d = 7, an offset of (3, 50) counts as near, while (0, 50) and (7,
        // 7) do not.
        auto near = [](const pud::UnitRecord& a, const pud::UnitRecord& b, int d) {
            int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
            return (dx > 0 && dx < d) || (dy > 0 && dy < d) || (dx == 0 && dy == 0);
        };
        int starts = 0;
        for (std::size_t i = 0; i < map.unitCount; ++i) {
            const auto& a = map.units[i];
            // Masking off the low four bits drops the tile's variant and leaves the ground kind.
            const std::uint16_t ground = map.tiles[map.cellIndex(a.x, a.y)] & 0xFFF0;
            // Oil patches must sit on odd coordinates.
            if (a.type == 0x5D) {
                EXPECT_EQ(a.x % 2, 1);
                EXPECT_EQ(a.y % 2, 1);
            }
            if (a.type == 0x5E || a.type == 0x5F) {
                ++starts;
                EXPECT_TRUE(ground == Tile::Grass || ground == Tile::Dirt) << std::hex << ground;
                // Each start is followed in the list by its worker, whose type is 0x02 plus the
                // start's offset from 0x5E.
                EXPECT_EQ(map.units[i + 1].type, 0x02 + (a.type - 0x5E)) << "its worker follows";
            }
            if (a.type == 0x39) {
                EXPECT_TRUE(ground == Tile::Grass || ground == Tile::Dirt) << std::hex << ground;
            }
            // Each pair is checked once, the later unit against every earlier one, so the
            // start-by-mine rule applies only to mines listed before the start.
            for (std::size_t j = 0; j < i; ++j) {
                const auto& b = map.units[j];
                if (a.type == 0x5D && b.type == 0x5D) {
                    EXPECT_FALSE(near(a, b, 7)) << "oil " << i << " " << j;
                }
                if (a.type >= 0x5E && a.type <= 0x5F && b.type >= 0x5E && b.type <= 0x5F) {
                    EXPECT_FALSE(near(a, b, 10)) << "starts " << i << " " << j;
                }
                if (a.type >= 0x5E && a.type <= 0x5F && b.type == 0x5C) {
                    EXPECT_FALSE(near(a, b, 5)) << "start by a mine " << i << " " << j;
                }
                if (a.type == 0x39) {
                    EXPECT_FALSE(near(a, b, 3)) << "critter " << i << " by unit " << j;
                }
            }
        }
        // Every placed player has exactly one start unit.
        EXPECT_EQ(starts, g.state.playersPlaced);
    }
}

// The point that a symmetry of the map gives for a one-cell object at (x, y).
struct Image {
    int x, y;
};

TEST(Generation, SymmetricMapsPlaceMirroredUnits) {
    for (int players : {2, 4, 8}) {
        Generator g;
        g.settings.symmetric = 1;
        g.settings.playerCountIndex = players - 2;
        g.settings.goldMineCount = 2;
        g.settings.oilPatchCount = 2;
        g.settings.crittersLevel = 0;
        ASSERT_TRUE(g.generate(424242));
        const GeneratorMap& map = *g.map;
        std::vector<Image> starts, mines;
        for (std::size_t i = 0; i < map.unitCount; ++i) {
            const auto& u = map.units[i];
            if (u.type == 0x5E || u.type == 0x5F)
                starts.push_back({u.x, u.y});
            if (u.type == 0x5C)
                mines.push_back({u.x, u.y});
        }
        ASSERT_EQ(static_cast<int>(starts.size()), players);
        // The mine count must be a whole multiple of the player count.
        ASSERT_EQ(mines.size() % players, 0u);
        auto contains = [](const std::vector<Image>& set, Image p) {
            return std::any_of(set.begin(), set.end(),
                               [&](const Image& q) { return q.x == p.x && q.y == p.y; });
        };
        // A start mirrors at s - 1, the anchor of a 3 x 3 mine at s - 4.
        for (const std::vector<Image>* set : {&starts, &mines}) {
            // With s = 128, a start at (10, 20) needs (117, 107); with four players also (107,
            // 10), and with eight also (20, 10).
            const int far = map.mapSize - (set == &starts ? 1 : 4);
            for (const Image& p : *set) {
                // Every symmetric map has the half-turn image.
                EXPECT_TRUE(contains(*set, {far - p.x, far - p.y})) << players;
                if (players >= 4) {
                    // Four or more players add the quarter-turn image.
                    EXPECT_TRUE(contains(*set, {far - p.y, p.x})) << players;
                }
                if (players == 8) {
                    // Eight players add the mirror across the main diagonal.
                    EXPECT_TRUE(contains(*set, {p.y, p.x})) << players;
                }
            }
        }
    }
}

TEST(Generation, TerrainEditModeGrowsTerrainOnly) {
    Generator g;
    g.state.terrainEditMode = true;
    ASSERT_TRUE(g.generate(77));
    EXPECT_EQ(g.map->unitCount, 0);
    // The low four bits hold the variant, so they must all be zero.
    for (std::size_t i = 0; i < g.map->cellCount(); ++i)
        ASSERT_EQ(g.map->tiles[i] & 0xF, 0) << "no variants at " << i;
}

TEST(Generation, SmallMapWritesSmallGrids) {
    Generator g;
    g.settings.mapSizeIndex = 3;
    g.settings.goldMineCount = 4;
    g.settings.oilPatchCount = 4;
    ASSERT_TRUE(g.generate(3));
    auto bytes = writeScenario(*g.map, g.settings);
    auto sections = pud::walkSections(bytes);
    EXPECT_EQ(pud::findSection(sections, "MTXM")->declaredLength, 2048u);
    EXPECT_EQ(pud::findSection(sections, "OILM")->declaredLength, 1024u);
    // A 32 x 32 map: MTXM, SQM and REGM take 2 bytes per cell and OILM 1, so 7 bytes per cell. The
    // 6822 is the 6678 bytes of fixed-length section data listed in corpus_test plus 144, eight
    // for each of the 18 section headers. Each unit adds 8 bytes.
    EXPECT_EQ(bytes.size(), 6822u + 7 * 1024 + 8 * g.map->unitCount);
}

TEST(Generation, VariantsComeOffAgain) {
    Generator g;
    g.state.terrainEditMode = true;
    ASSERT_TRUE(g.generate(12));
    auto grown = g.map->tiles;
    // Variants are drawn at level 4 from the state's random source.
    addTileVariants(*g.map, 4, g.state.random);
    EXPECT_NE(g.map->tiles, grown);
    stripTileVariants(*g.map);
    EXPECT_EQ(g.map->tiles, grown);
}

TEST(GenerationSeeds, HoldPatternAndRegenerate) {
    Generator g;
    std::int64_t now = 1000;
    // The clock returns a larger value at each call, so each seed taken from it differs.
    g.state.clock = [&now] { return now++; };

    g.driver.generateMap();
    const std::uint32_t first = g.state.currentSeed;
    auto firstTiles = g.map->tiles;
    g.driver.generateMap();
    EXPECT_NE(g.state.currentSeed, first) << "a new seed without Hold Pattern";
    EXPECT_NE(g.map->tiles, firstTiles);

    // With Hold Pattern on, the same seed is used again and the tiles repeat.
    g.state.holdPattern = true;
    auto held = g.map->tiles;
    g.driver.generateMap();
    EXPECT_EQ(g.map->tiles, held) << "Hold Pattern repeats the map";
    g.state.holdPattern = false;

    auto current = g.map->tiles;
    // Regenerate Last Map goes back to the map before, and calling it again returns, so it
    // switches between the last two maps.
    g.driver.regenerateLastMap();
    EXPECT_EQ(g.map->tiles, firstTiles) << "Regenerate Last Map gives the map before";
    g.driver.regenerateLastMap();
    EXPECT_EQ(g.map->tiles, current) << "and toggles back";
}

TEST(GenerationSeeds, NoHumanPlayersAsksFirst) {
    Generator g;
    // Neither of the first two controllers is human, which the question below reports.
    g.settings.playerController = {1, 1, 0, 0, 0, 0, 0, 0};
    std::int64_t now = 50;
    g.state.clock = [&now] { return now++; };
    // Cancel declines the question, so nothing is generated and the tiles stay as they were.
    g.messages.answers = {pud::MessageAnswer::Cancel};
    auto before = g.map->tiles;
    EXPECT_FALSE(g.driver.generateMap());
    ASSERT_EQ(g.messages.shown.size(), 1u);
    EXPECT_EQ(g.messages.shown[0].text,
              "There are no human controlled players for this 2 player map.\nIf you do not set "
              "at least one of the first 2 players'\ncontroller to human, you will not be able "
              "to play this map\nwithout modifiction. Do you still want to generate it?");
    EXPECT_EQ(g.messages.shown[0].buttons, pud::MessageButtons::OkCancel);
    EXPECT_EQ(g.map->tiles, before);
    // Keeps the seed the cancelled run left, to check that the next run moves past it.
    const std::uint32_t cancelled = g.state.currentSeed;

    // A cancelled generation leaves the units that Undo Delete All Units can bring back.
    g.messages.answers = {pud::MessageAnswer::Ok};
    ASSERT_TRUE(g.driver.generateMap());
    const std::uint16_t units = g.map->unitCount;
    g.map->deleteAllUnits();
    g.messages.answers = {pud::MessageAnswer::Cancel};
    EXPECT_FALSE(g.driver.generateMap());
    EXPECT_TRUE(g.map->undoDeleteAllUnits());
    EXPECT_EQ(g.map->unitCount, units);

    g.messages.answers = {pud::MessageAnswer::Ok};
    EXPECT_TRUE(g.driver.generateMap());
    EXPECT_GT(g.state.currentSeed, cancelled) << "the seed moved on";
    // Slots 0 and 2 get different owner values, because only slots 0 and 1 are players.
    EXPECT_EQ(g.map->owners[0], 4);
    EXPECT_EQ(g.map->owners[2], 3) << "only two players";
    EXPECT_EQ(g.state.shownName, "Untitled");
}

// Generate From Seed as the window runs it once the dialog is confirmed, the user's own
// settings kept in "current.fgd" in `startDir`.
void generateFromSeed(Generator& g, std::uint32_t seed, const std::filesystem::path& seedFile,
                      const std::filesystem::path& startDir) {
    // The sliders follow the current settings before the driver runs, the state the dialog leaves
    // them in.
    SliderModel& sliders = g.sliders;
    sliders.followMapProperties(g.settings);
    test::ScriptedFiles files;
    SettingsCommands commands(*g.map, g.settings, sliders, g.messages, files, startDir);
    g.driver.generateFromSeed(seed, seedFile, commands, sliders);
}

TEST(GenerationSeeds, GenerateFromSeedUsesTheSeedFileThenRestores) {
    test::TempFolder dir;
    // The seed settings file: a small symmetrical map.
    Generator seedMap;
    seedMap.settings.mapSizeIndex = 2;
    seedMap.settings.symmetric = 1;
    seedMap.settings.goldMineCount = 4;
    seedMap.settings.oilPatchCount = 4;
    seedMap.sliders.followMapProperties(seedMap.settings);
    // The seed file is written first; seedMap then generates with the same seed to give the map to
    // compare against.
    ASSERT_TRUE(writeSettingsFile(dir / "small.fgd", SaveKind::Seed, seedMap.settings, *seedMap.map,
                                  seedMap.messages));
    ASSERT_TRUE(seedMap.generate(4711));

    Generator g;
    g.state.currentSeed = 99;
    // 99 is the seed before this run, and lastSeed must take it.
    generateFromSeed(g, 4711, dir / "small.fgd", dir.path());

    EXPECT_EQ(g.map->mapSize, 64);
    EXPECT_EQ(g.map->tiles, seedMap.map->tiles);
    EXPECT_EQ(g.map->unitCount, seedMap.map->unitCount);
    // Index 0 and not symmetric: these are g's own settings, not the seed file's.
    EXPECT_EQ(g.settings.mapSizeIndex, 0) << "the user's settings are back";
    EXPECT_EQ(g.settings.symmetric, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "current.fgd"));
    EXPECT_EQ(g.state.lastSeed, 99u);
}

TEST(GenerationSeeds, SeedFileWithValuesOutOfRangeStillGenerates) {
    test::TempFolder dir;
    // Every int32 field after the signature set to the same wild value: a size index that
    // once divided by zero (4), wrote outside the grids (5, -1), or any other.
    for (std::int32_t wild : {4, 5, -1, 1 << 30, -(1 << 30)}) {
        Generator writer;
        writer.settings = GeneratorSettings{};
        writer.sliders.followMapProperties(writer.settings);
        ASSERT_TRUE(writeSettingsFile(dir / "wild.fgd", SaveKind::Seed, writer.settings,
                                      *writer.map, writer.messages));
        auto bytes = test::readBytes(dir / "wild.fgd");
        // Overwrites each 4-byte little-endian word from offset 29 up to the last one ending at
        // 241, 53 words in all.
        for (std::size_t offset = 29; offset + 4 <= 241; offset += 4) {
            for (std::size_t b = 0; b < 4; ++b)
                bytes[offset + b] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(wild) >> (8 * b));
        }
        test::writeBytes(dir / "wild.fgd", bytes);

        Generator g;
        g.messages.answers.push_back(pud::MessageAnswer::Ok); // no human players: generate anyway
        generateFromSeed(g, 7, dir / "wild.fgd", dir.path());
        const int edge = g.map->mapSize;
        // Whatever the file held, the generated size must be one of the four sizes the size
        // indices give.
        EXPECT_TRUE(edge == 128 || edge == 96 || edge == 64 || edge == 32) << wild;
    }
}

} // namespace
} // namespace forgemap
