/*
 * Tests for the wc2 library behind mapcam: reading sections from scenario files, making, copying,
 * resizing and saving 8- and 32-bit pictures, drawing sprites from sheets, and laying tile images
 * out into a map picture. Scenario bytes and sprite sheets are built in memory by helpers, so each
 * expected value can be traced to the pixel. The Sprites fixture hands its table to GRPinit in
 * SetUp before each drawing test.
 */
#include "renderer/wc2/vornwc2.h"

#include "sheet_builder.h"
#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using rendertest::TempFolder;

// Packs four characters with the first in the lowest byte, the form that section->name is compared
// against.
constexpr std::uint32_t name(const char (&text)[5]) {
    return static_cast<std::uint32_t>(text[0]) | static_cast<std::uint32_t>(text[1]) << 8 |
           static_cast<std::uint32_t>(text[2]) << 16 | static_cast<std::uint32_t>(text[3]) << 24;
}

// Every call writes the same file x.pud, replacing the one before.
hpud loadBytes(const TempFolder& folder, const std::vector<std::uint8_t>& bytes) {
    rendertest::writeBytes(folder / "x.pud", bytes);
    return PUDload((folder / "x.pud").c_str());
}

// Writes the 4-byte id, then declared as four little-endian bytes, then data. declared need not
// match data.size(), so a test can write a header that promises more than follows, such as 100
// declared and 3 present.
std::vector<std::uint8_t> sectionBytes(const char* id, std::uint32_t declared,
                                       const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes(id, id + 4);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(declared >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TEST(Scenario, SectionsAreFoundByNameAndACutSectionKeepsWhatIsThere) {
    TempFolder folder;
    std::vector<std::uint8_t> bytes = sectionBytes("TYPE", 2, {'W', '2'});
    const std::vector<std::uint8_t> dim = sectionBytes("DIM ", 4, {64, 0, 64, 0});
    const std::vector<std::uint8_t> cut = sectionBytes("UNIT", 100, {1, 2, 3});
    bytes.insert(bytes.end(), dim.begin(), dim.end());
    bytes.insert(bytes.end(), cut.begin(), cut.end());
    // Three sections follow one another: TYPE with 2 bytes, DIM with 4 and UNIT cut short, so the
    // count must be 3.
    hpud pud = loadBytes(folder, bytes);
    ASSERT_NE(pud, nullptr);
    EXPECT_EQ(PUDsection_count(pud), 3);
    PUDSection* section = PUDfind_section(pud, 0x204D4944);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, name("DIM "));
    EXPECT_EQ(section->size, 4u);
    EXPECT_EQ(section->data[0], 64);
    EXPECT_EQ(PUDfind_section(pud, name("ERA ")), nullptr);

    PUDSection* units = PUDfind_section(pud, name("UNIT"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->size, 3u);
    // The test expects the section's data to become the grown buffer while size stays at the 3
    // bytes read, with the new bytes zeroed up to index 11999.
    std::uint8_t* grown = PUDsection_realloc(units, 12000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(units->data, grown);
    EXPECT_EQ(units->size, 3u);
    EXPECT_EQ(grown[2], 3);
    EXPECT_EQ(grown[11999], 0);
    grown[11999] = 7; // writable to the end
    PUDdestroy(pud);
}

TEST(Scenario, LoadRefusesWhatHoldsNoSectionAndSurvivesAnyBytes) {
    TempFolder folder;
    EXPECT_EQ(PUDload((folder / "absent.pud").c_str()), nullptr);
    EXPECT_EQ(loadBytes(folder, {}), nullptr);
    // Six bytes are shorter than a full 8-byte header, so no section can be read.
    EXPECT_EQ(loadBytes(folder, {'T', 'Y', 'P', 'E', 1, 0}), nullptr);

    // Headers of known names with lengths that often run past the end: every section found
    // must be readable to its size, and no size may exceed the file.
    std::uint32_t state = 12345;
    // A fixed seed means the same 50 files are built on every run.
    auto random = [&state] { return (state = state * 1103515245 + 12345) >> 16; };
    const char* names[] = {"TYPE", "DIM ", "UNIT", "MTXM"};
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < 300) {
            // Half the headers get a small length and the rest a raw random value, which usually
            // runs far past the bytes that follow.
            const std::uint32_t length = random() % 2 ? random() % 64 : random();
            std::vector<std::uint8_t> data(random() % 64);
            for (auto& byte : data)
                byte = static_cast<std::uint8_t>(random());
            const std::vector<std::uint8_t> section =
                sectionBytes(names[random() % 4], length, data);
            bytes.insert(bytes.end(), section.begin(), section.end());
        }
        // Cutting up to 11 bytes off the end can leave the last header or its data incomplete.
        bytes.resize(bytes.size() - random() % 12);
        hpud pud = loadBytes(folder, bytes);
        ASSERT_NE(pud, nullptr);
        for (const char* id : names) {
            const std::uint32_t number = static_cast<std::uint32_t>(id[0]) | id[1] << 8 |
                                         id[2] << 16 | static_cast<std::uint32_t>(id[3]) << 24;
            if (PUDSection* section = PUDfind_section(pud, number)) {
                ASSERT_LE(section->size, bytes.size());
                // Copying every byte touches the whole claimed range, so a size larger than the
                // buffer behind it would read out of bounds.
                std::vector<std::uint8_t> copy(section->data, section->data + section->size);
            }
        }
        PUDdestroy(pud);
    }
}

// Assumes make_bitmap succeeds; width * height bytes are set to value.
hmibmp filled(int width, int height, std::uint8_t value) {
    hmibmp picture = make_bitmap(width, height, 8);
    std::memset(picture->pixels, value, static_cast<std::size_t>(width * height));
    return picture;
}

TEST(Pictures, MakeRefusesImpossibleSizes) {
    EXPECT_EQ(make_bitmap(0, 10, 8), nullptr);
    EXPECT_EQ(make_bitmap(10, -1, 8), nullptr);
    EXPECT_EQ(make_bitmap(10, 10, 24), nullptr);
    // 100000 * 100000 * 4 bytes is about 4e10, beyond any 32-bit size.
    EXPECT_EQ(make_bitmap(100000, 100000, 32), nullptr);
    hmibmp picture = make_bitmap(3, 2, 32);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->bits, 32);
}

