/*
 * Draws the map picture: the terrain is stretched into a square of side pixels, then the marker
 * shapes from markerShapes are painted over it. Both DrawPicture overloads return the markers' hot
 * spots for the caller.
 */
#include "draw_picture.h"

#include "browser/core/render_picture.h"

namespace mapvista {

void drawMarkers(RgbPicture& picture, const Markers& markers) {
    for (const MarkerShape& shape : markers.shapes) {
        // Shapes are painted in list order, each clipped to markers.clip, so a later shape covers
        // an earlier one.
        if (shape.ellipse)
            fillEllipse(picture, shape.box, markers.clip, shape.colour);
        else
            fillBox(picture, shape.box, markers.clip, shape.colour);
    }
}

HotSpots DrawPicture(RgbPicture& picture, const RgbPicture& tiles, const CPudInfo& info,
                     ColourScheme scheme, DisplayMode mode, int side, int x, int y) {
    stretchPicture(picture, tiles, {x, y, side, side}, {0, 0, picture.width, picture.height});
    Markers markers = markerShapes(info, scheme, mode, side, x, y);
    drawMarkers(picture, markers);
    // markers is local, so its hot spots are moved out rather than copied.
    return std::move(markers.spots);
}

HotSpots DrawPicture(RgbPicture& picture, const CPudInfo& info, ColourScheme scheme,
                     DisplayMode mode, int side, int x, int y) {
    StretchTiles(picture, info, scheme, {x, y, side, side}, {0, 0, picture.width, picture.height});
    Markers markers = markerShapes(info, scheme, mode, side, x, y);
    drawMarkers(picture, markers);
    return std::move(markers.spots);
}

} // namespace mapvista
