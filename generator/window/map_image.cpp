/*
 * Turns the core's indexed map picture, one pixel per cell, into an 8-bit indexed QImage that
 * carries the picture's own palette as its colour table.
 */
#include "generator/window/map_image.h"

#include "generator/core/picture/map_colors.h"
#include "generator/core/picture/map_picture.h"

#include <cstring>

namespace forgemap {

QImage mapImage(const GeneratorMap& map, std::int32_t terrainTypeIndex, bool withCritters) {
    const pud::IndexedPicture picture = buildMapPicture(map, terrainTypeIndex, withCritters);
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < kPaletteSize; ++i)
        table << qRgb(picture.colours[i].r, picture.colours[i].g, picture.colours[i].b);
    image.setColorTable(table);
    // Copied one row at a time because QImage pads each scan line to a 4-byte boundary, while the
    // picture's pixels are packed at exactly `width` bytes a row.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    static_cast<std::size_t>(picture.width));
    return image;
}

} // namespace forgemap
