// Every real scenario file in PUD_CORPUS draws in palette colours only and exports.

#include "browser/core/map_colors.h"
#include "browser/core/picture_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace mapvista {
namespace {

TEST(PictureCorpus, EveryFileDrawsInItsPalette) {
    const char* corpus = std::getenv("PUD_CORPUS");
    if (!corpus)
        GTEST_SKIP() << "PUD_CORPUS is not set";
    auto out = std::filesystem::temp_directory_path() / "mapvista_corpus_picture.gif";
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".pud")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        CPudInfo info;
        ASSERT_TRUE(info.LoadPud(entry.path().string()));
        auto palette = picturePalette(eraColours(info.era));
        for (auto mode : {DisplayMode::StartPositions, DisplayMode::AllUnits}) {
            RgbPicture image = composePicture(info, mode, 256);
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
    std::filesystem::remove(out);
}

} // namespace
} // namespace mapvista
