/*
 * Checks encodeGif87a by encoding indexed pictures and reading the bytes back with a small
 * independent GIF reader. decode takes the size from the image descriptor, joinSubBlocks gathers
 * the length-prefixed data blocks and records their sizes, and decodeLzw expands the codes into
 * pixels. Along the way the reader records every code, and the table size whenever a clear code
 * restarts the table. The tests compare those records with the fixed GIF layout, with the code
 * sequence expected for a uniform picture, and with the pixels that went in.
 */
#include "common/gif_encoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pud {
namespace {

// 6 signature bytes, 7 of screen descriptor, 768 of colour table (256 × 3), 10 of image descriptor
// and 1 for the LZW minimum code size give 792: the first sub-block length byte.
constexpr std::size_t kImageDataOffset = 792;

// Pixels go in row by row from pixelAt. Colour i is (i, 255 − i, i·7 truncated), so i = 40 gives
// (40, 215, 24); the entries differ so a shifted colour table shows up.
IndexedPicture makePicture(int width, int height, auto pixelAt) {
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(static_cast<std::uint8_t>(pixelAt(x, y)));
    for (int i = 0; i < 256; ++i)
        picture.colours[i] = Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i * 7)};
    return picture;
}

IndexedPicture noisyPicture(int width, int height) {
    // The fixed seed gives the same picture on every run, with indices 0 to 27.
    std::minstd_rand random(12345);
    return makePicture(width, height, [&](int, int) { return random() % 28; });
}

// What a plain GIF reader, written from the format alone, finds in our files.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::size_t> blockSizes;
    std::vector<int> codes;
    // The first clear, which meets an empty table, adds nothing here.
    std::vector<int> tableSizesAtClear; // entries in use when each later clear code came
    std::vector<std::uint8_t> pixels;
};

// Little-endian, as GIF stores every 16-bit field.
std::uint16_t le16At(const std::vector<std::uint8_t>& file, std::size_t at) {
    return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
}

std::vector<std::uint8_t> joinSubBlocks(const std::vector<std::uint8_t>& file,
                                        DecodedImage& image) {
    std::vector<std::uint8_t> data;
    std::size_t at = kImageDataOffset;
    // A zero length byte is the block terminator and ends the walk.
    while (at < file.size() && file[at] != 0) {
        const std::size_t length = file[at];
        image.blockSizes.push_back(length);
        if (at + 1 + length > file.size()) {
            ADD_FAILURE() << "sub-block runs past the end of the file";
            return data;
        }
        data.insert(data.end(), file.begin() + at + 1, file.begin() + at + 1 + length);
        at += 1 + length;
    }
    // at stops on the terminator, so only it and the ';' trailer may follow.
    EXPECT_EQ(at + 2, file.size()) << "expected the block terminator and the trailer to end it";
    return data;
}

// Variable-width codes read least-significant bit first; a string is added after every
// code but the first after a clear, and the width grows when the table fills it.
void decodeLzw(const std::vector<std::uint8_t>& data, DecodedImage& image) {
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    std::vector<std::vector<std::uint8_t>> table;
    std::vector<std::uint8_t> previous;
    int width = 9;
    std::size_t bitPos = 0;
    const std::size_t bitCount = data.size() * 8;

    for (;;) {
        if (bitPos + width > bitCount) {
            ADD_FAILURE() << "image data ends without an end code";
            return;
        }
        int code = 0;
        for (int bit = 0; bit < width; ++bit, ++bitPos)
            code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << bit;
        image.codes.push_back(code);

        if (code == kClear) {
            if (!table.empty())
                image.tableSizesAtClear.push_back(static_cast<int>(table.size()));
            // Entries 256 and 257 are placeholders for clear and end, so the next new string is
            // 258.
            table.assign(258, {});
            for (int i = 0; i < 256; ++i)
                table[i] = {static_cast<std::uint8_t>(i)};
            previous.clear();
            width = 9;
            continue;
        }
        if (table.empty()) {
            ADD_FAILURE() << "the first code is not a clear code";
            return;
        }
        if (code == kEnd)
            break;

        std::vector<std::uint8_t> entry;
        if (code < static_cast<int>(table.size()) && code != kClear && code != kEnd) {
            entry = table[code];
        } else if (code == static_cast<int>(table.size()) && !previous.empty()) {
            entry = previous;
            entry.push_back(previous[0]);
        } else {
            ADD_FAILURE() << "code " << code << " is not in the table";
            return;
        }
        // No string is added for the first code after a clear, and none once 4096 are held.
        if (!previous.empty() && table.size() < 4096) {
            table.push_back(previous);
            table.back().push_back(entry[0]);
        }
        image.pixels.insert(image.pixels.end(), entry.begin(), entry.end());
        previous = entry;
        // The width grows as soon as the table reaches 2^width: at 512 entries, codes become 10
        // bits wide.
        if (table.size() == (1u << width) && width < 12)
            ++width;
    }
    // Padding after the end code must be under one byte.
    EXPECT_LT(bitCount - bitPos, 8u) << "whole bytes follow the end code";
}

