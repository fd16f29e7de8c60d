/*
 * Unit tests of GeneratorMap's cell indexing and section lengths, its unit table with its
 * 600-entry limit and single undo of deleting every unit, and stripTileVariants clearing variant
 * bits only inside the map's size.
 */
#include "generator/core/files/scenario_file.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgemap {
namespace {

TEST(GeneratorMap, CellIndexFollowsTheMapSize) {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(64);
    // The index is row-major: (0,1) on a 64-wide map is 64, and (63,63) is 63·64+63 = 4095. The
    // 4096 cells take 8192 bytes of two-byte tiles and 4096 bytes of oil map, one byte each.
    EXPECT_EQ(map->cellIndex(0, 1), 64u);
    EXPECT_EQ(map->cellIndex(63, 63), 4095u);
    EXPECT_EQ(map->tileLength(), 8192u);
    EXPECT_EQ(map->oilMapLength(), 4096u);
}

TEST(GeneratorMap, AppendUnitCountsAndRefusesPastTheTable) {
    auto map = std::make_unique<GeneratorMap>();
    for (std::size_t i = 0; i < kMaxUnits; ++i)
        ASSERT_TRUE(map->appendUnit(static_cast<std::uint16_t>(i), 1, 0x39, 15, 0));
    EXPECT_EQ(map->unitCount, 600);
    EXPECT_EQ(map->placementCount, 600);
    // Each unit record counts 8 bytes, so 600 units give 4800.
    EXPECT_EQ(map->unitLength, 4800u);
    // Once the table is full, an append returns false and changes neither the count nor the
    // records.
    EXPECT_FALSE(map->appendUnit(1, 1, 0x39, 15, 0));
    EXPECT_EQ(map->unitCount, 600);
    EXPECT_EQ(map->units[599], (pud::UnitRecord{599, 1, 0x39, 15, 0}));
}

TEST(GeneratorMap, DeleteAllUnitsAndUndo) {
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;

    // Deleting from an empty table offers no undo.
    map->deleteAllUnits(); // nothing to delete: no undo offered
    EXPECT_FALSE(map->undoAvailable);

    map->appendUnit(3, 4, 0x5C, 15, 40);
    map->appendUnit(5, 6, 0x5E, 0, 1);
    map->deleteAllUnits();
    EXPECT_EQ(map->unitCount, 0);
    EXPECT_EQ(map->unitLength, 0u);

    auto bytes = writeScenario(*map, settings);
    // After deletion the scenario ends with a UNIT tag followed by four zero bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
              (std::vector<std::uint8_t>{'U', 'N', 'I', 'T', 0, 0, 0, 0}));

    EXPECT_TRUE(map->undoDeleteAllUnits());
    EXPECT_EQ(map->unitCount, 2);
    EXPECT_EQ(map->placementCount, 2);
    // Undo restores both records, at 2 × 8 = 16 bytes.
    EXPECT_EQ(map->unitLength, 16u);
    EXPECT_EQ(map->units[1], (pud::UnitRecord{5, 6, 0x5E, 0, 1}));
    // Only a single undo is kept; the second attempt fails and leaves both units in place.
    EXPECT_FALSE(map->undoDeleteAllUnits()) << "one undo only";
    EXPECT_EQ(map->unitCount, 2);
}

TEST(TileVariants, StripSetsPlainAndStraightTilesToVariantZero) {
    auto map = std::make_unique<GeneratorMap>();
    map->setMapSize(32);
    const std::uint16_t before[] = {0x001C, 0x008F, 0x0721, 0x02B2, 0x0453, 0x0005, 0x0901, 0x0090};
    // Matching entries show which tiles change. Family 0 tiles and the 0x07 and 0x02 tiles lose
    // their low nibble, while 0x0453, 0x0005, 0x0901 and 0x0090 stay as they are.
    const std::uint16_t after[] = {0x0010, 0x0080, 0x0720, 0x02B0, 0x0453, 0x0005, 0x0901, 0x0090};
    for (int i = 0; i < 8; ++i)
        map->tiles[i] = before[i];
    // Index 1024 is the first cell past a 32 × 32 map, so this checks that stripping stops at
    // mapSize even though the tile array is longer.
    map->tiles[1024] = 0x0055; // beyond a 32 x 32 map
    stripTileVariants(*map);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(map->tiles[i], after[i]) << std::hex << before[i];
    EXPECT_EQ(map->tiles[1024], 0x0055);
}

} // namespace
} // namespace forgemap
