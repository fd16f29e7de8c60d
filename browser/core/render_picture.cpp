/*
 * Turns a map's tiles into its colour picture. paintFor classes each tile value into a colour and,
 * for edge tiles, a corner triangle of a second colour. RenderPicture paints each map cell as a
 * square into a 768 x 768 picture, while StretchTiles works out each pixel of a stretched display
 * straight from the tiles, with inTriangle reproducing what paintTriangle draws. Both take the
 * cell size as 768 divided by the larger map side, and both leave cells of the background's kind
 * to the background fill.
 */
#include "render_picture.h"

#include "map_colors.h"

#include <algorithm>

namespace mapvista {

namespace {

enum class Corner { None, UpperLeft, UpperRight, LowerLeft, LowerRight };

// skipKind lets a renderer leave a cell to the background when the background already shows its
// colour; a cut cell always gets -1, so its triangle is drawn.
struct CellPaint {
    Argb colour = 0;
    int skipKind = -1; // the background kind that already shows this colour
    Corner corner = Corner::None;
    Argb triangle = 0;
};

// The offset of the low-masked value within its group picks the corner. Any other offset gives
// None, and cut then paints the cell plain.
Corner cornerOf(unsigned solid, unsigned family) {
    switch (solid - family) {
    case 0x70:
        return Corner::UpperLeft;
    case 0x30:
        return Corner::UpperRight;
    case 0x10:
        return Corner::LowerLeft;
    case 0x00:
        return Corner::LowerRight;
    default:
        return Corner::None;
    }
}

CellPaint plain(Argb colour, int skipKind = -1) {
    return {colour, skipKind, Corner::None, 0};
}

// A cell of `colour` with a triangle of `triangle`, or plain when `corner` is None.
CellPaint cut(Argb colour, int skipKind, Corner corner, Argb triangle) {
    return corner == Corner::None ? plain(colour, skipKind)
                                  : CellPaint{colour, -1, corner, triangle};
}

// The tests run in order and the first match wins, so the whole-cell classes are checked before
// the edge groups. Values that match no test, including the 0 that tile() gives for cells the grid
// lacks, get playerColour(0).
CellPaint paintFor(std::uint16_t t, const MapColors& c) {
    unsigned solid = t & 0xFFF0u;
    unsigned group = t & 0xFF00u;
    if (solid == 0x50 || solid == 0x60 || group == 0x600)
        return plain(c.open, 0);
    if (solid == 0x10 || solid == 0x20 || group == 0x100)
        return plain(c.water, 1);
    if (solid == 0x30 || solid == 0x40 || group == 0x300)
        return plain(c.coast);
    if (solid == 0x70)
        return plain(c.forest, 2);
    if (solid == 0x80)
        return plain(c.rock, 3);
    if (solid >= 0x90 && solid <= 0xC0)
        return plain(c.wall);
    Corner corner = cornerOf(solid, group);
    switch (group) {
    case 0x700:
        return cut(c.forest, 2, corner, c.open);
    case 0x200:
        return cut(c.water, 1, corner, c.coast);
    case 0x500:
        return cut(c.coast, -1, corner, c.open);
    case 0x400:
        return cut(c.rock, 3, corner, c.coast);
    case 0x800:
    case 0x900:
        return plain(c.wall);
    default:
        return plain(playerColour(0));
    }
}

void paintTriangle(RgbPicture& picture, Corner corner, int x, int y, int e, Argb colour) {
    const Box all{0, 0, picture.width, picture.height};
    // The triangle has e - 1 rows: with e = 6 and UpperLeft, the rows are 5, 4, 3, 2 and 1 pixels
    // wide from the cell's left edge. A one-pixel cell gets no triangle.
    for (int i = 0; i <= e - 2; ++i) {
        switch (corner) {
        case Corner::UpperLeft:
            fillBox(picture, {x, y + i, e - 1 - i, 1}, all, colour);
            break;
        case Corner::UpperRight:
            fillBox(picture, {x + 1 + i, y + i, e - 1 - i, 1}, all, colour);
            break;
        case Corner::LowerLeft:
            fillBox(picture, {x, y + 1 + i, i + 1, 1}, all, colour);
            break;
        case Corner::LowerRight:
            fillBox(picture, {x + e - 1 - i, y + 1 + i, i + 1, 1}, all, colour);
            break;
        case Corner::None:
            break;
        }
    }
}

// Whether pixel (i, j) of a cell of `e` pixels lies in the triangle paintTriangle draws.
bool inTriangle(Corner corner, int i, int j, int e) {
    // Must stay in step with paintTriangle, because StretchTiles relies on it to give the same
    // pixels as a stretched RenderPicture.
    switch (corner) {
    case Corner::UpperLeft:
        return j <= e - 2 && i < e - 1 - j;
    case Corner::UpperRight:
        return j <= e - 2 && i >= 1 + j;
    case Corner::LowerLeft:
        return j >= 1 && i < j;
    case Corner::LowerRight:
        return j >= 1 && i >= e - j;
    case Corner::None:
        break;
    }
    return false;
}

} // namespace

RgbPicture RenderPicture(const CPudInfo& info, ColourScheme scheme) {
    std::uint32_t largest = std::max(info.width, info.height);
    // A 128 x 96 map gives 6-pixel cells covering 768 x 576 pixels, and the rest stays background.
    // A side above 768, or a size of 0, gives 0, and the picture stays plain background.
    auto cell = static_cast<std::uint16_t>(largest == 0 ? 0 : kPictureSide / largest);
    MapColors colors = MapColors::forScheme(scheme, info.dominantKind, cell);

    RgbPicture picture(kPictureSide, kPictureSide, colors.kind(colors.backgroundKind));
    if (cell == 0)
        return picture;
    const Box all{0, 0, kPictureSide, kPictureSide};
    for (std::uint32_t r = 0; r < info.height; ++r) {
        for (std::uint32_t c = 0; c < info.width; ++c) {
            CellPaint paint = paintFor(info.tile(std::size_t{r} * info.width + c), colors);
            // Cells the background fill already shows are not drawn again.
            if (paint.skipKind == colors.backgroundKind)
                continue;
            int x = static_cast<int>(c * cell);
            int y = static_cast<int>(r * cell);
            fillBox(picture, {x, y, cell, cell}, all, paint.colour);
            if (paint.corner != Corner::None)
                paintTriangle(picture, paint.corner, x, y, cell, paint.triangle);
        }
    }
    return picture;
}

void StretchTiles(RgbPicture& picture, const CPudInfo& info, ColourScheme scheme, const Box& target,
                  const Box& clip) {
    const Box area = stretchArea(picture, target, clip);
    if (area.width <= 0)
        return;
    std::uint32_t largest = std::max(info.width, info.height);
    // Computed as in RenderPicture, so both agree on the cell size and the colours.
    const int cell = largest == 0 ? 0 : kPictureSide / static_cast<int>(largest);
    const MapColors colors =
        MapColors::forScheme(scheme, info.dominantKind, static_cast<std::uint16_t>(cell));
    const Argb background = colors.kind(colors.backgroundKind);
    const std::vector<int> columns =
        stretchSources(kPictureSide, target.x, target.width, area.x, area.width);
    const std::vector<int> rows =
        stretchSources(kPictureSide, target.y, target.height, area.y, area.height);
    for (int y = 0; y < area.height; ++y) {
        Argb* to = picture.row(area.y + y) + area.x;
        const int sy = rows[static_cast<std::size_t>(y)];
        // r is the map row under this target row and j is the pixel row inside that cell. Rows
        // past the map, and every row when the cell size is 0, take the background.
        const int r = cell == 0 ? 0 : sy / cell;
        if (cell == 0 || static_cast<std::uint32_t>(r) >= info.height) {
            std::fill(to, to + area.width, background);
            continue;
        }
        const int j = sy - r * cell;
        for (int x = 0; x < area.width; ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            const int c = sx / cell;
            // Columns past the map's width take the background, as the uncovered part of
            // RenderPicture's picture does.
            if (static_cast<std::uint32_t>(c) >= info.width) {
                to[x] = background;
                continue;
            }
            const CellPaint paint =
                paintFor(info.tile(static_cast<std::size_t>(r) * info.width + c), colors);
            if (paint.skipKind == colors.backgroundKind)
                to[x] = background;
            else
                to[x] = inTriangle(paint.corner, sx - c * cell, j, cell) ? paint.triangle
                                                                         : paint.colour;
        }
    }
}

} // namespace mapvista