DecodedImage decode(const std::vector<std::uint8_t>& file) {
    DecodedImage image;
    // The file must at least reach the image data and hold a terminator and a trailer.
    if (file.size() < kImageDataOffset + 2) {
        ADD_FAILURE() << "file too short";
        return image;
    }
    image.width = le16At(file, 786);
    image.height = le16At(file, 788);
    decodeLzw(joinSubBlocks(file, image), image);
    return image;
}

TEST(GifEncoder, WritesHeaderColourTableAndImageDescriptor) {
    const IndexedPicture picture = makePicture(32, 32, [](int x, int y) { return (x + y) % 28; });
    const std::vector<std::uint8_t> file = encodeGif87a(picture);

    ASSERT_GT(file.size(), kImageDataOffset + 2);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
    const std::vector<std::uint8_t> screen(file.begin() + 6, file.begin() + 13);
    // Bytes 0x20 0x00 are 32 little-endian; the low three bits of 0xE7 give a table of 2^(7+1) =
    // 256 colours.
    EXPECT_EQ(screen, (std::vector<std::uint8_t>{0x20, 0x00, 0x20, 0x00, 0xE7, 0, 0}));
    for (int i = 0; i < 256; ++i) {
        const std::size_t at = 13 + 3 * static_cast<std::size_t>(i);
        EXPECT_EQ((Rgb{file[at], file[at + 1], file[at + 2]}), picture.colours[i]) << i;
    }
    const std::vector<std::uint8_t> descriptor(file.begin() + 781, file.begin() + 792);
    EXPECT_EQ(descriptor, (std::vector<std::uint8_t>{',', 0, 0, 0, 0, 0x20, 0, 0x20, 0, 0, 8}));
    EXPECT_EQ(file[file.size() - 2], 0x00);
    EXPECT_EQ(file.back(), ';');
}

// A 512 × 512 noise picture needs many blocks, while the 1 × 1 picture fits in one short block.
TEST(GifEncoder, CutsDataIntoFullSubBlocksAndOneShorterLast) {
    for (const IndexedPicture& picture :
         {noisyPicture(512, 512), makePicture(1, 1, [](int, int) { return 3; })}) {
        const DecodedImage image = decode(encodeGif87a(picture));
        ASSERT_FALSE(image.blockSizes.empty());
        for (std::size_t i = 0; i < image.blockSizes.size(); ++i) {
            EXPECT_GE(image.blockSizes[i], 1u);
            if (i + 1 < image.blockSizes.size())
                EXPECT_EQ(image.blockSizes[i], 254u) << "block " << i;
            else
                EXPECT_LE(image.blockSizes[i], 254u);
        }
    }
}

TEST(GifEncoder, UniformPictureIsARunOfGrowingCodes) {
    const DecodedImage image =
        decode(encodeGif87a(makePicture(32, 32, [](int, int) { return 5; })));
    ASSERT_GE(image.codes.size(), 5u);
    EXPECT_EQ(image.codes[0], 256);
    EXPECT_EQ(image.codes[1], 5);
    // With all pixels 5, each code after the first names the previous string plus one 5, so index
    // 2 holds 258, index 3 holds 259 and so on. The last two codes are the tail and the end code.
    for (std::size_t i = 2; i + 2 < image.codes.size(); ++i)
        EXPECT_EQ(image.codes[i], 256 + static_cast<int>(i));
    EXPECT_EQ(image.codes.back(), 257);
}

TEST(GifEncoder, RoundTripsThroughAPlainDecoder) {
    // The cases cover a uniform picture, a table-filling noise picture, a single pixel, every
    // index value, and a tall narrow shape.
    const IndexedPicture pictures[] = {
        makePicture(128, 128, [](int, int) { return 27; }),
        noisyPicture(512, 512),
        makePicture(1, 1, [](int, int) { return 200; }),
        makePicture(37, 5, [](int x, int y) { return (x * 7 + y * 13) % 256; }),
        makePicture(3, 300, [](int x, int y) { return y / 40 + x; }),
    };
    for (const IndexedPicture& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        const DecodedImage image = decode(encodeGif87a(picture));
        EXPECT_EQ(image.width, picture.width);
        EXPECT_EQ(image.height, picture.height);
        EXPECT_EQ(image.pixels, picture.pixels);
    }
}

TEST(GifEncoder, RestartsTheTableOnlyWhenAllCodesAreInUse) {
    // Only a picture whose strings keep repeating little fills the table far enough to need a
    // clear.
    const DecodedImage image = decode(encodeGif87a(noisyPicture(512, 512)));
    ASSERT_FALSE(image.tableSizesAtClear.empty());
    for (int size : image.tableSizesAtClear)
        EXPECT_EQ(size, 4096);
}

} // namespace
} // namespace pud
