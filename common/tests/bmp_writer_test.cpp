/*
 * Checks encodeBmp24's output byte by byte: the 54-byte file and info headers, pixels stored
 * blue-green-red, and rows stored bottom-up with each row padded to a multiple of 4 bytes.
 */
#include "common/bmp_writer.h"
#include "common/byte_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace pud {
namespace {

TEST(BmpWriter, HeadersOfA32By32Picture) {
    std::vector<Rgb> pixels(32 * 32, Rgb{32, 96, 0});
    auto file = encodeBmp24(32, 32, pixels);
    // 32 pixels take 96 bytes, already a multiple of 4, so the size is 54 + 32 × 96 = 3126.
    ASSERT_EQ(file.size(), 3126u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(&file[2]), 3126u);
    EXPECT_EQ(le32(&file[6]), 0u);
    EXPECT_EQ(le32(&file[10]), 54u);
    EXPECT_EQ(le32(&file[14]), 40u);
    EXPECT_EQ(le32(&file[18]), 32u);
    EXPECT_EQ(le32(&file[22]), 32u);
    EXPECT_EQ(le16(&file[26]), 1);
    EXPECT_EQ(le16(&file[28]), 24);
    EXPECT_EQ(le32(&file[30]), 0u);
    EXPECT_EQ(le32(&file[34]), 0u);
    // These are the horizontal and vertical resolution fields of the info header, in pixels per
    // metre.
    EXPECT_EQ(le32(&file[38]), 4800u);
    EXPECT_EQ(le32(&file[42]), 4800u);
    EXPECT_EQ(le32(&file[46]), 0u);
    EXPECT_EQ(le32(&file[50]), 0u);
    EXPECT_EQ(file[54], 0);  // blue
    EXPECT_EQ(file[55], 96); // green
    EXPECT_EQ(file[56], 32); // red
}

// Rows are stored bottom-up and padded to 4 bytes: 33 pixels take 99 bytes and 1 zero.
TEST(BmpWriter, RowOrderAndPadding) {
    const int width = 33, height = 2;
    std::vector<Rgb> pixels(width * height, Rgb{1, 2, 3});
    pixels[0] = Rgb{10, 20, 30};              // top-left
    pixels[width * 1 + 32] = Rgb{40, 50, 60}; // bottom-right
    auto file = encodeBmp24(width, height, pixels);
    ASSERT_EQ(file.size(), 54u + 2 * 100);
    EXPECT_EQ(le32(&file[2]), file.size());
    // First stored row is the bottom one.
    EXPECT_EQ(file[54 + 32 * 3], 60);
    // The bottom-right pixel lands at column 32 of the first stored row: blue 60 comes first and
    // red 40 two bytes later.
    EXPECT_EQ(file[54 + 32 * 3 + 2], 40);
    // Byte 99 of each 100-byte row is its single pad byte.
    EXPECT_EQ(file[54 + 99], 0);
    // The top row starts at 54 + 100 = 154, and its first pixel is stored as blue 30, with red 10
    // at 156.
    EXPECT_EQ(file[154], 30);
    EXPECT_EQ(file[156], 10);
    EXPECT_EQ(file[154 + 99], 0);
}

} // namespace
} // namespace pud