TEST(Pictures, CopyLeavesTheDestinationWhereTheSourceIsZeroAndClips) {
    hmibmp source = filled(4, 4, 0);
    source->pixels[1 * 4 + 1] = 9;
    source->pixels[2 * 4 + 2] = 8;
    source->pixels[3 * 4 + 3] = 7;
    hmibmp target = filled(3, 3, 5);
    // Source (1,1)=9, (2,2)=8 and (3,3)=7 land on target (0,0), (1,1) and (2,2). The zero source
    // pixels leave 5 in place, and the block is cut at the edges of both pictures.
    copy_image(source, 1, 1, 4, 4, target, 0, 0, 0); // the source block runs past both pictures
    const std::uint8_t expected[9] = {9, 5, 5, 5, 8, 5, 5, 5, 7};
    EXPECT_EQ(std::memcmp(target->pixels, expected, 9), 0);

    hmibmp before = filled(3, 3, 5);
    // With the destination at (-1,-1), source (1,1) lands on (0,0), so the result matches the
    // first copy.
    copy_image(source, 0, 0, 4, 4, before, -1, -1, 0); // starts before the destination
    EXPECT_EQ(std::memcmp(before->pixels, expected, 9), 0);

    hmibmp shifted = filled(3, 3, 5);
    // Source (2,2)=8 lands on target (1,1), index 4, and (3,3)=7 on (2,2), index 8.
    copy_image(source, 2, 2, 2, 2, shifted, 1, 1, 0);
    const std::uint8_t expectedShifted[9] = {5, 5, 5, 5, 8, 5, 5, 5, 7};
    EXPECT_EQ(std::memcmp(shifted->pixels, expectedShifted, 9), 0);

    hmibmp full = filled(3, 3, 1);
    // Here zero source pixels are copied too: pixel 0 goes from 1 to 0 while (1,1) takes 9.
    copy_full_image(full, source, -1);
    EXPECT_EQ(full->pixels[0], 0);
    EXPECT_EQ(full->pixels[4], 9);
}

