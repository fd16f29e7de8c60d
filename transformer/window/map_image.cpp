/*
 * Converts a map picture into a 32-bit RGB image, copying it one pixel per cell in row order.
 */
#include "transformer/window/map_image.h"

namespace rotamap {

QImage toImage(const MapPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const pud::Rgb& rgb = picture.at(x, y);
            // The RGB32 format keeps no alpha, so every pixel comes out opaque.
            image.setPixel(x, y, qRgb(rgb.r, rgb.g, rgb.b));
        }
    return image;
}

} // namespace rotamap
