/*
 * Tests how a map becomes a picture. terrainPalette gives the colours of each era and falls back
 * to Forest for unknown eras. tileColor gives the palette entry of a tile, or none.
 * buildMapPicture paints each tile's entry and then draws units over them, clipped to the map.
 * writeGifPicture encodes that picture as a GIF87a file. mapOf gives each test a map filled with
 * one tile, and most tests then read single pixels of the picture.
 */
#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/picture/gif_picture.h"
#include "generator/core/picture/map_colors.h"
#include "generator/core/picture/map_picture.h"

#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forgemap {
namespace {

constexpr std::uint16_t kTileOfEntry3 = 0x0100; // a background no unit colour shares

// Fills only the first cellCount tiles for the given size, 128 unless stated.
std::unique_ptr<GeneratorMap> mapOf(std::uint16_t tile, std::uint16_t size = 128) {
    auto map = std::make_unique<GeneratorMap>();
    map->mapSize = size;
    std::fill_n(map->tiles.begin(), map->cellCount(), tile);
    return map;
}

// Eras 1 to 3 share the listed entries with Forest and differ elsewhere. An era out of range,
// above 3 or negative, gets the whole Forest palette.
TEST(MapColors, PaletteFollowsTerrainTypeAndFallsBackToForest) {
    EXPECT_EQ(terrainPalette(Era::Forest)[0], (pud::Rgb{108, 64, 0}));
    EXPECT_EQ(terrainPalette(Era::Winter)[0], (pud::Rgb{16, 80, 128}));
    EXPECT_EQ(terrainPalette(Era::Winter)[25], (pud::Rgb{159, 159, 160}));
    EXPECT_EQ(terrainPalette(Era::Wasteland)[10], (pud::Rgb{48, 16, 0}));
    EXPECT_EQ(terrainPalette(Era::Swampland)[11], (pud::Rgb{127, 87, 63}));
    for (int entry : {13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 26, 27})
        for (std::int32_t era : {1, 2, 3})
            EXPECT_EQ(terrainPalette(era)[entry], terrainPalette(Era::Forest)[entry]) << entry;
    EXPECT_EQ(terrainPalette(7), terrainPalette(Era::Forest));
    EXPECT_EQ(terrainPalette(-1), terrainPalette(Era::Forest));
}

TEST(MapColors, TileColors) {
    const std::optional<std::uint8_t> none;
    // Pairs are taken at the edges of tile ranges, where the entry changes; for example 0x0083
    // gives 25 while 0x0084 gives none.
    const struct {
        std::uint16_t tile;
        std::optional<std::uint8_t> entry;
    } cases[] = {
        {0x0000, 17},   {0x0010, 2},    {0x002F, 3},    {0x0030, 0},    {0x0040, 1},
        {0x0050, 6},    {0x0060, 7},    {0x0070, 11},   {0x0080, 26},   {0x0081, 24},
        {0x0082, 22},   {0x0083, 25},   {0x0084, none}, {0x0085, none}, {0x008F, none},
        {0x0090, 23},   {0x00C5, 23},   {0x00D0, none}, {0x00E0, none}, {0x00FF, none},
        {0x0100, 3},    {0x01E7, 3},    {0x0200, 0},    {0x0210, 4},    {0x02D0, 4},
        {0x02E0, none}, {0x0300, 12},   {0x03F1, 12},   {0x0400, 23},   {0x0451, 22},
        {0x04D0, 25},   {0x04E0, none}, {0x0500, 8},    {0x0510, 5},    {0x0560, 12},
        {0x05F0, none}, {0x0600, 5},    {0x06F3, 5},    {0x0700, 10},   {0x0770, 9},
        {0x07D0, 5},    {0x07E0, none}, {0x0800, 23},   {0x09FF, 23},   {0x0A00, none},
        {0xFFFF, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileColor(c.tile), c.entry) << std::hex << "tile 0x" << c.tile;
}

// Each unit alone at (10, 10) over a background of entry 3.
TEST(MapPicture, UnitFootprintsAndColours) {
    // Each case is one unit at (10, 10) with its owner. The unit covers columns by rows cells with
    // the given entry; a footman of owner 0 is 1 by 2 in entry 16. Owners 8 and 15 on a footman
    // give 27, and a gold mine shows 13 whoever owns it.
    constexpr int kNotDrawn = 0;
    const struct {
        std::uint8_t type;
        std::uint8_t owner;
        int columns; // kNotDrawn: the picture keeps its background
        int rows;
        std::uint8_t entry;
    } cases[] = {
        {0x00, 0, 1, 2, 16},        {0x38, 7, 1, 2, 20},        {0x00, 5, 1, 2, 0},
        {0x00, 8, 1, 2, 27},        {0x00, 15, 1, 2, 27},       {0x39, 0, kNotDrawn, 0, 0},
        {0x3A, 1, 2, 2, 14},        {0x3B, 2, 2, 2, 18},        {0x3C, 2, 3, 3, 18},
        {0x49, 3, 3, 3, 15},        {0x4A, 4, 4, 4, 19},        {0x4B, 6, 4, 4, 17},
        {0x4C, 5, 3, 3, 0},         {0x57, 6, 3, 3, 17},        {0x58, 0, 4, 4, 16},
        {0x5B, 7, 4, 4, 20},        {0x5C, 15, 3, 3, 13},       {0x5C, 2, 3, 3, 13},
        {0x5D, 15, 3, 3, 27},       {0x5E, 0, 2, 2, 16},        {0x5F, 1, 2, 2, 14},
        {0x60, 3, 2, 2, 15},        {0x63, 4, 2, 2, 19},        {0x64, 15, 2, 2, 13},
        {0x65, 15, 4, 4, 13},       {0x66, 0, 2, 2, 13},        {0x67, 0, kNotDrawn, 0, 0},
        {0x68, 0, kNotDrawn, 0, 0}, {0x69, 0, kNotDrawn, 0, 0}, {0xFF, 0, kNotDrawn, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << int(c.type) << " owner "
                                        << std::dec << int(c.owner));
        auto map = mapOf(kTileOfEntry3);
        map->appendUnit(10, 10, c.type, c.owner, 0);
        const pud::IndexedPicture picture = buildMapPicture(*map, Era::Forest);
        // The 12 by 12 window around the unit also checks that nothing is drawn past the
        // footprint, up to 4 cells beyond the largest one.
        for (int y = 6; y < 18; ++y)
            for (int x = 6; x < 18; ++x) {
                const bool covered = x >= 10 && x < 10 + c.columns && y >= 10 && y < 10 + c.rows;
                EXPECT_EQ(picture.at(x, y), covered ? c.entry : 3) << "at " << x << "," << y;
            }
    }
}

// Critters are skipped unless the third argument is true. Then each is drawn 2 by 2: the neutral
// owner 15 gives entry 13 and owner 4 gives 19.
TEST(MapPicture, CrittersOnlyWhenAskedFor) {
    auto map = mapOf(kTileOfEntry3);
    map->appendUnit(10, 10, 0x39, 15, 0); // neutral: yellow
    map->appendUnit(20, 20, 0x39, 4, 0);  // a player's: its colour
    EXPECT_EQ(buildMapPicture(*map, Era::Forest).at(10, 10), 3)
        << "the main picture leaves them out";
    const pud::IndexedPicture picture = buildMapPicture(*map, Era::Forest, true);
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(picture.at(10 + d % 2, 10 + d / 2), 13);
        EXPECT_EQ(picture.at(20 + d % 2, 20 + d / 2), 19);
    }
    EXPECT_EQ(picture.at(12, 10), 3) << "2 x 2 only";
}

TEST(MapPicture, UnitsDrawOverTilesAndEarlierUnitsWithinTheCount) {
    auto map = mapOf(kTileOfEntry3);
    map->appendUnit(20, 20, 0x5C, 15, 0); // gold mine
    map->appendUnit(21, 21, 0x00, 1, 0);  // footman over its middle
    map->appendUnit(40, 40, 0x00, 0, 0);
    // Only the first unitCount units are drawn, so the third one, at (40, 40), leaves the
    // background.
    map->unitCount = 2;

    const pud::IndexedPicture picture = buildMapPicture(*map, Era::Forest);
    // Units are drawn in order, so the footman's 1 by 2 cells show 14 over the mine's 13, and the
    // rest of the mine stays 13.
    EXPECT_EQ(picture.at(20, 20), 13);
    EXPECT_EQ(picture.at(21, 21), 14);
    EXPECT_EQ(picture.at(21, 22), 14);
    EXPECT_EQ(picture.at(22, 22), 13);
    EXPECT_EQ(picture.at(40, 40), 3);
}

TEST(MapPicture, ClipsUnitsAtTheEdges) {
    auto map = mapOf(kTileOfEntry3);
    map->appendUnit(127, 126, 0x5C, 15, 0);
    map->appendUnit(126, 127, 0x00, 0, 0);
    map->appendUnit(300, 5, 0x4A, 0, 0);
    map->appendUnit(5, 128, 0x00, 0, 0);

    const pud::IndexedPicture picture = buildMapPicture(*map, Era::Forest);
    ASSERT_EQ(picture.pixels.size(), 128u * 128u);
    // The mine at (127, 126) keeps only its 2 cells inside the map and the footman at (126, 127)
    // only its top cell: 3 drawn pixels. Units starting at x 300 or y 128 draw nothing.
    EXPECT_EQ(picture.at(127, 126), 13);
    EXPECT_EQ(picture.at(127, 127), 13);
    EXPECT_EQ(picture.at(126, 127), 16);
    // A cell past the right edge is dropped, not carried over to the start of the next row.
    EXPECT_EQ(picture.at(0, 127), 3) << "nothing wraps to the next row";
    EXPECT_EQ(picture.at(0, 0), 3);
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{3}),
              128 * 128 - 3);
}