TEST(Pictures, ResizingBlendsThroughThePalette) {
    hmibmp picture = filled(4, 4, 0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Palette entry 1 becomes white; entry 0 is left as it is and serves as black.
    std::memcpy(picture->palette + 4, white, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture->pixels[y * 4 + x] = (x + y) % 2; // checkerboard of black and white
    // Each output pixel covers a 2 x 2 block of two black and two white pixels, so each colour
    // channel averages 127.5, hence 128 within 1.
    hmibmp half = size_bitmap(picture, 2, 2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->bits, 32);
    EXPECT_EQ(half->width, 2);
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(half->pixels[4 * i + c], 128, 1);

    // Each 3 x 5 output sample covers some white, so no blue channel may drop to 40 or below.
    hmibmp odd = size_bitmap(picture, 3, 5); // neither side a divisor: weights must add up
    ASSERT_NE(odd, nullptr);
    for (int i = 0; i < 15; ++i)
        EXPECT_GT(odd->pixels[4 * i], 40);

    hmibmp plain = filled(2, 2, 1);
    std::memcpy(plain->palette + 4, white, 4);
    // All four bytes of every output pixel must stay 255, alpha included, which comes from the
    // white palette entry.
    hmibmp large = size_bitmap(plain, 7, 7); // one colour stays that colour
    for (int i = 0; i < 7 * 7 * 4; ++i)
        ASSERT_EQ(large->pixels[i], 255) << i;
    EXPECT_EQ(size_bitmap(picture, 0, 5), nullptr);
}

QImage saved(const std::string& path) {
    QImage image;
    // An unreadable file fails the test here but still returns an empty image.
    EXPECT_TRUE(image.load(QString::fromStdString(path)));
    return image;
}

TEST(Saving, BitmapsKeepTheirPaletteOrColours) {
    TempFolder folder;
    hmibmp indexed = filled(5, 3, 0);
    for (int i = 0; i < 15; ++i)
        indexed->pixels[i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 256; ++i) {
        indexed->palette[4 * i] = static_cast<std::uint8_t>(i);           // blue
        indexed->palette[4 * i + 1] = static_cast<std::uint8_t>(255 - i); // green
        indexed->palette[4 * i + 2] = static_cast<std::uint8_t>(i * 3);   // red
    }
    const std::string path = (folder / "indexed.bmp").string();
    ASSERT_TRUE(save_bitmap(path.c_str(), indexed));
    const std::vector<std::uint8_t> file = rendertest::readBytes(path);
    // Byte 28 of a BMP file is the bits-per-pixel field of its info header.
    EXPECT_EQ(file[28], 8); // bits per pixel
    QImage image = saved(path);
    ASSERT_EQ(image.width(), 5);
    ASSERT_EQ(image.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const int i = y * 5 + x;
            // The palette is stored as blue, green, red, so qRgb gets the red byte first; i * 3
            // was cast to a byte, hence the & 255.
            EXPECT_EQ(image.pixel(x, y), qRgb((i * 3) & 255, 255 - i, i)) << x << "," << y;
        }

    // Resizing to the same size gives a 32-bit picture, whose saved colours must match the indexed
    // one's.
    hmibmp colour = size_bitmap(indexed, 5, 3);
    const std::string colourPath = (folder / "colour.bmp").string();
    ASSERT_TRUE(save_bitmap(colourPath.c_str(), colour));
    QImage colourImage = saved(colourPath);
    EXPECT_EQ(colourImage.pixel(4, 2), image.pixel(4, 2));
    EXPECT_EQ(colourImage.pixel(1, 0), image.pixel(1, 0));

    EXPECT_FALSE(save_bitmap((folder / "no/such/folder.bmp").c_str(), indexed));
    // Only indexed.bmp and colour.bmp are in the folder, so the failed save left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(Saving, JpegsDecodeAndFollowTheQuality) {
    TempFolder folder;
    hmibmp picture = filled(64, 48, 0);
    for (int i = 0; i < 64 * 48; ++i)
        picture->pixels[i] = static_cast<std::uint8_t>(i * 7);
    for (int i = 0; i < 256; ++i)
        picture->palette[4 * i + 2] = static_cast<std::uint8_t>(i);
    std::vector<std::size_t> sizes;
    for (int quality : {10, 60, 100, 250}) {
        const std::string path = (folder / ("q" + std::to_string(quality) + ".jpg")).string();
        ASSERT_TRUE(save_jpeg(path.c_str(), picture, quality));
        QImage image = saved(path);
        EXPECT_EQ(image.width(), 64);
        EXPECT_EQ(image.height(), 48);
        sizes.push_back(rendertest::readBytes(path).size());
    }
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_LT(sizes[1], sizes[2]);
    // Identical files for 100 and 250 mean that quality is capped at 100.
    EXPECT_EQ(rendertest::readBytes(folder / "q100.jpg"),
              rendertest::readBytes(folder / "q250.jpg"));

    const std::string colourPath = (folder / "colour.jpg").string();
    ASSERT_TRUE(save_jpeg(colourPath.c_str(), size_bitmap(picture, 32, 32), 90));
    EXPECT_EQ(saved(colourPath).width(), 32);
}

// Sheets built here so that placement is known to the pixel.
class Sprites : public testing::Test {
protected:
    static constexpr int kSide = 40;

    void SetUp() override {
        // Two 6 x 4 frames in which 0 stays empty. marks puts 1 at (0,0), 208 at (3,1), 210 at
        // (0,2) and 33 along row 3 from x=1 to 5; wide has only 2 at (0,0).
        sheet_builder::Frame marks(6 * 4, 0), wide(6 * 4, 0);
        marks[0] = 1;           // upper-left corner of the box
        marks[1 * 6 + 3] = 208; // the player colour, row 1
        marks[2 * 6 + 0] = 210;
        for (int x = 1; x < 6; ++x)
            marks[3 * 6 + x] = 33; // a run drawn as a repeat packet
        wide[0] = 2;
        // mobile owns the sheet bytes; table points into them, so both must outlive the drawing.
        mobile = sheet_builder::build(6, 4, {marks, wide});
        table[0] = mobile.data();
        // Types 0 and 0x3A share one sheet, so only the drawing arguments differ between them.
        table[0x3A] = mobile.data();
        GRPinit(table);
        picture = filled(kSide, kSide, 0);
    }

    std::uint8_t at(int x, int y) const { return picture->pixels[y * kSide + x]; }
    std::uint8_t* point(int x, int y) { return picture->pixels + y * kSide + x; }

    std::vector<std::uint8_t> mobile;
    const std::uint8_t* table[kRESSpriteTableSize] = {};
    hmibmp picture = nullptr;
};

TEST_F(Sprites, MobileUnitsAreCentredAndBuildingsHangFromThePoint) {
    // With the sixth argument 1, the 6 x 4 box is centred on (20,20). Marks land at (17 + x, 18 +
    // y): 208 from (3,1) at (20,19), 210 from (0,2) at (17,20), and the row-3 run at x 18 to 22.
    GRPdraw(0, 0, point(20, 20), kSide, 0, 1, 0);
    EXPECT_EQ(at(17, 18), 1); // box 6 x 4 centred: upper-left at (20 - 3, 20 - 2)
    EXPECT_EQ(at(20, 19), 208);
    EXPECT_EQ(at(17, 20), 210);
    for (int x = 18; x < 23; ++x)
        EXPECT_EQ(at(x, 21), 33);
    EXPECT_EQ(at(17, 21), 0);

    // With the sixth argument 0, the point is the box's upper-left corner, so (3,1) lands at
    // (5,6).
    GRPdraw(0x3A, 0, point(2, 5), kSide, 0, 0, 0);
    EXPECT_EQ(at(2, 5), 1);
    EXPECT_EQ(at(5, 6), 208);
}

TEST_F(Sprites, OwnersColourAndMirroring) {
    const struct {
        int owner;
        std::uint8_t first, third;
    } owners[] = {{0, 208, 210}, {1, 212, 214},  {7, 236, 238},
                  {8, 252, 254}, {15, 252, 254}, {-1, 208, 210}};
    for (const auto& o : owners) {
        zero_bitmap(picture);
        GRPdraw(0x3A, 0, point(0, 0), kSide, o.owner, 0, 0);
        EXPECT_EQ(at(3, 1), o.first) << o.owner;
        EXPECT_EQ(at(0, 2), o.third) << o.owner;
        EXPECT_EQ(at(0, 0), 1) << o.owner;
    }
    zero_bitmap(picture);
    // Mirrored at (10,10) with owner 2: (0,0)=1 lands at (15,10), and (3,1) lands at (12,11) as
    // 208 + 8 = 216. The run's x=5 lands at (10,13), while x=0 of row 3 is empty, so (15,13) stays
    // 0.
    GRPdraw(0x3A, 0, point(10, 10), kSide, 2, 0, 1);
    EXPECT_EQ(at(15, 10), 1); // column x of the box lands at 5 - x
    EXPECT_EQ(at(12, 11), 216);
    EXPECT_EQ(at(15, 12), 218);
    EXPECT_EQ(at(10, 13), 33);
    EXPECT_EQ(at(15, 13), 0);
}

TEST_F(Sprites, FramesWrapAndMissingSheetsDrawNothing) {
    // Frame 3 of two frames is frame 1, the wide frame, so only its 2 appears and the 208 does
    // not.
    GRPdraw(0, 3, point(20, 20), kSide, 0, 1, 0); // two frames: 3 is frame 1
    EXPECT_EQ(at(17, 18), 2);
    EXPECT_EQ(at(20, 19), 0);
    // These types draw nothing, so the single pixel set by the first draw is the only one counted.
    for (int type : {1, 0x67, -1, 200})
        GRPdraw(type, 0, point(0, 0), kSide, 0, 0, 0);
    int drawn = 0;
    for (int i = 0; i < kSide * kSide; ++i)
        drawn += picture->pixels[i] != 0;
    EXPECT_EQ(drawn, 1);
}

TEST(MapRendering, EachTileTakesTheImageOfItsKey) {
    static const std::uint16_t keys[] = {0x0010, 0x0050, 0x0100};
    static const std::uint16_t imageNumbers[] = {2, 1, 1};
    static std::uint8_t images[3 * 1024];
    // Three 32 x 32 images of 1024 bytes, image k filled with 10 + k. Byte 33 of each, its row 1
    // and column 1, is raised by 100 to show where the image starts.
    for (int i = 0; i < 3 * 1024; ++i)
        images[i] = static_cast<std::uint8_t>(10 + i / 1024 + (i % 1024 == 33 ? 100 : 0));
    static const RESTileset tileset = {3, keys, imageNumbers, images};
    PUDtileset(&tileset);
    const std::uint16_t tiles[4] = {0x0010, 0x0050, 0x0100, 0x0999};
    hmibmp picture = filled(64, 64, 0);
    // Two tiles a row of 32 pixels each. 0x0010 takes image 2 (12), 0x0050 and 0x0100 take image 1
    // (11), and 0x0999, absent from keys, is expected to show image 0 (10). The raised byte
    // appears at (1,1) as 112 and at (33,1) as 111.
    PUDrenderMap(picture, tiles, 2);
    const struct {
        int x, y;
        std::uint8_t value;
    } samples[] = {{0, 0, 12},   {31, 31, 12}, {32, 0, 11}, {63, 31, 11}, {0, 32, 11},
                   {32, 32, 10}, {63, 63, 10}, {1, 1, 112}, {33, 1, 111}};
    for (const auto& s : samples)
        EXPECT_EQ(picture->pixels[s.y * 64 + s.x], s.value) << s.x << "," << s.y;
}

} // namespace
