// Every real scenario of PUD_CORPUS must come back byte for byte from transformations that
// undo each other.

#include "common/byte_reader.h"
#include "common/tests/corpus_files.h"
#include "transformer/core/rotamap_doc.h"
#include "transformer/core/tile_remap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace rotamap {
namespace {

namespace fs = std::filesystem;

// Byte for byte, except units whose square reached past the map edge: those were pulled
// onto the map and must stay there.
void expectRestored(const CRotamapDoc& doc, const std::vector<std::uint8_t>& original,
                    const std::string& what) {
    // The range of UNIT records starts 8 bytes past the section offset, after the section header.
    // Its length is rounded down to whole 8-byte records: a length of 20 gives 16, so the last 4
    // bytes are checked in the byte loop below. Without a UNIT section both bounds are 0 and every
    // byte is compared.
    const auto now = doc.image();
    ASSERT_EQ(now.size(), original.size()) << what;
    const std::optional<int> unit = doc.FindSection("UNIT");
    const std::size_t unitBegin = unit ? static_cast<std::size_t>(doc.SectionOffset(*unit)) + 8 : 0;
    const std::size_t unitEnd =
        unit ? unitBegin + static_cast<std::size_t>(doc.SectionLength(*unit)) / 8 * 8 : 0;
    std::size_t differing = 0;
    for (std::size_t at = 0; at < now.size(); ++at)
        if ((at < unitBegin || at >= unitEnd) && now[at] != original[at])
            ++differing;
    EXPECT_EQ(differing, 0u) << what;
    // A changed record is accepted only when its original square, at a non-negative position,
    // reached past the right or bottom edge. Its new square must lie wholly on the map, and bytes
    // 4 to 7 must be unchanged. The positions are read as signed 16-bit values, so 0xFFFF is -1.
    for (std::size_t at = unitBegin; at < unitEnd; at += 8) {
        if (std::equal(now.begin() + at, now.begin() + at + 8, original.begin() + at))
            continue;
        const int x = static_cast<std::int16_t>(pud::le16(&original[at]));
        const int y = static_cast<std::int16_t>(pud::le16(&original[at + 2]));
        const int side = UnitFootprint(original[at + 4]);
        const bool reachedPast = x + side > doc.width() || y + side > doc.height();
        EXPECT_TRUE(x >= 0 && y >= 0 && reachedPast) << what << " unit at " << x << "," << y;
        const int newX = static_cast<std::int16_t>(pud::le16(&now[at]));
        const int newY = static_cast<std::int16_t>(pud::le16(&now[at + 2]));
        EXPECT_TRUE(newX >= 0 && newY >= 0 && newX + side <= doc.width() &&
                    newY + side <= doc.height())
            << what << " unit now at " << newX << "," << newY;
        EXPECT_TRUE(
            std::equal(now.begin() + at + 4, now.begin() + at + 8, original.begin() + at + 4))
            << what;
    }
}

TEST(Corpus, TransformationsUndoThemselves) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    int square = 0;
    for (const fs::path& file : files) {
        CRotamapDoc doc;
        const pud::FileResult opened = doc.OnOpenDocument(file);
        ASSERT_TRUE(opened) << opened.error;
        // The bytes are copied, because image() shows the document's bytes as they change.
        const std::vector<std::uint8_t> original(doc.image().begin(), doc.image().end());
        // The document has only just been opened from this file, so comparing it with the file
        // should find no differing range.
        ASSERT_TRUE(doc.Compare(file));
        EXPECT_TRUE(doc.diffRanges().empty()) << file;
        if (doc.width() == doc.height() && doc.width() > 1)
            ++square;

        // Every sequence must give back the starting image: four quarter turns, a mirror applied
        // twice, and a half turn followed by both mirrors. The sequences run one after another on
        // the same document, so damage left by one carries into those after it.
        const std::vector<std::pair<const char*, std::function<void()>>> undone = {
            {"four quarter turns",
             [&] { doc.Rotate90(), doc.Rotate90(), doc.Rotate90(), doc.Rotate90(); }},
            {"Flip X twice", [&] { doc.FlipX(), doc.FlipX(); }},
            {"Flip Y twice", [&] { doc.FlipY(), doc.FlipY(); }},
            {"Rotate180 and both mirrors", [&] { doc.Rotate180(), doc.FlipX(), doc.FlipY(); }},
        };
        for (const auto& [what, steps] : undone) {
            steps();
            expectRestored(doc, original, file.filename().string() + ": " + what);
        }
    }
    EXPECT_GT(square, 0);
}

} // namespace
} // namespace rotamap
