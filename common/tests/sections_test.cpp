/*
 * Checks the section walker on well-formed and damaged buffers. The local `file` helper writes
 * real headers with short filler payloads, and the cases then corrupt length fields or pad the
 * buffer. This shows the walker clips to the buffer, marks cut sections incomplete, and stops at
 * kMaxSections.
 */
#include "common/byte_writer.h"
#include "common/sections.h"

#include <gtest/gtest.h>

#include <limits>

namespace pud {
namespace {

// Payloads are capped at 64 filler bytes, so a declared length above 64 makes a header that claims
// more than follows it.
std::vector<std::uint8_t>
file(std::initializer_list<std::pair<std::string_view, std::uint32_t>> headers) {
    ByteWriter out;
    for (auto [name, length] : headers) {
        out.sectionHeader(name, length);
        for (std::uint32_t i = 0; i < length && i < 64; ++i)
            out.u8(static_cast<std::uint8_t>(i));
    }
    return out.take();
}

TEST(Sections, WalksByNameAndSkipsUnknownOnes) {
    auto bytes = file({{"TYPE", 10}, {"ALOW", 7}, {"DIM ", 4}});
    auto sections = walkSections(bytes);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_TRUE(sections[1].is("ALOW"));
    // Each header is 8 bytes, so "TYPE" ends at 8 + 10 = 18 and "ALOW" at 18 + 8 + 7 = 33, where
    // "DIM " begins.
    EXPECT_EQ(sections[2].headerOffset, 18u + 15u);
    EXPECT_TRUE(sections[2].complete());
    ASSERT_TRUE(findSection(sections, "DIM "));
    EXPECT_EQ(findSection(sections, "DIM ")->data.size(), 4u);
    EXPECT_EQ(findSection(sections, "dim "), nullptr) << "names are exact bytes";
    // The name's four bytes 'D' 0x44, 'I' 0x49, 'M' 0x4D, ' ' 0x20 are read little-endian into
    // 0x204D4944.
    EXPECT_EQ(sectionNumber("DIM "), 0x204D4944u);
}

TEST(Sections, NeverLeavesTheBuffer) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t sections;
        std::size_t lastData;
        bool lastComplete;
    };
    auto claimsTooMuch = file({{"TYPE", 4}});
    // Byte 4 is the low byte of the "TYPE" length, which now claims 200 bytes while only 4 follow,
    // so its data is cut to 4 and it counts as incomplete.
    claimsTooMuch[4] = 200;
    auto hugeLength = file({{"TYPE", 2}, {"UNIT", 0}});
    // "TYPE" takes 8 + 2 = 10 bytes, so bytes 14 to 17 are the "UNIT" length field, set here to
    // 0xFFFFFFFF.
    hugeLength[14] = hugeLength[15] = hugeLength[16] = hugeLength[17] = 0xFF;
    auto zeroPadded = file({{"TYPE", 2}});
    // Every 8 zero bytes read as a header with a zero length, so the walk would go on far past the
    // limit unless it stopped at kMaxSections sections.
    zeroPadded.resize(zeroPadded.size() + 8 * (kMaxSections + 100));
    auto trailing = file({{"TYPE", 2}});
    // Three bytes are too few for another header and are left unwalked.
    trailing.insert(trailing.end(), {'U', 'N', 'I'});
    const Case cases[] = {
        {"empty", {}, 0, 0, true},
        {"seven bytes", {'T', 'Y', 'P', 'E', 0, 0, 0}, 0, 0, true},
        {"length past the end", claimsTooMuch, 1, 4, false},
        {"length near 2^32", hugeLength, 2, 0, false},
        {"half a header after the last section", trailing, 1, 2, true},
        {"zero padding stops at the section limit", zeroPadded, kMaxSections, 0, true},
    };
    for (const Case& c : cases) {
        auto sections = walkSections(c.bytes);
        ASSERT_EQ(sections.size(), c.sections) << c.name;
        if (!sections.empty()) {
            EXPECT_EQ(sections.back().data.size(), c.lastData) << c.name;
            EXPECT_EQ(sections.back().complete(), c.lastComplete) << c.name;
        }
    }
}

} // namespace
} // namespace pud
