// Decodes the exported bitmaps with Qt's reader, an implementation independent of ours.

#include "common/tests/corpus_files.h"
#include "test_scenario.h"
#include "transformer/core/map_picture.h"
#include "transformer/core/rotamap_doc.h"

#include <QImage>
#include <gtest/gtest.h>

namespace rotamap {
namespace {

namespace fs = std::filesystem;

// Loads the file with Qt as a BMP, checks its size against the picture, then counts pixels whose
// red, green or blue differ from picture.at(x, y); alpha is not compared. An ASSERT here returns
// only from this helper, so the calling test carries on after a failed load or a size mismatch.
void expectQtReadsThePicture(const fs::path& bitmap, const MapPicture& picture) {
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(bitmap.string()), "BMP")) << bitmap;
    ASSERT_EQ(image.width(), picture.width);
    ASSERT_EQ(image.height(), picture.height);
    // Counting instead of asserting on each pixel gives one failure per bitmap rather than one per
    // wrong pixel.
    int mismatches = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const QRgb got = image.pixel(x, y);
            const pud::Rgb& expected = picture.at(x, y);
            if (qRed(got) != expected.r || qGreen(got) != expected.g || qBlue(got) != expected.b)
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0) << bitmap;
}

TEST(BmpDecode, OddWidthFixture) {
    test::TempFolder folder;
    // A side of 33 gives rows of 99 bytes, which need one byte of padding. The fixture also holds
    // one unit record.
    auto sections = test::scenarioSections(33, 33, {{5, 6, 0x5C, 3, 0}}, 3);
    auto& tiles = test::sectionNamed(sections, "MTXM");
    // The diagonal gets tiles 0x0010 times x mod 10, so the picture holds several colours; for
    // example x = 13 gives 0x0030.
    for (int x = 0; x < 33; ++x)
        test::setCell(tiles, 33, x, x, static_cast<std::uint16_t>(0x0010 * (x % 10)));
    auto doc = test::openDoc(folder, test::joinSections(sections));
    ASSERT_TRUE(doc->ExportBitmap());
    expectQtReadsThePicture(folder.path() / "map.bmp", doc->picture());
}

TEST(BmpDecode, Corpus) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    test::TempFolder folder;
    for (const auto& path : files) {
        CRotamapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.BuildPicture();
        // Maps that build no picture are skipped, so WriteBitmapFile is never called with an empty
        // picture.
        if (doc.picture().pixels.empty())
            continue;
        // Every corpus file writes the same map.bmp, which replaces the bitmap of the file before.
        const fs::path bitmap = folder.path() / "map.bmp";
        ASSERT_TRUE(WriteBitmapFile(bitmap, doc.picture()));
        expectQtReadsThePicture(bitmap, doc.picture());
    }
}

} // namespace
} // namespace rotamap
