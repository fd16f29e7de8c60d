/*
 * Tests the map picture. They check the colour given to a tile by its two bytes and the era, and
 * the colour given to a unit owner. They check the picture built from a scenario's tiles and unit
 * squares, the 24-bit bitmap export with its size, row padding and bottom-up row order, and the
 * refusal of maps without a usable grid. They also check how a bitmap path is derived from a
 * scenario path. The fixtures come from the test_scenario helpers: scenarioSections builds the
 * sections, joinSections joins them into file bytes, and openDoc opens those bytes from the
 * temporary folder.
 */
#include "test_scenario.h"
#include "transformer/core/map_picture.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

namespace rotamap {
namespace {

using namespace test;
using pud::Rgb;

TEST(MapPicture, TileColours) {
    struct Case {
        std::uint16_t tile;
        int era;
        Rgb expected;
    };
    const Case cases[] = {
        {0x0050, 0, {32, 96, 0}},     {0x0081, 0, {192, 176, 176}}, {0x0081, 1, {192, 176, 176}},
        {0x0081, 3, {192, 176, 176}}, {0x0091, 0, {32, 96, 0}},     {0x0091, 1, {160, 160, 176}},
        {0x1234, 2, {128, 80, 0}},    {0x0010, 1, {0, 32, 128}},    {0x0088, 1, {112, 64, 32}},
        {0x0214, 2, {128, 80, 0}},    {0x0214, 0, {0, 32, 128}},    {0x0835, 0, {144, 144, 144}},
        {0x0A00, 1, {0, 32, 112}},    {0x0F00, 2, {0, 32, 112}},    {0x0700, 1, {80, 112, 80}},
    };
    // The low byte of the tile is passed first and the high byte second. For example, 0x0214
    // splits into 0x14 and 0x02, and its colour depends on the era: brown in era 2, blue in era 0.
    for (const Case& c : cases)
        EXPECT_EQ(TileColour(static_cast<std::uint8_t>(c.tile),
                             static_cast<std::uint8_t>(c.tile >> 8), c.era),
                  c.expected)
            << std::hex << c.tile << " era " << c.era;
    // Swamp has colours of its own, not those of another era.
    for (int other = 0; other < 3; ++other)
        EXPECT_NE(TileColour(0x50, 0, 3), TileColour(0x50, 0, other));
}

TEST(MapPicture, OwnerColours) {
    // Owners 8 and 255 both give the same grey, {128, 128, 128}.
    const std::pair<int, Rgb> cases[] = {
        {0, {192, 0, 0}},    {1, {0, 0, 192}},     {5, {0, 0, 0}},        {7, {255, 208, 0}},
        {15, {255, 255, 0}}, {8, {128, 128, 128}}, {255, {128, 128, 128}}};
    for (auto [owner, colour] : cases)
        EXPECT_EQ(OwnerColour(static_cast<std::uint8_t>(owner)), colour) << owner;
}

TEST(MapPicture, GrassMapWithUnits) {
    TempFolder folder;
    // The fourth unit starts at x = 0xFFFF, which is -1 as a signed value. Its side-4 square spans
    // x -1 to 2 and y 5 to 8, and only the part on the map is drawn. The unit at 31, 31 shows as a
    // single pixel.
    const std::vector<pud::UnitRecord> units = {
        {10, 20, 0x5C, 1, 0}, // side 3, owner 1
        {0, 0, 0x5D, 2, 0},   // oil patch: black whatever the owner
        {31, 31, 0x4A, 0, 0}, // side 4, mostly off the map
        {0xFFFF, 5, 0x4A, 0, 0},
    };
    auto doc = openDoc(folder, joinSections(scenarioSections(32, 32, units)));
    doc->BuildPicture();
    const MapPicture& picture = doc->picture();
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    EXPECT_TRUE(doc->pictureValid());
    // Every pixel is grass unless one of the unit squares covers it. The owner 0 squares are red
    // and the owner 1 square is blue.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Rgb expected{32, 96, 0};
            if (x >= 10 && x <= 12 && y >= 20 && y <= 22)
                expected = {0, 0, 192};
            if (x <= 2 && y <= 2)
                expected = {0, 0, 0};
            if (x == 31 && y == 31)
                expected = {192, 0, 0};
            if (x <= 2 && y >= 5 && y <= 8)
                expected = {192, 0, 0};
            ASSERT_EQ(picture.at(x, y), expected) << x << "," << y;
        }
}

TEST(MapPicture, ExportWritesTheBitmapBesideTheFile) {
    TempFolder folder;
    auto doc = openDoc(folder, joinSections(scenarioSections(32, 32)), "Duel.PUD");
    ASSERT_TRUE(doc->ExportBitmap());
    const auto bitmap = readBytes(folder.path() / "Duel.bmp");
    // The size is a 54-byte header plus 32 rows of 96 bytes: 32 pixels of 3 bytes each, a multiple
    // of 4, so no padding; 54 + 3072 = 3126.
    ASSERT_EQ(bitmap.size(), 3126u);
    // Pixels are stored as blue, green, red, so the grass colour {32, 96, 0} appears as the bytes
    // 0, 96, 32.
    EXPECT_EQ(bitmap[54 + 0], 0);
    EXPECT_EQ(bitmap[54 + 1], 96);
    EXPECT_EQ(bitmap[54 + 2], 32);

    CRotamapDoc unnamed;
    // A document with no file opened has no path to write beside, so the export fails.
    EXPECT_FALSE(unnamed.ExportBitmap());
}

// A map without its size or with fewer tiles than its size asks for has no picture: the
// export refuses it rather than writing a picture of one colour.
TEST(MapPicture, NoPictureOfAMapWithoutItsGrid) {
    TempFolder folder;
    auto shortGrid = scenarioSections(32, 32);
    // 2 × 32 × 32 − 2 = 2046 bytes, which is 1023 two-byte tiles.
    sectionNamed(shortGrid, "MTXM").data.resize(2 * 32 * 32 - 2);
    auto noSize = scenarioSections(32, 32);
    sectionNamed(noSize, "DIM ").data = {0, 0, 0, 0};
    auto hugeSize = scenarioSections(32, 32);
    // Read as two little-endian 16-bit values, these bytes give 0x1000 = 4096 for each side, so
    // the map asks for 16777216 tiles while the grid holds 1024.
    sectionNamed(hugeSize, "DIM ").data = {0, 16, 0, 16}; // 4096 x 4096
    auto noType = scenarioSections(32, 32);
    // Dropping the first section removes TYPE.
    noType.erase(noType.begin());
    auto otherType = scenarioSections(32, 32);
    // Changing the first byte of TYPE's data means it no longer reads WAR2 MAP.
    otherType.front().data[0] = 'X';
    const struct {
        const char* what;
        std::vector<FixtureSection> sections;
        const char* reason;
    } cases[] = {
        {"short grid", shortGrid, "holds 1023 of the 1024 tiles"},
        {"0 x 0", noSize, "no map size"},
        {"4096 x 4096", hugeSize, "holds 1024 of the 16777216 tiles"},
        {"no TYPE", noType, "not a scenario file"},
        {"TYPE not WAR2 MAP", otherType, "not a scenario file"},
    };
    for (const auto& c : cases) {
        auto doc = openDoc(folder, joinSections(c.sections));
        EXPECT_NE(doc->pictureRefusal().find(c.reason), std::string::npos)
            << c.what << ": " << doc->pictureRefusal();
        const pud::FileResult exported = doc->ExportBitmap();
        EXPECT_FALSE(exported) << c.what;
        EXPECT_NE(exported.error.find(c.reason), std::string::npos) << exported.error;
        // All cases use the same folder and the default name, so checking after each case shows
        // that no refused export wrote a file.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "map.bmp")) << c.what;
    }
    // A complete fixture gives an empty refusal, so the reasons above come only from what each
    // case changed.
    EXPECT_EQ(openDoc(folder, joinSections(scenarioSections(32, 32)))->pictureRefusal(), "");
}

// 33 pixels make 99 bytes and 1 zero of padding; the first stored row is the bottom one.
TEST(MapPicture, OddWidthRowsAndBottomUpOrder) {
    TempFolder folder;
    auto sections = scenarioSections(33, 33);
    setCell(sectionNamed(sections, "MTXM"), 33, 0, 32, 0x0010); // water, bottom-left
    auto doc = openDoc(folder, joinSections(sections));
    ASSERT_TRUE(doc->ExportBitmap());
    const auto bitmap = readBytes(folder.path() / "map.bmp");
    // 33 rows of 100 bytes: 99 bytes of pixels and 1 byte of padding each, after the 54-byte
    // header.
    ASSERT_EQ(bitmap.size(), 54u + 33 * 100);
    // The cell at x 0, y 32 is on the bottom row, so bottom-up order makes it the first stored
    // pixel: red 0, blue 128.
    EXPECT_EQ(bitmap[54 + 2], 0); // red of water
    EXPECT_EQ(bitmap[54 + 0], 128);
    // Byte 99 of each stored row is the padding.
    for (int row = 0; row < 33; ++row)
        EXPECT_EQ(bitmap[54 + static_cast<std::size_t>(row) * 100 + 99], 0);
    // The second stored row starts at 54 + 100, and its first pixel shows grass red, 32.
    EXPECT_EQ(bitmap[54 + 100 + 2], 32); // second row: grass
}

TEST(MapPicture, PictureIsSizedToTheMap) {
    TempFolder folder;
    auto doc = openDoc(folder, joinSections(scenarioSections(160, 160)));
    doc->BuildPicture();
    EXPECT_EQ(doc->picture().width, 160);
    // The bottom-right pixel of a 160 × 160 map is still grass, so the picture covers the whole
    // grid.
    EXPECT_EQ(doc->picture().at(159, 159), (Rgb{32, 96, 0}));
}

TEST(MapPicture, BitmapNames) {
    // Only an extension on the final name is replaced, by a lowercase .bmp whatever the case of
    // the old one; a dot in a folder name is kept, and a one-letter extension is replaced as well.
    const std::pair<const char*, const char*> cases[] = {
        {"/maps/duel.pud", "/maps/duel.bmp"},     {"/MAPS/DUEL.PUD", "/MAPS/DUEL.bmp"},
        {"/maps.pud/duel", "/maps.pud/duel.bmp"}, {"/maps/duel.p", "/maps/duel.bmp"},
        {"war.maps/x.pud", "war.maps/x.bmp"},
    };
    for (auto [scenario, bitmap] : cases)
        EXPECT_EQ(bitmapPathFor(scenario), bitmap);
}

} // namespace
} // namespace rotamap
