/*
 * Turns the map into an indexed picture of one pixel per cell: every pixel starts black, tiles
 * with a colour paint their cell, then each unit in table order fills its block, so later units
 * cover earlier ones.
 */
#include "generator/core/picture/map_picture.h"

#include "generator/core/picture/map_colors.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace forgemap {

pud::IndexedPicture buildMapPicture(const GeneratorMap& map, std::int32_t terrainTypeIndex,
                                    bool withCritters) {
    // A size past the grids would read outside them.
    const int size = std::min<int>(map.mapSize, kMaxMapSize);

    pud::IndexedPicture picture;
    picture.width = size;
    picture.height = size;
    const Palette& palette = terrainPalette(terrainTypeIndex);
    std::copy(palette.begin(), palette.end(), picture.colours.begin());

    picture.pixels.assign(static_cast<std::size_t>(size) * size, kBlackEntry);
    for (std::size_t cell = 0; cell < picture.pixels.size(); ++cell) {
        if (std::optional<std::uint8_t> color = tileColor(map.tiles[cell]))
            picture.pixels[cell] = *color;
    }

    // Capping at kMaxUnits keeps a large count from reading past the unit table.
    const std::size_t unitCount = std::min<std::size_t>(map.unitCount, kMaxUnits);
    for (std::size_t i = 0; i < unitCount; ++i) {
        const pud::UnitRecord& unit = map.units[i];
        // With withCritters a critter uses critterDrawing; otherwise unitDrawing gives nothing for
        // type 0x39, so critters are skipped.
        const std::optional<UnitDrawing> drawing = withCritters && unit.type == kCritterType
                                                       ? critterDrawing(unit.owner)
                                                       : unitDrawing(unit.type, unit.owner);
        if (!drawing)
            continue;
        // Blocks are clipped at the right and bottom edges: a 4 x 4 unit at x = 62 on a 64-cell
        // map fills only columns 62 and 63.
        const int right = std::min(unit.x + drawing->columns, size);
        const int bottom = std::min(unit.y + drawing->rows, size);
        for (int y = unit.y; y < bottom; ++y)
            for (int x = unit.x; x < right; ++x)
                picture.pixels[static_cast<std::size_t>(y) * size + x] = drawing->color;
    }
    return picture;
}

} // namespace forgemap
