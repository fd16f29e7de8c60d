#pragma once

// Drawing helpers shared by the terrain and sprite painters. Everything is deterministic:
// randomness comes from hashing the coordinates with a seed, never from a global state.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vornart {

inline constexpr double kPi = 3.14159265358979323846;

inline std::uint32_t hash32(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0,
                            std::uint32_t d = 0) {
    std::uint32_t h = 0x9E3779B9u ^ a;
    for (std::uint32_t v : {b, c, d}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

// A value in [0, 1).
inline double unitHash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0,
                       std::uint32_t d = 0) {
    return (hash32(a, b, c, d) >> 8) * (1.0 / 16777216.0);
}

// Value noise in [0, 1) with `cells` lattice cells per 32 pixels; it repeats every 32 pixels
// so that tiles of one terrain join without seams.
double tileNoise(std::uint32_t seed, double x, double y, int cells);

// Sum of tileNoise octaves from `cells` upwards, in [0, 1).
double tileFbm(std::uint32_t seed, double x, double y, int cells, int octaves);

// Consecutive palette entries from dark to light.
struct Ramp {
    int first;
    int count;
    std::uint8_t at(double t) const {
        int i = static_cast<int>(std::floor(t * count));
        return static_cast<std::uint8_t>(first + std::clamp(i, 0, count - 1));
    }
};

// An 8-bit picture; index 0 is transparent in sprites.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t get(int x, int y) const {
        return inside(x, y) ? pixels[static_cast<std::size_t>(y * width + x)] : 0;
    }
    void put(int x, int y, std::uint8_t c) {
        if (inside(x, y))
            pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
};

// Light comes from the upper left: the brightness of a point (nx, ny) of a rounded body whose
// outline is the unit circle.
inline double ballLight(double nx, double ny) {
    double z = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return std::clamp(0.3 + 0.45 * z - 0.35 * nx - 0.45 * ny, 0.0, 0.999);
}

// Fills the ellipse, colouring each pixel by colour(nx, ny) with (nx, ny) its position
// relative to the ellipse (unit circle at the outline).
template <class Colour>
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Colour colour) {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(cy + ry); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(cx + rx); ++x) {
            double nx = (x + 0.5 - cx) / rx;
            double ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny > 1.0)
                continue;
            // A colour of 0 leaves the pixel alone, so bodies can be cut to shape.
            if (std::uint8_t v = colour(nx, ny))
                c.put(x, y, v);
        }
    }
}

inline void ball(Canvas& c, double cx, double cy, double rx, double ry, Ramp r) {
    fillEllipse(c, cx, cy, rx, ry, [&](double nx, double ny) { return r.at(ballLight(nx, ny)); });
}

inline void disc(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    fillEllipse(c, cx, cy, rx, ry, [&](double, double) { return colour; });
}

struct Point {
    double x;
    double y;
};

// Fills a convex or concave polygon (even-odd rule), colouring by colour(x, y).
template <class Colour> void fillPolygon(Canvas& c, const std::vector<Point>& p, Colour colour) {
    double top = p[0].y, bottom = p[0].y;
    for (const Point& q : p) {
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(bottom); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % p.size()];
            if ((a.y <= sy) != (b.y <= sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x) {
                if (std::uint8_t v = colour(x, y))
                    c.put(x, y, v);
            }
        }
    }
}

inline void polygon(Canvas& c, const std::vector<Point>& p, std::uint8_t colour) {
    fillPolygon(c, p, [&](int, int) { return colour; });
}

// A rectangle lit from the left: lighter on the left, darker on the right.
inline void box(Canvas& c, double x0, double y0, double x1, double y1, Ramp r) {
    fillPolygon(c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, [&](int x, int) {
        double t = (x + 0.5 - x0) / std::max(1.0, x1 - x0);
        return r.at(0.75 - 0.45 * t);
    });
}

// A straight stroke of the given width.
inline void line(Canvas& c, Point a, Point b, double width, std::uint8_t colour) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::max(1e-6, std::hypot(dx, dy));
    double ox = -dy / len * width / 2, oy = dx / len * width / 2;
    polygon(
        c, {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}, {b.x - ox, b.y - oy}, {a.x - ox, a.y - oy}},
        colour);
    disc(c, a.x, a.y, width / 2, width / 2, colour);
    disc(c, b.x, b.y, width / 2, width / 2, colour);
}

// Draws a one-pixel `colour` border around the opaque pixels.
void outline(Canvas& c, std::uint8_t colour);

// A dithered shadow: every other pixel of the ellipse that is still transparent.
void shadow(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour);

} // namespace vornart
