#include "generator/core/passes/looks.h"

#include <vector>

namespace forgemap {

namespace {

// How far open water must reach on every side of a cell before the cell turns deep.
constexpr int kShallowRim = 2;

} // namespace

void addDeepWater(GeneratorMap& map) {
    const int s = map.mapSize;
    auto water = [&](int x, int y) { return map.tiles[map.cellIndex(x, y)] == Tile::Water; };

    // A cell is deep when every cell within kShallowRim steps (inside the map) is water.
    std::vector<char> deep(static_cast<std::size_t>(s) * s, 0);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            bool open = water(x, y);
            for (int dy = -kShallowRim; dy <= kShallowRim && open; ++dy)
                for (int dx = -kShallowRim; dx <= kShallowRim && open; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < s && ny < s)
                        open = water(nx, ny);
                }
            deep[map.cellIndex(x, y)] = open;
        }

    // A corner is deep when every cell meeting at it is; so neighbouring cells agree on
    // the corners they share and the tiling stays whole.
    auto deepCorner = [&](int cx, int cy) {
        for (int y = cy - 1; y <= cy; ++y)
            for (int x = cx - 1; x <= cx; ++x)
                if (x >= 0 && y >= 0 && x < s && y < s && !deep[map.cellIndex(x, y)])
                    return false;
        return true;
    };
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            if (!deep[map.cellIndex(x, y)])
                continue;
            const int mask = (deepCorner(x, y) ? 1 : 0) | (deepCorner(x + 1, y) ? 2 : 0) |
                             (deepCorner(x, y + 1) ? 4 : 0) | (deepCorner(x + 1, y + 1) ? 8 : 0);
            std::uint16_t& tile = map.tiles[map.cellIndex(x, y)];
            if (mask == 15)
                tile = kDeepWaterTile;
            else if (mask != 0)
                tile = static_cast<std::uint16_t>(kDeepShallowFamily << 8 | (mask - 1) << 4);
        }
}

} // namespace forgemap
