#include "terrain.h"

#include "palette.h"

#include <functional>
#include <vector>

namespace vornart {

namespace {

constexpr int kSize = 32;

std::uint32_t terrainSeed(Terrain t) {
    return 1000u + 131u * static_cast<std::uint32_t>(t);
}

// Speckle that changes every pixel, for grain.
double grain(Terrain t, int x, int y) {
    return unitHash(terrainSeed(t) + 7, static_cast<std::uint32_t>(x & 31),
                    static_cast<std::uint32_t>(y & 31)) -
           0.5;
}

// Value noise that repeats every tile like tileNoise, but whose lattice points inside the
// tile follow the variant; the points on the edges, which neighbouring tiles share, stay put.
double variantNoise(std::uint32_t seed, int variant, double x, double y, int cells) {
    double fx = x * cells / kSize, fy = y * cells / kSize;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int i, int j) {
        auto wi = static_cast<std::uint32_t>(((i % cells) + cells) % cells);
        auto wj = static_cast<std::uint32_t>(((j % cells) + cells) % cells);
        bool edge = wi == 0 || wj == 0;
        return unitHash(edge ? seed : seed + 7919u * static_cast<std::uint32_t>(variant + 1), wi,
                        wj);
    };
    double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Tree crowns and rock peaks. Those near the edges are the same in every tile, repeated a
// tile's width away on every side, so tiles join; the inner ones move with the variant and
// stay clear of the edges.
struct Crown {
    double x, y, r, height;
};

std::vector<Crown> crownsOf(Terrain t, int variant) {
    const bool trees = t == Terrain::Trees;
    const std::uint32_t s = terrainSeed(t);
    std::vector<Crown> rim;
    if (trees)
        rim = {{0, 0, 7.4, 1},
               {10.5, 2.5, 5.6, 0.8},
               {21, -1.5, 6.9, 1.1},
               {2.5, 11, 5.9, 0.9},
               {-1, 21.5, 7.1, 1.05}};
    else
        rim = {{0, 0, 12, 0.85}, {17, 1, 8, 0.55}, {1, 17, 9, 0.6}};
    std::vector<Crown> crowns;
    for (const Crown& c : rim)
        for (int dy = -32; dy <= 32; dy += 32)
            for (int dx = -32; dx <= 32; dx += 32)
                crowns.push_back({c.x + dx, c.y + dy, c.r, c.height});
    const int inner = trees ? 5 : 3;
    const auto v = static_cast<std::uint32_t>(variant);
    for (int k = 0; k < inner; ++k) {
        const auto kk = static_cast<std::uint32_t>(k);
        double r =
            trees ? 5.2 + 2.6 * unitHash(s + 11, v, kk, 3) : 8 + 3 * unitHash(s + 11, v, kk, 3);
        double lo = r + 1, hi = kSize - r - 1;
        crowns.push_back({lo + (hi - lo) * unitHash(s + 11, v, kk, 1),
                          lo + (hi - lo) * unitHash(s + 11, v, kk, 2), r,
                          0.75 + 0.35 * unitHash(s + 11, v, kk, 4)});
    }
    return crowns;
}

// Round tree crowns, or rock seen as a height field lit from the upper left.
struct Lump {
    double depth; // 0 where no lump covers the pixel, up to 1 at a crown's middle or a peak
    double light; // lighting of the covering lump
    bool covered;
};

double rockHeight(const std::vector<Crown>& peaks, double x, double y) {
    double h = 0;
    for (const Crown& p : peaks) {
        double d = std::hypot(x - p.x, y - p.y) / p.r;
        if (d < 1)
            h = std::max(h, p.height * (1 - d));
    }
    // Ridges and gullies down the slopes.
    double ridge = 1 - std::abs(2 * tileFbm(terrainSeed(Terrain::Rock) + 5, x, y, 2, 3) - 1);
    return h * (0.8 + 0.3 * ridge) + 0.06 * ridge;
}

Lump lumpAt(Terrain t, int era, int variant, double x, double y) {
    const std::vector<Crown> crowns = crownsOf(t, variant);
    if (t == Terrain::Rock) {
        double h = rockHeight(crowns, x, y);
        double slope = rockHeight(crowns, x - 1, y - 1) - rockHeight(crowns, x + 1, y + 1);
        double light = 0.5 + 2.5 * slope;
        // Faces behind a higher point towards the light lie in its shadow.
        for (double step = 1.5; step <= 6; step += 1.5)
            if (rockHeight(crowns, x - step, y - step) > h + 0.09 * step)
                light = std::min(light, 0.15);
        return {std::clamp(h, 0.0, 1.0), std::clamp(light, 0.0, 1.0), h > 0.15};
    }
    Lump best{0, 0, false};
    double bestY = -1e9;
    for (const Crown& c : crowns) {
        double dx = (x - c.x) / c.r, dy = (y - c.y) / c.r;
        if (era == 1) {
            // Pines: pointed at the top.
            dx *= 1.0 + std::max(0.0, -dy) * 0.9;
            dy *= 0.9;
        }
        double d2 = dx * dx + dy * dy;
        if (d2 < 1 && c.y > bestY) {
            bestY = c.y;
            // A crown's height, for trees, is how sunlit its leaves are.
            best = {1 - std::sqrt(d2), ballLight(dx, dy) * c.height, true};
        }
    }
    return best;
}

std::uint8_t lumpColour(Terrain t, int era, int variant, int x, int y) {
    Lump l = lumpAt(t, era, variant, x + 0.5, y + 0.5);
    Ramp r = terrainRamp(t);
    if (t == Terrain::Rock) {
        if (!l.covered)
            return r.at(0.08 + 0.1 * (grain(t, x, y) + 0.5)); // gravel at the foot
        double b = 0.05 + 0.3 * l.depth + 0.65 * l.light + 0.05 * grain(t, x, y);
        return r.at(b);
    }
    if (!l.covered) // dark undergrowth between the crowns
        return r.at(0.02 + 0.06 * (grain(t, x, y) + 0.5));
    double leaf = 0.2 * (tileNoise(terrainSeed(t) + 3, x, y, 16) - 0.5);
    double b = 0.06 + 0.85 * l.light + leaf + 0.1 * grain(t, x, y);
    if (era == 1) // dark needles, snow on the lit tops
        b = l.light > 0.72 ? 0.9 + 0.1 * l.light : std::min(b, 0.55);
    return r.at(b);
}

// The ground of a terrain. What repeats every tile is fine-grained, so no 32-pixel pattern
// shows across a field; larger patches come from the variant.
std::uint8_t groundColour(Terrain t, int era, int variant, int x, int y) {
    std::uint32_t s = terrainSeed(t);
    Ramp r = terrainRamp(t);
    double fine = tileFbm(s, x, y, 8, 2) - 0.5;
    double patch = 0.6 * (variantNoise(s + 101, variant, x, y, 4) - 0.5) +
                   0.4 * (variantNoise(s + 202, variant, x, y, 8) - 0.5);
    switch (t) {
    case Terrain::DeepWater:
    case Terrain::ShallowWater: {
        double w = variantNoise(s + 1, variant, x, 3.0 * y, 4);
        double crest = std::pow(1 - std::abs(2 * w - 1), 10);
        double b = (t == Terrain::DeepWater ? 0.4 : 0.5) + 0.25 * fine + 0.5 * patch +
                   0.22 * crest + 0.05 * grain(t, x, y);
        return r.at(b);
    }
    case Terrain::Dirt:
    case Terrain::DarkDirt:
        return r.at(0.5 + 0.3 * fine + 0.55 * patch + 0.2 * grain(t, x, y));
    case Terrain::Grass:
    case Terrain::DarkGrass: {
        double blades = tileNoise(s + 2, 4.0 * x, y, 8) - 0.5;
        return r.at(0.5 + 0.22 * fine + 0.55 * patch + 0.3 * blades + 0.14 * grain(t, x, y));
    }
    case Terrain::Trees:
    case Terrain::Rock:
        return lumpColour(t, era, variant, x, y);
    }
    return 0;
}

// Small details a variant adds, kept clear of the tile's edges.
void addDetails(Canvas& c, Terrain t, int variant, const std::function<bool(int, int)>& mine) {
    if (variant == 0)
        return;
    std::uint32_t s = terrainSeed(t) + 9000u + static_cast<std::uint32_t>(variant);
    Ramp r = terrainRamp(t);
    int count = t == Terrain::DeepWater || t == Terrain::ShallowWater ? 3 : (variant >= 4 ? 6 : 3);
    for (int k = 0; k < count; ++k) {
        int x = 4 + static_cast<int>(unitHash(s, k, 1) * 22);
        int y = 4 + static_cast<int>(unitHash(s, k, 2) * 22);
        auto put = [&](int dx, int dy, std::uint8_t colour) {
            if (mine(x + dx, y + dy))
                c.put(x + dx, y + dy, colour);
        };
        switch (t) {
        case Terrain::DeepWater:
        case Terrain::ShallowWater:
            for (int i = 0; i < 4; ++i)
                put(i, 0, r.at(0.85 + 0.03 * i));
            put(1, 1, r.at(0.3));
            put(2, 1, r.at(0.3));
            break;
        case Terrain::Dirt:
        case Terrain::DarkDirt: {
            // Pebbles; fillers get bigger stones.
            bool big = variant >= 4 && k % 2 == 0;
            put(0, 0, kGrey.at(0.75));
            put(1, 0, kGrey.at(0.6));
            put(0, 1, kGrey.at(0.5));
            put(1, 1, r.at(0.15));
            if (big) {
                put(2, 0, kGrey.at(0.55));
                put(2, 1, kGrey.at(0.4));
                put(0, 2, r.at(0.15));
                put(1, 2, r.at(0.1));
                put(2, 2, r.at(0.12));
            }
            break;
        }
        case Terrain::Grass:
        case Terrain::DarkGrass:
            if (variant >= 4 && k % 3 != 2) {
                // Flowers.
                std::uint8_t petal = k % 2 ? kGold.at(0.8) : kFoam.at(0.9);
                put(1, 0, petal);
                put(0, 1, petal);
                put(2, 1, petal);
                put(1, 2, petal);
                put(1, 1, kGold.at(0.5));
            } else {
                put(0, 0, r.at(0.9));
                put(1, -1, r.at(0.85));
                put(2, 0, r.at(0.9));
                put(1, 1, r.at(0.15));
            }
            break;
        default:
            break;
        }
    }
}

// Corner values of the first terrain, NW, NE, SW, SE, from the pattern.
struct Corners {
    double nw, ne, sw, se;
};

double field(const Corners& k, double x, double y) {
    double u = (x + 0.5) / kSize, v = (y + 0.5) / kSize;
    return k.nw * (1 - u) * (1 - v) + k.ne * u * (1 - v) + k.sw * (1 - u) * v + k.se * u * v;
}

struct Family {
    Terrain first, second;
};

constexpr Family kFamilies[8] = {{Terrain::DeepWater, Terrain::ShallowWater},
                                 {Terrain::DeepWater, Terrain::ShallowWater},
                                 {Terrain::ShallowWater, Terrain::Dirt},
                                 {Terrain::DarkDirt, Terrain::Dirt},
                                 {Terrain::Rock, Terrain::Dirt},
                                 {Terrain::Dirt, Terrain::Grass},
                                 {Terrain::DarkGrass, Terrain::Grass},
                                 {Terrain::Trees, Terrain::Grass}};

Canvas paintBoundary(int family, int pattern, int variant, int era) {
    const Family f = kFamilies[family];
    const int mask = pattern + 1;
    const Corners k{static_cast<double>(mask & 1), static_cast<double>((mask >> 1) & 1),
                    static_cast<double>((mask >> 2) & 1), static_cast<double>((mask >> 3) & 1)};
    const std::uint32_t s = 5000u + 17u * static_cast<std::uint32_t>(family);
    const bool lumpy = f.first == Terrain::Trees || f.first == Terrain::Rock;
    const bool soft = family == 1 || family == 3 || family == 6;

    // How far into the first terrain a point lies; the border is where it crosses 0. Along
    // a tile edge it depends only on the two corners of that edge, so neighbours agree.
    auto depth = [&](double x, double y) {
        double d = field(k, x, y) - 0.5;
        d += 0.36 * (tileFbm(s, x, y, 2, 3) - 0.5);
        double window = std::sin(kPi * (x + 0.5) / kSize) * std::sin(kPi * (y + 0.5) / kSize);
        if (window > 0)
            d += window * 0.3 *
                 (tileFbm(s + 100u * static_cast<std::uint32_t>(variant), x, y, 4, 2) - 0.5);
        if (lumpy)
            d += 0.25 * (lumpAt(f.first, era, variant, x + 0.5, y + 0.5).depth - 0.35);
        return d;
    };
    auto isFirst = [&](int x, int y) {
        double d = depth(x, y);
        if (soft || family == 5)
            d += 0.1 * (unitHash(s + 1, static_cast<std::uint32_t>(x & 31),
                                 static_cast<std::uint32_t>(y & 31)) -
                        0.5);
        return d > 0;
    };

    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double d = depth(x, y);
            if (isFirst(x, y)) {
                std::uint8_t colour = f.first == Terrain::Trees || f.first == Terrain::Rock
                                          ? lumpColour(f.first, era, variant, x, y)
                                          : groundColour(f.first, era, 0, x, y);
                if (family == 2 && d < 0.03)
                    colour = kFoam.at(0.5 + 0.5 * (unitHash(s, x, y) > 0.5)); // surf
                else if (family == 2 && d < 0.08)
                    colour = terrainRamp(Terrain::ShallowWater).at(0.8);
                c.put(x, y, colour);
                continue;
            }
            std::uint8_t colour = groundColour(f.second, era, 0, x, y);
            Ramp r = terrainRamp(f.second);
            if (family == 2 && d > -0.06)
                colour = r.at(0.78 + 0.15 * (d + 0.06) / 0.06); // sand along the shore
            else if (lumpy && (isFirst(x - 1, y - 2) || isFirst(x - 2, y - 3)))
                colour = r.at(0.08); // cast shadow
            else if (family == 5 && d > -0.04)
                colour = r.at(0.2); // darker grass at the edge of the dirt
            c.put(x, y, colour);
        }
    }
    if (pattern == 1 || pattern == 3 || pattern == 8 || pattern == 10 || variant > 0) {
        addDetails(c, f.second, variant, [&](int x, int y) { return !isFirst(x, y); });
        if (!lumpy)
            addDetails(c, f.first, variant, [&](int x, int y) { return isFirst(x, y); });
    }
    return c;
}

