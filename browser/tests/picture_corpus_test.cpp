// Every real scenario file in PUD_CORPUS draws in palette colours only and exports.

#include "browser/core/map_colors.h"
#include "browser/core/picture_export.h"
#include "common/tests/corpus_files.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mapvista {
namespace {

// For each corpus file, both display modes composed at 256 pixels must use only the 14 colours of
// the era's palette. An AllUnits export at 128 pixels must then succeed.
TEST(PictureCorpus, EveryFileDrawsInItsPalette) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    const pud::testing::TempFolder folder;
    // One output path serves every file, and each export overwrites the last.
    const auto out = folder / "mapvista_corpus_picture.gif";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        CPudInfo info;
        ASSERT_TRUE(info.LoadPud(path.string()));
        auto palette = picturePalette(eraColours(info.era));
        for (auto mode : {DisplayMode::StartPositions, DisplayMode::AllUnits}) {
            RgbPicture image = composePicture(info, mode, 256);
            // Each pixel must match some palette entry exactly; the first stray pixel stops the
            // file's check and reports its coordinates.
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x)
                    ASSERT_NE(std::find(palette.begin(), palette.end(), image.at(x, y)),
                              palette.end())
                        << x << "," << y;
            }
        }
        const pud::FileResult written = exportPicture(info, out, DisplayMode::AllUnits, 128);
        EXPECT_TRUE(written) << written.error;
    }
}

} // namespace
} // namespace mapvista
