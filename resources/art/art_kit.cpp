/*
 * Builds seamless noise and two pixel effects on a Canvas. tileNoise interpolates hashed lattice
 * values whose indices wrap, tileFbm sums octaves of it, outline rings opaque pixels and shadow
 * lays a checkerboard ellipse.
 */
#include "art_kit.h"

namespace vornart {

// fx counts lattice cells. With cells 4 and x 12, fx is 1.5, so ix is 1 and tx is 0.5, which the
// smoothstep below leaves at 0.5.
double tileNoise(std::uint32_t seed, double x, double y, int cells) {
    double fx = x * cells / 32.0;
    double fy = y * cells / 32.0;
    int ix = static_cast<int>(std::floor(fx));
    int iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int i, int j) {
        auto wrap = [&](int k) {
            // Negative indices wrap too: with cells 4, k = -1 gives 3, so x and x + 32 read the
            // same corners.
            return static_cast<std::uint32_t>(((k % cells) + cells) % cells);
        };
        return unitHash(seed, wrap(i), wrap(j));
    };
    double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double tileFbm(std::uint32_t seed, double x, double y, int cells, int octaves) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cell count, which keeps the 32-pixel period, and shifts the seed
        // by 977 so the octaves differ.
        sum += amplitude * tileNoise(seed + 977u * o, x, y, cells << o);
        weight += amplitude;
        amplitude *= 0.5;
    }
    return sum / weight;
}

void outline(Canvas& c, std::uint8_t colour) {
    // Neighbours are read from the copy, so border pixels already placed don't count as opaque and
    // thicken the ring.
    Canvas source = c;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (source.get(x, y) != 0)
                continue;
            if (source.get(x - 1, y) || source.get(x + 1, y) || source.get(x, y - 1) ||
                source.get(x, y + 1))
                c.put(x, y, colour);
        }
    }
}

void shadow(Canvas& c, double cx, double cy, double rx, double ry, std::uint8_t colour) {
    fillEllipse(c, cx, cy, rx, ry, [&](double, double) { return colour; });
    // Restore every other pixel, so the shadow is a see-through checkerboard.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            if (((x + y) & 1) && c.get(x, y) == colour)
                c.put(x, y, 0);
        }
    }
}

} // namespace vornart
