#include "generator/core/passes/tile_variants.h"

#include "generator/core/passes/looks.h"

namespace forgemap {

namespace {

bool isPlainTile(std::uint16_t tile) {
    return tile >= 0x0010 && tile <= 0x008F;
}

// Boundary tiles whose two covered corners form one side of the cell, in the four
// families the generator draws.
bool isStraightBoundary(std::uint16_t tile) {
    unsigned family = tile >> 8;
    unsigned pattern = (tile >> 4) & 0xF;
    bool generatorFamily =
        family == BoundaryFamily::WaterDirt || family == BoundaryFamily::RockDirt ||
        family == BoundaryFamily::DirtGrass || family == BoundaryFamily::ForestGrass;
    bool straight = pattern == 2 || pattern == 4 || pattern == 9 || pattern == 11;
    return generatorFamily && straight;
}

// A straight boundary tile of the family with variant 0.
bool isStraightTileOf(std::uint16_t tile, std::uint16_t family) {
    const std::uint16_t base = static_cast<std::uint16_t>(family << 8);
    return tile == (base | 0x20) || tile == (base | 0x40) || tile == (base | 0x90) ||
           tile == (base | 0xB0);
}

// Gives the images of each cell the variant of the first cell of its images in reading order,
// where an image shows that cell's tile moved with it.
void repeatVariants(GeneratorMap& map, const MapSymmetry& symmetry) {
    const int s = map.mapSize;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            MapPoint images[8];
            const int count = symmetry.images(x, y, s - 1, images);
            const std::uint16_t tile = map.tiles[map.cellIndex(x, y)];
            bool first = true;
            for (int i = 1; i < count; ++i)
                first = first && map.cellIndex(images[i].x, images[i].y) >= map.cellIndex(x, y);
            if (!first)
                continue;
            for (int i = 1; i < count; ++i) {
                std::uint16_t& image = map.tiles[map.cellIndex(images[i].x, images[i].y)];
                if ((image & 0xFFF0) == tileImage(tile & 0xFFF0, symmetry.map(i)))
                    image = static_cast<std::uint16_t>((image & 0xFFF0) | (tile & 0x000F));
            }
        }
}

} // namespace

void addTileVariants(GeneratorMap& map, int fillerTilesLevel, RandomSource& random,
                     const MapSymmetry& symmetry) {
    static constexpr int kFillerDivisor[] = {4, 550, 250, 100, 30};
    const int d =
        kFillerDivisor[fillerTilesLevel >= 0 && fillerTilesLevel <= 4 ? fillerTilesLevel : 0];
    const std::size_t cells = map.cellCount();
    for (std::size_t i = 0; i < cells; ++i) {
        int t = map.tiles[i];
        // Each step sees the result of the one before, so a dirt or grass cell that kept
        // variant 0 from its filler draw gets a second, plain draw.
        if (t == Tile::Dirt) {
            int v = random.below(d);
            t += (v == 3 || v > 11) ? 0 : v;
        }
        if (t == Tile::Grass) {
            int v = random.below(d);
            t += (v == 3 || v > 15) ? 0 : v;
        }
        if (t == Tile::Dirt) {
            int v = random.below(4);
            t += v == 3 ? 0 : v;
        }
        if (t == Tile::Grass) {
            int v = random.below(4);
            t += v == 3 ? 0 : v;
        }
        if (t == Tile::Water)
            t += random.below(4);
        if (t == kDeepWaterTile)
            t += random.below(4);
        if (t == kDarkDirtTile || t == kDarkGrassTile)
            t += random.below(3);
        if (t == Tile::Forest)
            t += random.below(3);
        if (t == Tile::Rock)
            t += random.below(4);
        if (isStraightTileOf(static_cast<std::uint16_t>(t), BoundaryFamily::ForestGrass))
            t += random.below(2);
        if (isStraightTileOf(static_cast<std::uint16_t>(t), BoundaryFamily::RockDirt))
            t += random.below(2);
        if (isStraightTileOf(static_cast<std::uint16_t>(t), BoundaryFamily::WaterDirt))
            t += random.below(3);
        if (isStraightTileOf(static_cast<std::uint16_t>(t), BoundaryFamily::DirtGrass))
            t += random.below(3);
        map.tiles[i] = static_cast<std::uint16_t>(t);
    }
    if (symmetry.any() && symmetry.exact())
        repeatVariants(map, symmetry);
}

void stripTileVariants(GeneratorMap& map) {
    const std::size_t cells = map.cellCount();
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint16_t tile = map.tiles[i];
        if (isPlainTile(tile) || isStraightBoundary(tile))
            map.tiles[i] = static_cast<std::uint16_t>(tile & 0xFFF0);
    }
}

} // namespace forgemap
