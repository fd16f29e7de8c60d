/*
 * Turns the shapes from markerShapes into QPainter calls, with antialiasing off and no pen, all
 * inside the one clip box the shapes share. Each shape is filled either as an ellipse or as a
 * plain rectangle, and the hot spots are returned to the caller for hit tests.
 */
#include "draw_markers.h"

namespace mapvista {

namespace {

QRect toQRect(const Box& box) {
    return {box.x, box.y, box.width, box.height};
}

} // namespace

HotSpots DrawMarkers(QPainter& painter, const CPudInfo& info, ColourScheme scheme, DisplayMode mode,
                     int side, int x, int y, MarkerStyle style) {
    Markers markers = markerShapes(info, scheme, mode, side, x, y, style);
    // With no shapes the painter is left untouched, so there is no save/restore pair, and only the
    // spots come back.
    if (markers.shapes.empty())
        return std::move(markers.spots);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(toQRect(markers.clip));
    painter.setPen(Qt::NoPen);
    for (const MarkerShape& shape : markers.shapes) {
        const QColor colour(shape.colour);
        if (shape.ellipse) {
            painter.setBrush(colour);
            painter.drawEllipse(toQRect(shape.box));
        } else {
            painter.fillRect(toQRect(shape.box), colour);
        }
    }
    painter.restore();
    return std::move(markers.spots);
}

} // namespace mapvista
