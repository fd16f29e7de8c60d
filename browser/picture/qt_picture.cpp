/*
 * Copies an RgbPicture into a new RGB32 QImage with one memcpy per row through scanLine, so
 * QImage's own row stride is respected.
 */
#include "qt_picture.h"

#include <cstring>

namespace mapvista {

QImage toQImage(const RgbPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.row(y),
                    static_cast<std::size_t>(picture.width) * sizeof(Argb));
    return image;
}

} // namespace mapvista