// Walls stand on open ground, so the tile around them is grass (snow in winter) that joins
// the fields around. The pattern + 1 says which neighbours the wall joins (N = 1, E = 2, S = 4, W =
// 8); the last digit says intact (0, 1), damaged (2, 3) or rubble (4 and up).
Canvas paintWall(bool orc, int links, int state, std::uint16_t key, int era) {
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            c.put(x, y, groundColour(Terrain::Grass, era, 0, x, y));
    std::uint32_t s = 7000u + key;
    if (state >= 4) {
        for (int k = 0; k < 9; ++k) {
            int x = 3 + static_cast<int>(unitHash(s, k, 1) * 24);
            int y = 3 + static_cast<int>(unitHash(s, k, 2) * 24);
            ball(c, x, y, 2.5, 2, orc ? kRoof : kGrey);
        }
        return c;
    }
    auto onWall = [&](int x, int y) {
        bool centre = x >= 7 && x < 25 && y >= 5 && y < 23;
        bool north = (links & 1) && x >= 7 && x < 25 && y < 5;
        bool east = (links & 2) && y >= 5 && y < 23 && x >= 25;
        bool south = (links & 4) && x >= 7 && x < 25 && y >= 23;
        bool west = (links & 8) && y >= 5 && y < 23 && x < 7;
        return centre || north || east || south || west;
    };
    Ramp stone = orc ? kRoof : kGrey;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool top = onWall(x, y);
            bool front = !top && onWall(x, y - 7) && y - 7 < kSize;
            if (!top && !front) {
                if (onWall(x - 2, y - 9) && !onWall(x - 2, y - 2))
                    c.put(x, y, terrainRamp(Terrain::Grass).at(0.12));
                continue;
            }
            // Blocks in staggered courses.
            int course = y / 4;
            bool mortar = y % 4 == 3 || (x + (course % 2) * 4) % 8 == 0;
            double b =
                (top ? 0.7 : 0.4) + 0.12 * (unitHash(s, (x + (course % 2) * 4) / 8, course) - 0.5);
            if (mortar)
                b -= 0.25;
            if (top && orc && ((x + y) % 9 == 0))
                b = 0.1; // iron spikes
            c.put(x, y, stone.at(b));
        }
    }
    if (state >= 2) {
        for (int k = 0; k < 4; ++k) {
            int x = 8 + static_cast<int>(unitHash(s, k, 3) * 14);
            int y = 6 + static_cast<int>(unitHash(s, k, 4) * 14);
            ball(c, x, y, 3, 2.5, terrainRamp(Terrain::DarkDirt));
            c.put(x, y - 2, kInk);
            c.put(x + 1, y - 1, kInk);
        }
    }
    return c;
}