TEST(MapPicture, SmallMapUsesItsOwnRowLength) {
    // Tile 0x0A00 has no colour, so the background is entry 27. Pixels are indexed with the map's
    // own row length of 32, e.g. the unit at (30, 0) covers (31, 1).
    auto map = mapOf(0x0A00, 32);
    map->tiles[map->cellIndex(5, 1)] = 0x0010;
    map->tiles[map->cellIndex(31, 31)] = 0x0000;
    map->appendUnit(30, 0, 0x3A, 2, 0);

    const pud::IndexedPicture picture = buildMapPicture(*map, Era::Winter);
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 32);
    ASSERT_EQ(picture.pixels.size(), 32u * 32u);
    EXPECT_EQ(picture.at(5, 1), 2);
    EXPECT_EQ(picture.at(31, 31), 17);
    EXPECT_EQ(picture.at(31, 1), 18);
    EXPECT_EQ(picture.at(4, 1), 27) << "unpainted tiles stay black";
}

// All 256 colours are checked: the first kPaletteSize come from the era's palette and the rest are
// zero Rgb. Era 7 checks the fallback.
TEST(MapPicture, ColourTableIsThePaletteThenBlack) {
    auto map = mapOf(0x0000, 32);
    for (std::int32_t era : {0, 1, 2, 3, 7}) {
        const pud::IndexedPicture picture = buildMapPicture(*map, era);
        for (int i = 0; i < 256; ++i) {
            const pud::Rgb expected = i < kPaletteSize ? terrainPalette(era)[i] : pud::Rgb{};
            EXPECT_EQ(picture.colours[i], expected) << "era " << era << " entry " << i;
        }
    }
}

