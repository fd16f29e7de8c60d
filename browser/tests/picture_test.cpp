// The map picture: cells and triangles, markers, hot spots and the export.

#include "browser/core/map_colors.h"
#include "browser/core/picture_export.h"
#include "browser/core/render_picture.h"
#include "browser/picture/draw_markers.h"
#include "browser/picture/qt_picture.h"
#include "common/tests/temp_folder.h"
#include "pud_builder.h"
#include "widgets/tests/offscreen_platform.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

namespace mapvista::test {
namespace {

const QRgb kRed = qRgb(248, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Forest-era colours (scheme 0).
const QRgb kOpen = qRgb(80, 248, 80);
const QRgb kWater = qRgb(136, 96, 248);
const QRgb kForest = qRgb(40, 120, 16);
const QRgb kCoast = qRgb(232, 144, 8);

// Forces the alpha byte to opaque so comparisons with qRgb values, which are always opaque, ignore
// the image's stored alpha.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// Renders the tile picture through the core and converts it to a QImage so pixels can be read.
QImage renderImage(const CPudInfo& info, ColourScheme scheme) {
    return toQImage(RenderPicture(info, scheme));
}

CPudInfo squareMap(std::uint16_t side, std::uint16_t tile) {
    // The product is taken in size_t, since 16-bit sides promote to int and 65535 x 65535 would
    // overflow it.
    return PudBuilder().dim(side, side).tiles(filled(std::size_t{side} * side, tile)).load();
}

// The picture is always 768 pixels and a cell is 768 / side pixels rounded down. Sides 128, 96, 64
// and 32 fill it exactly with 6, 8, 12 and 24 pixels, 100 covers 700 with 7-pixel cells, and 1000
// gives 0-pixel cells, leaving only background.
TEST(RenderPicture, CellSizeFollowsTheLargerSide) {
    struct Case {
        std::uint16_t side;
        int covered; // pixels covered by cells
    } cases[] = {{128, 768}, {96, 768}, {64, 768}, {32, 768}, {100, 700}, {1000, 0}};
    for (const auto& c : cases) {
        // Coast is never skipped, and with no classed tile the background is open land.
        QImage picture = renderImage(squareMap(c.side, 0x0030), ColourScheme::Forest);
        SCOPED_TRACE(c.side);
        ASSERT_EQ(picture.size(), QSize(768, 768));
        if (c.covered > 0) {
            // The last covered pixel must be coast, and the first one past the cells the open
            // background.
            EXPECT_EQ(at(picture, c.covered - 1, c.covered - 1), kCoast);
        }
        if (c.covered < 768) {
            EXPECT_EQ(at(picture, c.covered, c.covered), kOpen);
        }
    }
}

TEST(RenderPicture, TrianglesAndUnknownTiles) {
    // 32 x 32 map: 24-pixel cells; the tile sits in cell (1, 1) at pixel (24, 24).
    struct Case {
        std::uint16_t tile;
        QRgb inCorner[4]; // pixels near the upper-left, upper-right, lower-left, lower-right
    } cases[] = {
        {0x0770, {kOpen, kForest, kForest, kForest}}, {0x0730, {kForest, kOpen, kForest, kForest}},
        {0x0710, {kForest, kForest, kOpen, kForest}}, {0x0700, {kForest, kForest, kForest, kOpen}},
        {0x0273, {kCoast, kWater, kWater, kWater}},   {0x0000, {kRed, kRed, kRed, kRed}},
        {0x0A00, {kRed, kRed, kRed, kRed}},           {0x0090, {kBlack, kBlack, kBlack, kBlack}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint16_t> tiles = filled(32 * 32, 0x0070);
        // Index 33 is row 1, column 1 of the 32-wide grid.
        tiles[33] = c.tile;
        CPudInfo info = PudBuilder().dim(32, 32).tiles(tiles).load();
        ASSERT_EQ(info.dominantKind, 2); // forest: solid forest cells are not painted
        QImage picture = renderImage(info, ColourScheme::Forest);
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(at(picture, 24 + 1, 24 + 1), c.inCorner[0]);
        EXPECT_EQ(at(picture, 24 + 22, 24 + 1), c.inCorner[1]);
        EXPECT_EQ(at(picture, 24 + 1, 24 + 22), c.inCorner[2]);
        EXPECT_EQ(at(picture, 24 + 22, 24 + 22), c.inCorner[3]);
        // Pixel (0, 0) lies in an unpainted solid-forest cell, so it shows the forest background.
        EXPECT_EQ(at(picture, 0, 0), kForest);
    }
}

// Swamp palette entry 1, the water colour, and player 3 are checked. eraColours maps era 7 to the
// grey scheme, and light grey's first entry, open land, is 190 grey.
TEST(RenderPicture, SchemesAndPalette) {
    auto palette = picturePalette(ColourScheme::Swamp);
    EXPECT_EQ(palette[1], qRgb(48, 152, 96));
    EXPECT_EQ(palette[kPlayerPaletteStart + 3], qRgb(152, 64, 168));
    EXPECT_EQ(picturePalette(eraColours(7)), picturePalette(ColourScheme::Grey));
    EXPECT_EQ(picturePalette(ColourScheme::LightGrey)[0], qRgb(190, 190, 190));

    // A swamp map is drawn in the swamp colours.
    CPudInfo swamp =
        PudBuilder().era(2).section("ERAX", words({3})).dim(4, 4).tiles(filled(16, 0x0010)).load();
    // ERAX 3 overrides era 2, so the 4 x 4 map is drawn from the swamp palette and pixel (5, 5)
    // equals its entry 1.
    EXPECT_EQ(at(renderImage(swamp, eraColours(swamp.era)), 5, 5), qRgb(48, 152, 96));
}

// One 128 x 128 map with a person at `start` and a computer at the opposite corner.
CPudInfo startsMap(std::uint16_t x, std::uint16_t y) {
    return PudBuilder()
        .dim(128, 128)
        .owners({5, 4, 3, 3, 3, 3, 3, 3})
        .unit(x, y, 0x5E, 0, 1)
        .unit(static_cast<std::uint16_t>(128 - x), static_cast<std::uint16_t>(128 - y), 0x5F, 1, 1)
        .load();
}

// Only the markers are drawn, on a white square placed at the origin, so every non-white pixel
// comes from DrawMarkers.
QImage markers(const CPudInfo& info, int side, DisplayMode mode = DisplayMode::StartPositions,
               ColourScheme scheme = ColourScheme::Forest) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMarkers(painter, info, scheme, mode, side, 0, 0);
    return image;
}

TEST(DrawMarkers, StartMarkersAreClampedIntoTheCorners) {
    // 768 pixels: m = 18, pen 3: person ellipse, computer rectangle, both outlined.
    QImage image = markers(startsMap(0, 0), 768);
    EXPECT_EQ(at(image, 9, 9), qRgb(248, 0, 0));    // person's brush inside
    EXPECT_EQ(at(image, 9, 1), kBlack);             // its outline
    EXPECT_EQ(at(image, 767 - 1, 767 - 1), kBlack); // computer rectangle's corner
    EXPECT_EQ(at(image, 767 - 9, 767 - 9), qRgb(0, 0, 248));
    // Eighteen pixels in from the far corner lies just beyond the 18-pixel marker, so white shows.
    EXPECT_EQ(at(image, 767 - 18, 767 - 18), qRgb(255, 255, 255));
}

TEST(DrawMarkers, SmallMarkersLoseTheirOutline) {
    // 300 pixels: m = 7 is not above 2 x 3 + 1: filled shapes without pen.
    CPudInfo info = startsMap(40, 40);
    QImage image = markers(info, 300);
    // The marker origin is (40 - 1) x 300 / 128 = 91 in integer division, and the computer's is 87
    // x 300 / 128 = 203.
    int person = (40 - 1) * 300 / 128;
    int computer = (88 - 1) * 300 / 128;
    EXPECT_EQ(at(image, person + 3, person + 3), kBlack);
    EXPECT_EQ(at(image, computer + 3, computer + 3), kRed);
    EXPECT_EQ(at(image, person, person), qRgb(255, 255, 255)); // an ellipse's corner

    // m = 5: rectangles.
    QImage tiny = markers(info, 213);
    // 39 x 213 / 128 = 64. At m = 5 the person's marker is also a rectangle, so even its corner
    // pixel is filled.
    int tinyPerson = (40 - 1) * 213 / 128;
    EXPECT_EQ(at(tiny, tinyPerson, tinyPerson), kBlack);
}

// On a 32-wide map at 768 pixels a cell is 24 pixels. The footprint-4 unit at (10, 10) therefore
// spans 240 to 335, and the unit at 31 spans 744 to 767.
TEST(DrawMarkers, AllUnitsAndPrintScheme) {
    CPudInfo info = PudBuilder()
                        .dim(32, 32)
                        .owners({4, 3, 3, 3, 3, 3, 3, 3})
                        .unit(10, 10, 0x4A, 0, 1) // footprint 4
                        .unit(31, 31, 0x69, 0, 1) // no footprint: 1, cut at the edge
                        .unit(2, 2, 0x5E, 0, 1)
                        .load();
    QImage all = markers(info, 768, DisplayMode::AllUnits);
    EXPECT_EQ(at(all, 240 + 48, 240 + 48), kRed);
    EXPECT_EQ(at(all, 240 + 2, 240 + 2), qRgb(255, 255, 255));
    EXPECT_EQ(at(all, 744 + 12, 744 + 12), kRed);
    EXPECT_EQ(at(all, 24 + 36, 24 + 36), qRgb(255, 255, 255)); // no start marker

    // In the grey print scheme unit markers turn black and a start marker light grey.
    QImage grey = markers(info, 768, DisplayMode::AllUnits, ColourScheme::Grey);
    EXPECT_EQ(at(grey, 240 + 48, 240 + 48), kBlack);
    QImage greyStart = markers(info, 768, DisplayMode::StartPositions, ColourScheme::Grey);
    EXPECT_EQ(at(greyStart, 24 + 36, 24 + 36), qRgb(192, 192, 192));
}

TEST(DrawMarkers, HotSpotsFindTheMineLaterInTheFile) {
    CPudInfo info = PudBuilder()
                        .dim(64, 64)
                        .unit(10, 10, 0x5C, 15, 25)  // 62,500
                        .unit(11, 11, 0x5C, 15, 400) // 1,000,000, overlapping
                        .unit(40, 40, 0x5D, 15, 1)
                        .load();
    QImage image(768, 768, QImage::Format_RGB32);
    QPainter painter(&image);
    HotSpots spots =
        DrawMarkers(painter, info, ColourScheme::Forest, DisplayMode::StartPositions, 768, 0, 0);
    ASSERT_EQ(spots.goldMines.size(), 2u);
    // 768 / 64 = 12-pixel cells put the mine at (10, 10) at 120, and its box is 36 pixels, three
    // cells; it is index 1 because lists run newest first.
    EXPECT_EQ(spots.goldMines[1], (Box{120, 120, 36, 36}));
    // Point (140, 140) lies in both mine boxes, and the mine later in the file is named.
    EXPECT_EQ(hotSpotText(info, spots, 140, 140), "Gold Mine: 1000,000");
    EXPECT_EQ(hotSpotText(info, spots, 125, 125), "Gold Mine: 62,500");
    EXPECT_EQ(hotSpotText(info, spots, 490, 490), "Oil Patch: 2,500");
    // x = 156 is 120 + 36, the box's right edge, which counts as outside, so no spot is hit.
    EXPECT_EQ(hotSpotText(info, spots, 156, 125), "Ready"); // right edge is outside
    EXPECT_EQ(at(image, 125, 125), qRgb(248, 248, 0));
}

// ScreenSize turns 501 and 640 into 500, while the fixed resolutions ignore both extents. The
// one-argument form keeps 512 and turns 301 into 300.
TEST(Export, Sides) {
    EXPECT_EQ(exportSide(ExportResolution::ScreenSize, 501, 640), 500);
    EXPECT_EQ(exportSide(ExportResolution::Side1024, 501, 640), 1024);
    EXPECT_EQ(exportSide(ExportResolution::Side128, 10, 10), 128);
    EXPECT_EQ(exportSide(512), 512);
    EXPECT_EQ(exportSide(301), 300);
}

// The GIF and the PNG, each read back, must match the composed 256-pixel picture pixel for pixel.
// A path inside a missing folder fails with Open and names that path.
TEST(Export, GifAndPngShowThePaneColours) {
    CPudInfo info = PudBuilder()
                        .dim(32, 32)
                        .owners({5, 4, 3, 3, 3, 3, 3, 3})
                        .tiles(filled(32 * 32, 0x0710))
                        .unit(5, 5, 0x5C, 15, 10)
                        .unit(20, 20, 0x5E, 0, 1)
                        .unit(25, 5, 0x5F, 1, 1)
                        .load();
    QImage composed = toQImage(composePicture(info, DisplayMode::StartPositions, 256));
    const pud::testing::TempFolder folder;
    const auto& dir = folder.path();
    for (const char* name : {"map.gif", "map.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(exportPicture(info, dir / name, DisplayMode::StartPositions, 256));
        QImage read((dir / name).c_str());
        ASSERT_EQ(read.size(), QSize(256, 256));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(at(read, x, y), at(composed, x, y)) << x << "," << y;
    }
    const pud::FileResult failed =
        exportPicture(info, dir / "no" / "map.gif", DisplayMode::AllUnits, 128);
    EXPECT_EQ(failed.failure, pud::FileResult::Failure::Open);
    EXPECT_EQ(failed.path, dir / "no" / "map.gif");
}

// A pixel equal to palette entry 4 maps to index 4. (250, 250, 2) maps to its nearest entry, the
// last player colour at index 13, and the colour table reads black past the 14 palette entries, as
// index 14 shows.
TEST(Export, IndexedPictureUsesThePalette) {
    auto palette = picturePalette(ColourScheme::Forest);
    RgbPicture image(2, 1, palette[4]);
    image.pixels[1] = argb(250, 250, 2); // nearest: yellow
    pud::IndexedPicture indexed = toIndexedPicture(image, palette);
    EXPECT_EQ(indexed.at(0, 0), 4);
    EXPECT_EQ(indexed.at(1, 0), kPlayerPaletteStart + 7);
    EXPECT_EQ(indexed.colours[13], (pud::Rgb{248, 248, 0}));
    EXPECT_EQ(indexed.colours[14], (pud::Rgb{0, 0, 0}));
}

} // namespace
} // namespace mapvista::test

int main(int argc, char** argv) {
    // The platform choice has to come before QGuiApplication is constructed, since Qt fixes its
    // platform then.
    pud::testing::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
