/*
 * Tests the little-endian writer and reader against each other, how reads behave at the end of the
 * buffer, and the 8-byte unit record layout.
 */
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/unit_record.h"

#include <gtest/gtest.h>

namespace pud {
namespace {

TEST(ByteIo, WritesAndReadsLittleEndian) {
    ByteWriter out;
    out.u8(0x12);
    out.u16(0x3456);
    out.u32(0x789ABCDE);
    // The three-letter name is padded with a space to four bytes, and the length follows as 32
    // bits.
    out.sectionHeader("VER", 2);
    EXPECT_EQ(out.data(), (std::vector<std::uint8_t>{0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 'V',
                                                     'E', 'R', ' ', 2, 0, 0, 0}));
    ByteReader in(out.data());
    EXPECT_EQ(in.u8(), 0x12);
    EXPECT_EQ(in.u16(), 0x3456);
    EXPECT_EQ(in.u32(), 0x789ABCDEu);
    // Of the 15 bytes written, 7 were read, leaving the 8-byte section header.
    EXPECT_EQ(in.remaining(), 8u);
}

TEST(ByteIo, ReadPastTheEndFailsAndKeepsThePosition) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader in(bytes);
    // A failed read consumes nothing, as the offset check below shows.
    EXPECT_FALSE(in.u32());
    EXPECT_FALSE(in.bytes(4));
    EXPECT_FALSE(in.skip(4));
    EXPECT_EQ(in.offset(), 0u);
    EXPECT_EQ(in.u16(), 0x0201);
    // With one byte left, a two-byte read fails and the byte is still there for u8.
    EXPECT_FALSE(in.u16());
    EXPECT_EQ(in.u8(), 3);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.u8());
}

TEST(ByteIo, UnitRecordLayout) {
    ByteWriter out;
    // The fields are two 16-bit values, two single bytes, then another 16-bit value, each 16-bit
    // value written low byte first.
    writeUnitRecord(out, {0x0102, 0x0304, 0x5C, 15, 0x0A0B});
    EXPECT_EQ(out.data(), (std::vector<std::uint8_t>{2, 1, 4, 3, 0x5C, 15, 0x0B, 0x0A}));
    ByteReader in(out.data());
    EXPECT_EQ(readUnitRecord(in), (UnitRecord{0x0102, 0x0304, 0x5C, 15, 0x0A0B}));
    EXPECT_FALSE(readUnitRecord(in));
    // Seven bytes, one short of a record, must fail rather than give a partial record.
    std::vector<std::uint8_t> partial(7, 0);
    ByteReader short_(partial);
    EXPECT_FALSE(readUnitRecord(short_));
}

} // namespace
} // namespace pud
