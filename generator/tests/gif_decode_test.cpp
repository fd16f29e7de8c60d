/*
 * Tests that a GIF87a encoding of the map picture, read back by Qt's GIF decoder, gives the same
 * size and the same RGB at every pixel as the indexed picture. The tests cover a uniform map and a
 * random map of many tile colours with units, in all four eras. main selects the offscreen
 * platform and builds a QGuiApplication before the tests run.
 */
#include "common/gif_encoder.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/picture/map_picture.h"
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

void expectQtReadsTheSamePicture(const GeneratorMap& map, std::int32_t terrainTypeIndex) {
    const pud::IndexedPicture picture = buildMapPicture(map, terrainTypeIndex);
    const std::vector<std::uint8_t> file = pud::encodeGif87a(picture);

    QImage image;
    // An ASSERT here returns from this helper on a failed decode or a size mismatch, before the
    // pixel loop could read past the image.
    ASSERT_TRUE(image.loadFromData(file.data(), static_cast<int>(file.size()), "GIF"));
    ASSERT_EQ(image.width(), picture.width);
    ASSERT_EQ(image.height(), picture.height);
    // Mismatches are counted instead of checked per pixel, so a bad decode reports one failure
    // rather than thousands.
    int mismatches = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const pud::Rgb expected = picture.colours[picture.at(x, y)];
            const QRgb got = image.pixel(x, y);
            if (qRed(got) != expected.r || qGreen(got) != expected.g || qBlue(got) != expected.b)
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(GifDecode, UniformMap) {
    auto map = std::make_unique<GeneratorMap>();
    // Every cell holds the same tile, giving a single-colour picture.
    map->tiles.fill(0x0050);
    expectQtReadsTheSamePicture(*map, Era::Forest);
}

// Random tiles of every tile colour, enough to make the encoder restart its table, and
// units in the remaining colours.
TEST(GifDecode, VariedMapWithUnits) {
    static constexpr std::uint16_t kTiles[] = {
        0x0030, 0x0040, 0x0010, 0x0020, 0x0210, 0x0600, 0x0050, 0x0060, 0x0500, 0x0770,
        0x0700, 0x0070, 0x0300, 0x0000, 0x0082, 0x0090, 0x0081, 0x0083, 0x0080, 0x0A00};
    auto map = std::make_unique<GeneratorMap>();
    // A fixed seed keeps the random map identical on every run.
    std::minstd_rand random(2024);
    for (std::uint16_t& tile : map->tiles)
        tile = kTiles[random() % std::size(kTiles)];
    for (std::uint8_t owner = 0; owner < 8; ++owner) {
        // Each owner 0 to 7 gets one unit of type 0x4A and one of type 0x00, in columns 10 apart.
        map->appendUnit(10 * owner, 5, 0x4A, owner, 0);
        map->appendUnit(10 * owner, 60, 0x00, owner, 0);
    }
    map->appendUnit(100, 100, 0x5C, 15, 0);
    map->appendUnit(127, 127, 0x65, 15, 0);
    // Each era index from 0 to 3 is decoded, and SCOPED_TRACE names the era in any failure.
    for (std::int32_t era : {0, 1, 2, 3}) {
        SCOPED_TRACE(era);
        expectQtReadsTheSamePicture(*map, era);
    }
}

} // namespace
} // namespace forgemap

int main(int argc, char** argv) {
    // The platform is chosen when QGuiApplication is constructed, so offscreen must be set first.
    pud::testing::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
