#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/pud_info.h"
#include "browser/picture/draw_markers.h"

#include <QImage>
#include <QPainter>

namespace mapvista {

// Stretches the rendered tile `picture` onto the square of `side` pixels at (x, y) with a
// plain copy and draws the markers over it: the one drawing of the map pane, the printed
// page and the exported picture.
HotSpots PaintPicture(QPainter& painter, const QImage& picture, const CPudInfo& info,
                      ColourScheme scheme, DisplayMode mode, int side, int x, int y,
                      MarkerStyle style = MarkerStyle::Classic);

} // namespace mapvista
