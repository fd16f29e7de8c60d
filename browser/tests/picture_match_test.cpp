// The window's QPainter drawing and the command line's own drawing give the same pixels:
// shape by shape, then whole pictures over sample maps and every file of PUD_CORPUS.

#include "browser/core/draw_picture.h"
#include "browser/core/render_picture.h"
#include "browser/picture/paint_picture.h"
#include "browser/picture/qt_picture.h"
#include "common/tests/corpus_files.h"
#include "pud_builder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapvista::test {
namespace {

constexpr Argb kWhite = argb(255, 255, 255);
constexpr Argb kShape = argb(248, 0, 0);

// Where the two pictures first differ, or empty when they are the same.
std::string firstDifference(const QImage& painted, const RgbPicture& drawn) {
    if (painted.width() != drawn.width || painted.height() != drawn.height)
        return "sizes differ";
    for (int y = 0; y < drawn.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < drawn.width; ++x)
            if ((row[x] | 0xFF000000u) != drawn.at(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y);
    }
    return {};
}

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

TEST(PictureMatch, CirclesAndBoxesOfEverySmallSize) {
    // The markers' circles and boxes up to 40 pixels, whole and cut by a clip on each side
    // and by the picture's edges.
    const Box clips[] = {{0, 0, 64, 64}, {13, 11, 20, 25}, {0, 0, 30, 64}, {17, 0, 64, 19}};
    for (const Box& clip : clips) {
        for (int side = 0; side <= 40; ++side) {
            for (const Box box :
                 {Box{5, 3, side, side}, Box{40, 44, side, side}, Box{-7, -9, side, side}}) {
                SCOPED_TRACE(std::to_string(side) + " at " + std::to_string(box.x) + " clip " +
                             std::to_string(clip.x) + "," + std::to_string(clip.y));
                QImage painted = blankImage(64, 64);
                RgbPicture drawn(64, 64, kWhite);
                {
                    QPainter painter(&painted);
                    painter.setClipRect(clip.x, clip.y, clip.width, clip.height);
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(QColor(kShape));
                    painter.drawEllipse(QRect(box.x, box.y, box.width, box.height));
                    painter.fillRect(QRect(box.x + 2, box.y + 50, box.width, box.height),
                                     QColor(kShape));
                }
                fillEllipse(drawn, box, clip, kShape);
                fillBox(drawn, {box.x + 2, box.y + 50, box.width, box.height}, clip, kShape);
                ASSERT_EQ(firstDifference(painted, drawn), "");
            }
        }
    }
}

// Paints `info` as the map pane does and draws it with the core, from the tile picture and
// straight from the map, at `side` pixels placed at (x, y) within a larger picture; gives
// where they differ.
std::string compare(const CPudInfo& info, ColourScheme scheme, DisplayMode mode, int side, int x,
                    int y) {
    const RgbPicture tiles = RenderPicture(info, scheme);
    QImage painted = blankImage(side + x + 3, side + y + 5);
    {
        QPainter painter(&painted);
        PaintPicture(painter, toQImage(tiles), info, scheme, mode, side, x, y);
    }
    RgbPicture drawn(side + x + 3, side + y + 5, kWhite);
    DrawPicture(drawn, tiles, info, scheme, mode, side, x, y);
    RgbPicture worked(side + x + 3, side + y + 5, kWhite);
    DrawPicture(worked, info, scheme, mode, side, x, y);
    const std::string difference = firstDifference(painted, drawn);
    return difference.empty() ? firstDifference(painted, worked) : "from the tiles " + difference;
}

constexpr int kSides[] = {2,   3,   7,   50,  98,  127, 128, 200,  255,  256,  300,
                          301, 302, 500, 512, 600, 767, 768, 1000, 1024, 1366, 2000};

TEST(PictureMatch, SampleMapsAtEverySide) {
    std::vector<std::uint16_t> tiles = filled(32 * 32, 0x0070);
    for (std::size_t i = 0; i < tiles.size(); i += 3)
        tiles[i] = static_cast<std::uint16_t>(0x0700 + 0x10 * (i % 8) + i % 3);
    const CPudInfo maps[] = {
        // Person and computer starts at the corners, a far-off unit, mines and oil.
        PudBuilder()
            .dim(128, 128)
            .owners({5, 4, 3, 3, 3, 3, 3, 3})
            .unit(0, 0, 0x5E, 0, 1)
            .unit(127, 127, 0x5F, 1, 1)
            .unit(60, 60, 0x4A, 0, 1)
            .unit(900, 5, 0x02, 1, 1)
            .unit(5, 5, 0x5C, 15, 10)
            .unit(126, 3, 0x5D, 15, 10)
            .load(),
        // A small map of triangles with units of every footprint at its edges.
        PudBuilder()
            .dim(32, 32)
            .tiles(tiles)
            .owners({4, 5, 3, 3, 3, 3, 3, 3})
            .unit(31, 31, 0x69, 0, 1)
            .unit(30, 0, 0x4A, 1, 1)
            .unit(2, 2, 0x5E, 0, 1)
            .unit(16, 16, 0x5F, 1, 1)
            .load(),
        // A map wider than tall.
        PudBuilder().dim(64, 32).owners({5, 5, 3, 3, 3, 3, 3, 3}).unit(63, 31, 0x5E, 1, 1).load(),
    };
    for (const CPudInfo& info : maps) {
        for (int side : kSides) {
            for (auto mode : {DisplayMode::StartPositions, DisplayMode::AllUnits}) {
                for (auto scheme : {ColourScheme::Forest, ColourScheme::LightGrey}) {
                    SCOPED_TRACE(std::to_string(info.width) + " wide at " + std::to_string(side));
                    ASSERT_EQ(compare(info, scheme, mode, side, 0, 0), "");
                    ASSERT_EQ(compare(info, scheme, mode, side, 13, 6), "");
                }
            }
        }
    }
}

TEST(PictureMatch, EveryCorpusFile) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        CPudInfo info;
        ASSERT_TRUE(info.LoadPud(path.string()));
        const ColourScheme scheme = eraColours(info.era);
        for (int side : {128, 302, 768, 1024}) {
            for (auto mode : {DisplayMode::StartPositions, DisplayMode::AllUnits}) {
                SCOPED_TRACE(side);
                ASSERT_EQ(compare(info, scheme, mode, side, 0, 0), "");
            }
        }
    }
}

} // namespace
} // namespace mapvista::test
