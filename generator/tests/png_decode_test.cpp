// Our PNG files read with Qt's reader, an implementation independent of ours.
#include "common/gif_encoder.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/picture/map_picture.h"
#include "generator/core/picture/png_picture.h"
#include "widgets/tests/offscreen_platform.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace forgemap {
namespace {

// loadFromData is given the format explicitly. On failure the image stays null, which callers
// check with isNull.
QImage decode(const std::vector<std::uint8_t>& file, const char* format) {
    QImage image;
    image.loadFromData(file.data(), static_cast<int>(file.size()), format);
    return image;
}

// Every pixel of the PNG at `scale` is the colour of the picture's pixel under it.
void expectQtReadsThePicture(const pud::IndexedPicture& picture, int scale) {
    const QImage image = decode(encodePng(picture, scale), "PNG");
    ASSERT_FALSE(image.isNull());
    // Both sides must be exactly the picture size times the scale before any pixel is compared.
    ASSERT_EQ(image.width(), picture.width * scale);
    ASSERT_EQ(image.height(), picture.height * scale);
    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Integer division maps each output pixel to its source pixel; at scale 3, output
            // (7,4) reads picture (2,1) and looks up its colour in the palette.
            const pud::Rgb expected = picture.colours[picture.at(x / scale, y / scale)];
            const QRgb got = image.pixel(x, y);
            // Only red, green and blue are compared, so any alpha the reader adds is ignored.
            if (qRed(got) != expected.r || qGreen(got) != expected.g || qBlue(got) != expected.b)
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

std::unique_ptr<GeneratorMap> variedMap() {
    static constexpr std::uint16_t kTiles[] = {
        0x0030, 0x0040, 0x0010, 0x0020, 0x0210, 0x0600, 0x0050, 0x0060, 0x0500, 0x0770,
        0x0700, 0x0070, 0x0300, 0x0000, 0x0082, 0x0090, 0x0081, 0x0083, 0x0080, 0x0A00};
    auto map = std::make_unique<GeneratorMap>();
    // A fixed seed builds the same map on every run.
    std::minstd_rand random(7);
    // Runs of a tile, as terrain grows, between stretches of noise.
    for (std::size_t at = 0; at < map->tiles.size();) {
        const std::uint16_t tile = kTiles[random() % std::size(kTiles)];
        // One run in three is a single cell of noise; the others are 0 to 299 cells long. A
        // zero-length run writes nothing and simply draws again.
        const std::size_t run = random() % 3 == 0 ? 1 : random() % 300;
        for (std::size_t i = 0; i < run && at < map->tiles.size(); ++i)
            map->tiles[at++] = tile;
    }
    // Eight units in row 5, one for each owner at columns 0 to 70, plus one neutral unit.
    for (std::uint8_t owner = 0; owner < 8; ++owner)
        map->appendUnit(10 * owner, 5, 0x4A, owner, 0);
    map->appendUnit(100, 100, 0x5C, 15, 0);
    return map;
}

TEST(PngDecode, EveryScaleOfAMapPicture) {
    const auto map = variedMap();
    for (std::int32_t era : {Era::Forest, Era::Winter}) {
        const pud::IndexedPicture picture = buildMapPicture(*map, era);
        for (int scale = kMinPngScale; scale <= kMaxPngScale; ++scale) {
            SCOPED_TRACE(scale);
            expectQtReadsThePicture(picture, scale);
        }
    }
    // Only the first 32 x 32 cells of the filled tiles are inside the map once mapSize is 32, so
    // this checks a small, single-colour picture.
    auto uniform = std::make_unique<GeneratorMap>();
    uniform->tiles.fill(0x0050);
    uniform->mapSize = 32;
    expectQtReadsThePicture(buildMapPicture(*uniform, Era::Forest), 4);
}

// At 1x the PNG holds the very picture of the GIF export, pixel for pixel.
TEST(PngDecode, OneToOneIsTheGifPicture) {
    const auto map = variedMap();
    const pud::IndexedPicture picture = buildMapPicture(*map, Era::Swampland);
    const QImage png = decode(encodePng(picture, 1), "PNG");
    const QImage gif = decode(pud::encodeGif87a(picture), "GIF");
    ASSERT_FALSE(png.isNull());
    ASSERT_FALSE(gif.isNull());
    ASSERT_EQ(png.size(), gif.size());
    // Both images are converted to one format, so differences in how Qt's PNG and GIF readers
    // store pixels do not matter.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), gif.convertToFormat(QImage::Format_RGB32));
}

// Noise over all 256 indexes of a picture that is not square: every literal code, short
// and long matches, distances across the whole window.
TEST(PngDecode, NoiseAndEveryIndex) {
    pud::IndexedPicture picture;
    // An odd, non-square size, so rows do not line up with any power of two.
    picture.width = 301;
    picture.height = 157;
    std::minstd_rand random(99);
    for (pud::Rgb& colour : picture.colours)
        colour = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                  static_cast<std::uint8_t>(random())};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // A quarter of the pixels past index 1000 copy a pixel 1 to 1000 places back. Because i >
    // 1000, i - 1 - 999 is still at least 1.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = random() % 4 == 0 && i > 1000 ? picture.pixels[i - 1 - random() % 1000]
                                                          : static_cast<std::uint8_t>(random());
    for (int scale = kMinPngScale; scale <= kMaxPngScale; ++scale) {
        SCOPED_TRACE(scale);
        expectQtReadsThePicture(picture, scale);
    }
}

} // namespace
} // namespace forgemap

int main(int argc, char** argv) {
    // The offscreen platform is chosen before the QGuiApplication is built, and the application
    // exists before any test runs so that Qt's image readers are available.
    pud::testing::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
