#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/marker_shapes.h"
#include "browser/core/pud_info.h"

#include <QPainter>

namespace mapvista {

// Draws the mines, oil patches and player markers over the square of `side` pixels at
// (x, y) and returns where the mines and patches went.
HotSpots DrawMarkers(QPainter& painter, const CPudInfo& info, ColourScheme scheme, DisplayMode mode,
                     int side, int x, int y, MarkerStyle style = MarkerStyle::Classic);

} // namespace mapvista