Terrain plainTerrain(int digit) {
    constexpr Terrain kPlain[8] = {Terrain::ShallowWater, Terrain::DeepWater, Terrain::Dirt,
                                   Terrain::DarkDirt,     Terrain::Grass,     Terrain::DarkGrass,
                                   Terrain::Trees,        Terrain::Rock};
    return kPlain[digit - 1];
}

} // namespace

Canvas paintTile(std::uint16_t key, int era) {
    const int family = key >> 8;
    const int pattern = (key >> 4) & 0xF;
    const int variant = key & 0xF;
    if (family == 0 && pattern >= 1 && pattern <= 8) {
        Terrain t = plainTerrain(pattern);
        Canvas c(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                c.put(x, y, groundColour(t, era, variant, x, y));
            }
        }
        addDetails(c, t, variant, [](int, int) { return true; });
        return c;
    }
    if (family == 0 && pattern >= 9) {
        // Wall pieces standing alone: posts, and crossings.
        bool orc = pattern == 0xA || pattern == 0xC;
        return paintWall(orc, pattern >= 0xB ? 15 : 0, variant, key, era);
    }
    if (family >= 1 && family <= 7)
        return paintBoundary(family, pattern, variant, era);
    if (family == 8 || family == 9)
        return paintWall(family == 9, pattern + 1, variant, key, era);
    return Canvas(kSize, kSize); // 0x0000: nothing
}

} // namespace vornart
