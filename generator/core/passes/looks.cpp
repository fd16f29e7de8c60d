#include "generator/core/passes/looks.h"

#include <algorithm>
#include <vector>

namespace forgemap {

namespace {

// How far open water must reach on every side of a cell before the cell turns deep.
constexpr int kShallowRim = 2;
// Dark ground: steps of one patch's walk, and cells of map per patch.
constexpr int kPatchSteps = 100;
constexpr int kCellsPerPatch = 32 * 32;

// Gives the marked cells whose tile is `plain` the darker kind in every corner where all
// cells meeting there are such cells, and leaves the others.
void darken(GeneratorMap& map, const std::vector<char>& marked, std::uint16_t plain,
            std::uint16_t dark, std::uint16_t family) {
    const int s = map.mapSize;
    auto open = [&](int x, int y) {
        const std::size_t i = map.cellIndex(x, y);
        return marked[i] && map.tiles[i] == plain;
    };
    auto darkCorner = [&](int cx, int cy) {
        for (int y = cy - 1; y <= cy; ++y)
            for (int x = cx - 1; x <= cx; ++x)
                if (x >= 0 && y >= 0 && x < s && y < s && !open(x, y))
                    return false;
        return true;
    };
    std::vector<std::uint16_t> result(map.tiles.begin(), map.tiles.begin() + map.cellCount());
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            if (!open(x, y))
                continue;
            const int mask = (darkCorner(x, y) ? 1 : 0) | (darkCorner(x + 1, y) ? 2 : 0) |
                             (darkCorner(x, y + 1) ? 4 : 0) | (darkCorner(x + 1, y + 1) ? 8 : 0);
            std::uint16_t& tile = result[map.cellIndex(x, y)];
            if (mask == 15)
                tile = dark;
            else if (mask != 0)
                tile = static_cast<std::uint16_t>(family << 8 | (mask - 1) << 4);
        }
    std::copy(result.begin(), result.end(), map.tiles.begin());
}

} // namespace

void addDeepWater(GeneratorMap& map) {
    const int s = map.mapSize;
    auto water = [&](int x, int y) { return map.tiles[map.cellIndex(x, y)] == Tile::Water; };

    // A cell is deep when every cell within kShallowRim steps (inside the map) is water.
    std::vector<char> deep(map.cellCount(), 0);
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
    darken(map, deep, Tile::Water, kDeepWaterTile, kDeepShallowFamily);
}

void addDarkGround(GeneratorMap& map, RandomSource& random, const MapSymmetry& symmetry) {
    const int s = map.mapSize;
    std::vector<char> patch(map.cellCount(), 0);
    // Each step marks a 3 x 3 block, so a patch is thick enough to have dark corners.
    auto mark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < s && ny < s)
                    patch[map.cellIndex(nx, ny)] = 1;
            }
    };
    const int patches = s * s / kCellsPerPatch;
    for (int p = 0; p < patches; ++p) {
        int x = random.below(s);
        int y = random.below(s);
        for (int step = 0; step < kPatchSteps; ++step) {
            MapPoint images[8];
            const int count = symmetry.images(x, y, s - 1, images);
            for (int i = 0; i < count; ++i)
                mark(images[i].x, images[i].y);
            switch (random.below(4)) {
            case 0:
                x = std::min(x + 1, s - 1);
                break;
            case 1:
                x = std::max(x - 1, 0);
                break;
            case 2:
                y = std::min(y + 1, s - 1);
                break;
            default:
                y = std::max(y - 1, 0);
                break;
            }
        }
    }
    darken(map, patch, Tile::Grass, kDarkGrassTile, kDarkGrassFamily);
    darken(map, patch, Tile::Dirt, kDarkDirtTile, kDarkDirtFamily);
}

} // namespace forgemap
