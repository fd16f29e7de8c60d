#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"

#include <string>
#include <vector>

namespace mapvista {

enum class DisplayMode { StartPositions = 0, AllUnits = 1 };

// How the gold mines look. Classic: filled yellow, the colour of the eighth player's start
// too, as the picture files and the printed page have them. Screen: the map pane's dark
// gold within a black edge, so that no start marker shares their colour.
enum class MarkerStyle { Classic, Screen };

inline constexpr Argb kScreenGold = argb(184, 134, 11);

// Where the gold mines and oil patches were drawn, in the summary's list order.
struct HotSpots {
    std::vector<Box> goldMines;
    std::vector<Box> oilPatches;
};

// One filled rectangle or ellipse of the markers.
struct MarkerShape {
    Box box;
    Argb colour = 0;
    bool ellipse = false;
};

// The markers of a map over the square of `side` pixels at (x, y): the shapes in drawing
// order, all cut at `clip` (the square), and where the mines and patches went.
struct Markers {
    std::vector<MarkerShape> shapes;
    Box clip;
    HotSpots spots;
};

Markers markerShapes(const CPudInfo& info, ColourScheme scheme, DisplayMode mode, int side, int x,
                     int y, MarkerStyle style = MarkerStyle::Classic);

// The status text for the pointer at (px, py): the amount under it, or "Ready".
std::string hotSpotText(const CPudInfo& info, const HotSpots& spots, int px, int py);

} // namespace mapvista
