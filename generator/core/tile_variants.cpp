#include "generator/core/tile_variants.h"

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
    bool generatorFamily = family == 0x02 || family == 0x04 || family == 0x05 || family == 0x07;
    bool straight = pattern == 2 || pattern == 4 || pattern == 9 || pattern == 11;
    return generatorFamily && straight;
}

} // namespace

void stripTileVariants(GeneratorMap& map) {
    const std::size_t cells = map.cellCount();
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint16_t tile = map.tiles[i];
        if (isPlainTile(tile) || isStraightBoundary(tile))
            map.tiles[i] = static_cast<std::uint16_t>(tile & 0xFFF0);
    }
}

} // namespace forgemap
