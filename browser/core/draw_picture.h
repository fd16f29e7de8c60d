#pragma once

#include "browser/core/marker_shapes.h"
#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"

namespace mapvista {

// Draws the markers' shapes in order.
void drawMarkers(RgbPicture& picture, const Markers& markers);

// Stretches the tile picture `tiles` onto the square of `side` pixels at (x, y) and draws
// the markers over it: the map pane's drawing, pixel for pixel, without Qt.
HotSpots DrawPicture(RgbPicture& picture, const RgbPicture& tiles, const CPudInfo& info,
                     ColourScheme scheme, DisplayMode mode, int side, int x, int y);

// The same without a tile picture at hand: each pixel of the stretch is worked out from
// the map, which spares drawing 768 x 768 pixels for a small picture.
HotSpots DrawPicture(RgbPicture& picture, const CPudInfo& info, ColourScheme scheme,
                     DisplayMode mode, int side, int x, int y);

} // namespace mapvista
