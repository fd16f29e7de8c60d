// The resize and the JPEG writer against plain statements of what they compute: the resize
// against the rounded mean of the covered area summed pixel by pixel, the JPEG of an 8-bit
// picture against the JPEG of the same colours given as 32-bit rows, which go through the
// compressor's own colour conversion.

#include "renderer/wc2/vornwc2.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using rendertest::TempFolder;

__extension__ typedef unsigned __int128 Wide;

// A picture of random pixels (and, for 8 bits, a random palette); the pad byte of 32-bit
// pixels is random too, since nothing may read it.
hmibmp randomPicture(int width, int height, int bits, unsigned seed) {
    std::mt19937 random(seed);
    hmibmp picture = make_bitmap(width, height, bits);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * (bits / 8);
    for (std::size_t i = 0; i < bytes; ++i)
        picture->pixels[i] = static_cast<std::uint8_t>(random());
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            picture->palette[4 * i + c] = static_cast<std::uint8_t>(random());
    return picture;
}

// Blue, green and red of a source pixel.
const std::uint8_t* colour(const MIBMP& picture, std::int64_t x, std::int64_t y) {
    if (picture.bits == 32)
        return picture.pixels + 4 * (y * picture.width + x);
    return picture.palette + 4 * picture.pixels[y * picture.width + x];
}

// Target pixel t of `target` covers [t * source, (t + 1) * source) in units of 1/target of
// a source pixel; how much of source pixel p lies in it.
std::int64_t overlap(std::int64_t p, std::int64_t t, std::int64_t source, std::int64_t target) {
    return std::max<std::int64_t>(0, std::min((t + 1) * source, (p + 1) * target) -
                                         std::max(t * source, p * target));
}

// The mean of the covered area, weighted by how much of each pixel it covers, rounded.
std::uint8_t expectedChannel(const MIBMP& picture, int width, int height, int tx, int ty, int c) {
    const std::int64_t sw = picture.width, sh = picture.height;
    Wide sum = 0;
    for (std::int64_t y = ty * sh / height; y < sh && y * height < (ty + 1) * sh; ++y)
        for (std::int64_t x = tx * sw / width; x < sw && x * width < (tx + 1) * sw; ++x)
            sum += static_cast<Wide>(overlap(x, tx, sw, width) * overlap(y, ty, sh, height)) *
                   colour(picture, x, y)[c];
    const auto divisor = static_cast<Wide>(sw * sh);
    return static_cast<std::uint8_t>((sum + divisor / 2) / divisor);
}

struct ResizeCase {
    int width, height, bits, targetWidth, targetHeight;
};

TEST(Resizing, EveryPixelIsTheRoundedMeanOfTheAreaItCovers) {
    const ResizeCase cases[] = {
        {64, 64, 8, 64, 64},   // same size: a copy through the palette
        {37, 23, 8, 11, 7},    // shrink by no divisor
        {40, 30, 32, 8, 6},    // shrink by a divisor, 32-bit
        {41, 29, 32, 9, 13},   // shrink one way, 32-bit
        {3, 5, 8, 11, 7},      // enlarge both ways
        {7, 600, 8, 3, 2},     // 300 rows to a target row: the 16-bit sums are weighed on the way
        {5, 700, 32, 2, 1},    // the same from 32-bit rows
        {1000, 3, 8, 1, 1},    // everything into one pixel
        {4112, 4100, 8, 3, 2}, // sums past 32 bits
    };
    for (const ResizeCase& r : cases) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + "x" +
                     std::to_string(r.bits) + " -> " + std::to_string(r.targetWidth) + "x" +
                     std::to_string(r.targetHeight));
        const hmibmp picture = randomPicture(r.width, r.height, r.bits, r.width * 31u + r.height);
        const hmibmp sized = size_bitmap(picture, r.targetWidth, r.targetHeight);
        ASSERT_NE(sized, nullptr);
        ASSERT_EQ(sized->bits, 32);
        int wrong = 0;
        for (int ty = 0; ty < r.targetHeight; ++ty)
            for (int tx = 0; tx < r.targetWidth; ++tx) {
                const std::uint8_t* got = sized->pixels + 4 * (ty * r.targetWidth + tx);
                for (int c = 0; c < 3; ++c)
                    if (got[c] !=
                            expectedChannel(*picture, r.targetWidth, r.targetHeight, tx, ty, c) &&
                        ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << tx << "," << ty << " channel " << c;
                EXPECT_EQ(got[3], 255);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Sums held in 16 bits must be weighed before white could overflow them.
TEST(Resizing, ManyWhiteRowsStayWhite) {
    for (int bits : {8, 32}) {
        const hmibmp picture = make_bitmap(3, 1000, bits);
        std::memset(picture->pixels, 255, 3 * 1000 * (bits / 8));
        std::memset(picture->palette, 255, sizeof picture->palette);
        const hmibmp sized = size_bitmap(picture, 1, 1);
        ASSERT_NE(sized, nullptr);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(sized->pixels[c], 255) << bits << " bits, channel " << c;
    }
}

TEST(Resizing, SourcesOfSixteenMillionRowsAreRefused) {
    EXPECT_EQ(size_bitmap(make_bitmap(1, 1 << 24, 8), 1, 1), nullptr);
    EXPECT_NE(size_bitmap(make_bitmap(1, (1 << 24) - 1, 8), 1, 1), nullptr);
}

// The 32-bit picture of an 8-bit one's colours.
hmibmp expanded(const MIBMP& picture) {
    hmibmp colours = make_bitmap(picture.width, picture.height, 32);
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width) * picture.height; ++i) {
        std::memcpy(colours->pixels + 4 * i, picture.palette + 4 * picture.pixels[i], 3);
        colours->pixels[4 * i + 3] = 0;
    }
    return colours;
}

// Sizes that leave partial blocks, chroma pairs and bands at the right and bottom edges.
TEST(Saving, JpegsOfPalettePicturesAreTheCompressorsOwnBytes) {
    const int sizes[][2] = {{1, 1},   {2, 2},   {17, 5},  {15, 17}, {33, 31}, {31, 33},
                            {100, 3}, {3, 100}, {64, 48}, {48, 64}, {129, 47}};
    TempFolder folder;
    for (const auto& size : sizes)
        for (int quality : {30, 90, 100}) {
            const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]) + "q" +
                                     std::to_string(quality);
            SCOPED_TRACE(name);
            const std::string indexedPath = (folder / (name + "i.jpg")).string();
            const std::string colourPath = (folder / (name + "c.jpg")).string();
            const hmibmp picture = randomPicture(size[0], size[1], 8, size[0] * 7u + size[1]);
            ASSERT_TRUE(save_jpeg(indexedPath.c_str(), picture, quality));
            ASSERT_TRUE(save_jpeg(colourPath.c_str(), expanded(*picture), quality));
            EXPECT_TRUE(rendertest::readBytes(indexedPath) == rendertest::readBytes(colourPath))
                << "the two files differ";
        }
}

} // namespace
