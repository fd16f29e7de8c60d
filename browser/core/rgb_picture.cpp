/*
 * Draws filled boxes and ellipses into an RgbPicture and copies pictures stretched without
 * smoothing. Each drawing first cuts the clip box down to the picture through bounds, so its
 * writes stay inside the pixel buffer. fillEllipse walks a quarter of the outline with the
 * midpoint rule and hands each point to ellipseSpans, which mirrors it about the box's centre and
 * fills the rows between the mirrored points. stretchPicture, like StretchTiles, maps each target
 * pixel to a source pixel through stretchSources.
 */
#include "rgb_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mapvista {

namespace {

Box intersect(const Box& a, const Box& b) {
    // Edges are summed in 64 bits, so a box reaching near the int limit cannot overflow; an empty
    // overlap returns the all-zero Box.
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

Box bounds(const RgbPicture& picture, const Box& clip) {
    return intersect({0, 0, picture.width, picture.height}, clip);
}

// One row of `length` pixels from x on row y, cut at `area`.
void span(RgbPicture& picture, int x, int y, int length, const Box& area, Argb colour) {
    // Rows outside the area and non-positive lengths draw nothing; any other run is cut to the
    // area's columns.
    if (y < area.y || y >= area.y + area.height || length <= 0)
        return;
    const int from = std::max(x, area.x);
    const int to = std::min(x + length, area.x + area.width);
    if (from < to)
        std::fill(picture.row(y) + from, picture.row(y) + to, colour);
}

// The inner spans of the four points of the ellipse that (x, y) stands for, relative to
// the centre, `length` pixels wide.
void ellipseSpans(RgbPicture& picture, int x, int y, int length, const Box& box, const Box& area,
                  Argb colour) {
    if (length == 0)
        return;
    const int midx = box.x + (box.width + 1) / 2;
    const int midy = box.y + (box.height + 1) / 2;
    x += midx;
    y = midy - y;
    // The point mirrored to the left of the centre; an odd width shifts it by one pixel, as an odd
    // height does for the mirrored bottom row.
    const int leftX = midx + (midx - x) - (length - 1) - (box.width & 1);
    const int leftLength = std::min(length, x - leftX);
    const int bottomY = midy + (midy - y) - (box.height & 1);
    // When the mirrored run reaches the right point, this row has no inside left to fill.
    if (leftX + leftLength >= x)
        return;
    const int fillX = leftX + leftLength - 1;
    const int fillLength = std::max(0, x - fillX);
    span(picture, fillX, y, fillLength, area, colour);
    // The bottom row is filled only when it lies below the top row, so a shared row is filled
    // once.
    if (y < bottomY)
        span(picture, fillX, bottomY, fillLength, area, colour);
}

} // namespace

void fillBox(RgbPicture& picture, const Box& box, const Box& clip, Argb colour) {
    const Box area = intersect(box, bounds(picture, clip));
    for (int y = area.y; y < area.y + area.height; ++y)
        std::fill(picture.row(y) + area.x, picture.row(y) + area.x + area.width, colour);
}

void fillEllipse(RgbPicture& picture, const Box& box, const Box& clip, Argb colour) {
    if (box.width <= 0 || box.height <= 0)
        return;
    const Box area = bounds(picture, clip);
    const double a = box.width / 2.0;
    const double b = box.height / 2.0;
    double d = b * b - (a * a * b) + 0.25 * a * a;
    int x = 0;
    // The walk starts at the top of the box: a 10 x 6 box gives a = 5 and b = 3, and starts at (0,
    // 3).
    int y = (box.height + 1) / 2;
    int startx = x;
    // Where the slope is below one: a step right each row.
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) {
            d += b * b * (2 * x + 3);
            ++x;
        } else {
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            // When y steps down, the run of x values found on the row above is filled, and the
            // next run starts at the new x.
            ellipseSpans(picture, startx, y, x - startx + 1, box, area, colour);
            startx = ++x;
            --y;
        }
    }
    ellipseSpans(picture, startx, y, x - startx + 1, box, area, colour);
    // The steep part: a row each step.
    d = b * b * (x + 0.5) * (x + 0.5) + a * a * ((y - 1) * (y - 1) - b * b);
    // The walk stops at row 0 for an even height and at row 1 for an odd one.
    const int miny = box.height & 1;
    while (y > miny) {
        if (d < 0) {
            d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
            ++x;
        } else {
            d += a * a * (-2 * y + 3);
        }
        --y;
        ellipseSpans(picture, x, y, 1, box, area, colour);
    }
}

Box stretchArea(const RgbPicture& picture, const Box& target, const Box& clip) {
    return intersect(target, bounds(picture, clip));
}

std::vector<int> stretchSources(int source, int origin, int size, int first, int count) {
    // A negative count gives an empty list; an empty source or size leaves every entry at 0.
    std::vector<int> sources(static_cast<std::size_t>(std::max(count, 0)));
    if (source <= 0 || size <= 0)
        return sources;
    const double scale = static_cast<double>(source) / size;
    const auto step = static_cast<std::uint32_t>(static_cast<std::int32_t>(65536 * scale));
    // Just below the first centre's position, so that a centre on a source edge takes the
    // pixel before.
    auto position = static_cast<std::uint32_t>(
        static_cast<int>(std::ceil((first + 0.5 - origin) * scale * 65536)) - 1);
    // Stretching 768 pixels onto 384 gives a step of 131072 and a first position of 65535, so the
    // targets take source pixels 0, 2, 4 and so on. The min keeps rounding from reaching past the
    // last source pixel.
    for (int& s : sources) {
        s = std::min<int>(static_cast<int>(position >> 16), source - 1);
        position += step;
    }
    return sources;
}

void stretchPicture(RgbPicture& picture, const RgbPicture& source, const Box& target,
                    const Box& clip) {
    const Box area = stretchArea(picture, target, clip);
    // Nothing is copied when the target area or the source is empty.
    if (area.width <= 0 || source.width <= 0 || source.height <= 0)
        return;
    const std::vector<int> columns =
        stretchSources(source.width, target.x, target.width, area.x, area.width);
    const std::vector<int> rows =
        stretchSources(source.height, target.y, target.height, area.y, area.height);
    for (int y = 0; y < area.height; ++y) {
        // Each target row reads a single source row, chosen once per row.
        const Argb* from = source.row(rows[static_cast<std::size_t>(y)]);
        Argb* to = picture.row(area.y + y) + area.x;
        for (int x = 0; x < area.width; ++x)
            to[x] = from[columns[static_cast<std::size_t>(x)]];
    }
}

} // namespace mapvista
