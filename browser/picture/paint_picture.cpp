/*
 * Scales the tile picture onto the target square with smoothing off, so source pixels are repeated
 * rather than blended, then draws the markers over it and returns their hot spots.
 */
#include "paint_picture.h"

namespace mapvista {

HotSpots PaintPicture(QPainter& painter, const QImage& picture, const CPudInfo& info,
                      ColourScheme scheme, DisplayMode mode, int side, int x, int y,
                      MarkerStyle style) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(x, y, side, side), picture);
    painter.restore();
    return DrawMarkers(painter, info, scheme, mode, side, x, y, style);
}

} // namespace mapvista
