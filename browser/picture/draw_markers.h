#pragma once

#include "browser/core/pud_info.h"
#include "browser/picture/map_colors.h"

#include <QPainter>
#include <QRect>

#include <string>
#include <vector>

namespace mapvista {

enum class DisplayMode { StartPositions = 0, AllUnits = 1 };

// Screen rectangles of the gold mines and oil patches, in the summary's list order.
struct HotSpots {
    std::vector<QRect> goldMines;
    std::vector<QRect> oilPatches;
};

// Draws the mines, oil patches and player markers over the square of `side` pixels at
// (x, y) and returns where the mines and patches went.
HotSpots DrawMarkers(QPainter& painter, const CPudInfo& info, ColourScheme scheme, DisplayMode mode,
                     int side, int x, int y);

// The status text for the pointer at `point`: the amount under it, or "Ready".
std::string hotSpotText(const CPudInfo& info, const HotSpots& spots, QPoint point);

} // namespace mapvista