class GifPictureFile : public testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingMessages messages;
};

// The file must hold exactly encodeGif87a of the picture built with the settings' terrain type,
// and no message is shown.
TEST_F(GifPictureFile, WritesTheEncodedMapPicture) {
    auto map = mapOf(0x0050, 64);
    map->appendUnit(3, 3, 0x5C, 15, 0);
    GeneratorSettings settings;
    settings.terrainTypeIndex = Era::Swampland;

    const std::filesystem::path path = folder / "map.gif";
    EXPECT_TRUE(writeGifPicture(path, *map, settings, messages));

    std::vector<std::uint8_t> written;
    ASSERT_TRUE(pud::readFile(path, written));
    EXPECT_EQ(written, pud::encodeGif87a(buildMapPicture(*map, Era::Swampland)));
    EXPECT_TRUE(messages.shown.empty());
}

// A path under a missing folder, an existing folder and a read-only file each fail with the same
// single message. Nothing is created, the folder stays and the old bytes survive.
TEST_F(GifPictureFile, ReportsAFileThatCannotBeOpenedAndLeavesWhatWasThere) {
    auto map = mapOf(0x0050, 32);
    std::filesystem::create_directory(folder / "taken.gif");
    test::writeBytes(folder / "locked.gif", {'o', 'l', 'd'});
    std::filesystem::permissions(folder / "locked.gif", std::filesystem::perms::owner_read);
    for (const char* name : {"missing/map.gif", "taken.gif", "locked.gif"}) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        const std::filesystem::path path = folder / name;

        EXPECT_FALSE(writeGifPicture(path, *map, GeneratorSettings{}, messages));

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Can't open GIF for writing");
        EXPECT_EQ(messages.shown[0].caption, ""); // the program's name
        EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].buttons, pud::MessageButtons::Ok);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.gif"));
    EXPECT_EQ(test::readBytes(folder / "locked.gif"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

} // namespace
} // namespace forgemap
