#pragma once

#include "browser/core/map_colors.h"

#include <cstddef>
#include <vector>

namespace mapvista {

// A rectangle of whole pixels; empty when its width or height is not positive.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px - x < width && py - y < height;
    }
    bool operator==(const Box&) const = default;
};

// A picture of 0xFFRRGGBB pixels, rows from top to bottom, and the few shapes the map
// picture is made of. Every drawing is cut at `clip` and at the picture's edges, and lands
// on the same pixels as the window's drawing of the same shape without antialiasing.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;

    RgbPicture() = default;
    RgbPicture(int w, int h, Argb fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    Argb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Argb* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Argb* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

void fillBox(RgbPicture& picture, const Box& box, const Box& clip, Argb colour);

// The ellipse within `box` as a brush without pen fills it: the midpoint rule on whole
// pixels, filling between the outline's points without the outline itself. The markers
// draw circles only; for those it matches the window's drawing pixel for pixel.
void fillEllipse(RgbPicture& picture, const Box& box, const Box& clip, Argb colour);

// Where a stretch onto `target` lands: the part of it within `clip` and the picture.
Box stretchArea(const RgbPicture& picture, const Box& target, const Box& clip);

// For `source` pixels stretched over the `size` pixels from `origin` on without smoothing:
// the source pixel each of the `count` target pixels from `first` on takes, the one under
// its centre, stepped in 16.16 fixed point.
std::vector<int> stretchSources(int source, int origin, int size, int first, int count);

// Copies `source` stretched onto `target`, cut at `clip`.
void stretchPicture(RgbPicture& picture, const RgbPicture& source, const Box& target,
                    const Box& clip);

} // namespace mapvista
