#include "generator/core/passes/terrain_brush.h"

#include "generator/core/model/boundary_tiles.h"

#include <cstddef>
#include <cstdint>

namespace forgemap {

namespace {

constexpr int kForeign = -1;

// What the brush needs of one pair, as tables: the corners covered by the new terrain for
// every tile with variant 0, by tile >> 4 (kForeign for tiles of neither terrain: a third
// terrain, another family, patterns 14 and 15), and the tile for every set of covered
// corners (bits NW = 1, NE = 2, SW = 4, SE = 8).
struct PairTables {
    std::int8_t covered[4096];
    std::uint16_t tile[16];
};

constexpr PairTables makeTables(TerrainPair pair) {
    std::uint16_t family = 0;
    bool newIsFirst = false;
    for (const BoundaryPair& f : kBoundaryPairs) {
        if ((pair.newCode == f.first && pair.oldCode == f.second) ||
            (pair.newCode == f.second && pair.oldCode == f.first)) {
            family = f.family;
            newIsFirst = pair.newCode == f.first;
        }
    }
    PairTables tables{};
    for (int key = 0; key < 4096; ++key)
        tables.covered[key] = kForeign;
    for (int pattern = 0; pattern <= 13; ++pattern) {
        const int mask = pattern + 1;
        tables.covered[(family << 4) | pattern] =
            static_cast<std::int8_t>(newIsFirst ? mask : 15 - mask);
    }
    tables.covered[pair.newCode >> 4] = 15;
    tables.covered[pair.oldCode >> 4] = 0;
    for (int covered = 0; covered < 16; ++covered) {
        const int mask = newIsFirst ? covered : 15 - covered;
        tables.tile[covered] = static_cast<std::uint16_t>((family << 8) | ((mask - 1) << 4));
    }
    tables.tile[15] = pair.newCode;
    tables.tile[0] = pair.oldCode;
    return tables;
}

constexpr TerrainPair kPairs[] = {kWaterOnDirt, kDirtOnWater,   kDirtOnGrass,   kDirtOnRock,
                                  kGrassOnDirt, kGrassOnForest, kForestOnGrass, kRockOnDirt};

struct AllTables {
    PairTables pairs[8];
    constexpr AllTables() : pairs{} {
        for (int i = 0; i < 8; ++i)
            pairs[i] = makeTables(kPairs[i]);
    }
};
constexpr AllTables kTables;

const PairTables& tablesFor(TerrainPair pair) {
    for (int i = 0; i < 7; ++i) {
        if (kPairs[i] == pair)
            return kTables.pairs[i];
    }
    return kTables.pairs[7];
}

// Corners each neighbour shares with the centre, NW to SE row by row.
constexpr int kSharedCorners[3][3] = {{8, 12, 4}, {10, 15, 5}, {2, 3, 1}};

int clampToMap(int value, int size, int margin) {
    // The clamp works on the 16-bit unsigned value, so a negative coordinate lands on the
    // far edge.
    int v = static_cast<std::uint16_t>(value);
    if (v <= margin)
        return margin;
    if (v >= size - margin)
        return size - margin - 1;
    return v;
}

} // namespace

void fillBase(GeneratorMap& map, std::uint16_t code) {
    map.tiles.fill(code);
    map.backupTiles.fill(code);
    map.movement.fill(0x0001);
    map.regions.fill(0x4000);
}

std::uint16_t tileForCorners(TerrainPair pair, int covered) {
    return tablesFor(pair).tile[covered & 15];
}

int paintCell(GeneratorMap& map, int x, int y, TerrainPair pair) {
    const PairTables& tables = tablesFor(pair);
    const int size = map.mapSize;
    x = clampToMap(x, size, map.edgeMargin);
    y = clampToMap(y, size, map.edgeMargin);
    const int top = y > 0 ? -1 : 0, bottom = y < size - 1 ? 1 : 0;
    const int left = x > 0 ? -1 : 0, right = x < size - 1 ? 1 : 0;
    const std::size_t centre = map.cellIndex(x, y);
    std::uint16_t* tiles = map.tiles.data() + centre;
    std::uint16_t* backup = map.backupTiles.data() + centre;

    int foreign = 0;
    for (int dy = top; dy <= bottom; ++dy) {
        for (int dx = left; dx <= right; ++dx) {
            const std::ptrdiff_t at = dy * size + dx;
            const std::uint16_t tile = tiles[at];
            backup[at] = tile;
            // A variant other than 0 is foreign to every pair.
            const int covered = (tile & 0xF) ? kForeign : tables.covered[tile >> 4];
            if (covered == kForeign) {
                ++foreign;
                continue;
            }
            tiles[at] = tables.tile[covered | kSharedCorners[dy + 1][dx + 1]];
        }
    }
    if (foreign == 0)
        return 0;
    for (int dy = top; dy <= bottom; ++dy)
        for (int dx = left; dx <= right; ++dx)
            tiles[dy * size + dx] = backup[dy * size + dx];
    return foreign;
}

} // namespace forgemap
