/*
 * Turns a loaded map's resource sites and players into filled rectangles and ellipses in picture
 * coordinates, which a drawing step paints in order and cuts at the square. markerShapes lays down
 * gold mines first, then oil patches, then each non-empty player's units or start marker, so later
 * shapes cover earlier ones. The boxes of mines and patches come back as hot spots in the
 * summary's list order. hotSpotText hit-tests them to name the amount under the pointer.
 */
#include "marker_shapes.h"

#include "browser/core/unit_type_table.h"

#include <algorithm>
#include <cstdio>

namespace mapvista {

namespace {

constexpr Argb kYellow = argb(248, 248, 0);
constexpr Argb kBlack = argb(0, 0, 0);
constexpr Argb kLightGrey = argb(192, 192, 192);
constexpr Argb kRed = argb(248, 0, 0);

// Sites and start markers are three tiles across.
constexpr int kSiteFootprint = 3;

// Integer scaling of map coordinates; 64-bit so that far-off units cannot overflow.
int scale(std::int64_t value, int side, std::uint32_t tiles) {
    // Maps tiles to pixels as value * side / tiles, truncated. On a 128-tile map in a 512-pixel
    // side, tile 10 lands at pixel 40.
    return static_cast<int>(value * side / static_cast<std::int64_t>(tiles));
}

// `edge`: the width of a black edge around each site's fill, 0 for none.
std::vector<Box> addSites(std::vector<MarkerShape>& shapes, const std::vector<ResourceSite>& sites,
                          Argb colour, int edge, int side, int x, int y, std::uint32_t w,
                          std::uint32_t h) {
    std::vector<Box> spots;
    // All sites share one size taken from the width alone, e.g. 3 * 512 / 128 = 12 pixels. The
    // height only scales the y position.
    int size = kSiteFootprint * side / static_cast<int>(w);
    for (const ResourceSite& site : sites) {
        Box box{x + scale(site.x, side, w), y + scale(site.y, side, h), size, size};
        // The edge is a black square with the colour inset by `edge` on each side. It is drawn
        // only if at least one pixel of colour remains, so size 12 with edge 1 leaves a 10-pixel
        // fill.
        if (edge > 0 && size > 2 * edge) {
            shapes.push_back({box, kBlack, false});
            shapes.push_back(
                {{box.x + edge, box.y + edge, size - 2 * edge, size - 2 * edge}, colour, false});
        } else {
            shapes.push_back({box, colour, false});
        }
        // The outer box is recorded, so the hot spot covers the black edge as well.
        spots.push_back(box);
    }
    return spots;
}

} // namespace

Markers markerShapes(const CPudInfo& info, ColourScheme scheme, DisplayMode mode, int side, int x,
                     int y, MarkerStyle style) {
    const std::uint32_t w = info.width;
    const std::uint32_t h = info.height;
    // An empty map or a non-positive side gives no shapes and no hot spots.
    if (w == 0 || h == 0 || side <= 0)
        return {};
    // Units near the edge are cut at the picture's border.
    Markers markers;
    markers.clip = {x, y, side, side};
    std::vector<MarkerShape>& shapes = markers.shapes;
    const bool printScheme = isPrintScheme(scheme);
    // Pen width for start outlines is 3 * side / (6 * w), at least 3. For side 1024 on a 64-tile
    // map, 3072 / 384 = 8.
    const int pw = std::max<std::int64_t>(3, 3LL * side / (6LL * w));

    const bool screen = style == MarkerStyle::Screen && !printScheme;
    // The gold edge is a third of a tile in pixels, at least 1, and is used only in the screen
    // style with a non-print scheme. For example, 512 / 128 / 3 gives 1.
    const int edge = screen ? std::max(1, side / static_cast<int>(w) / 3) : 0;
    markers.spots.goldMines =
        addSites(shapes, info.goldMines, printScheme ? kBlack : (screen ? kScreenGold : kYellow),
                 edge, side, x, y, w, h);
    markers.spots.oilPatches = addSites(shapes, info.oilPatches, kBlack, 0, side, x, y, w, h);

    for (int p = 0; p < kPlayers; ++p) {
        const PlayerInfo& player = info.players[p];
        // Seats with the empty controller get neither units nor a start marker.
        if (player.controller == kEmptyController)
            continue;
        // AllUnits draws each unit of the player as an ellipse sized by its type's footprint, and
        // no start marker.
        if (mode == DisplayMode::AllUnits) {
            Argb brush = printScheme ? kBlack : playerColour(p);
            for (const UnitEntry& unit : info.units[p]) {
                int size = scale(UnitTypeTable::footprint(unit.type), side, w);
                Box box{x + scale(unit.x, side, w), y + scale(unit.y, side, h), size, size};
                shapes.push_back({box, brush, true});
            }
            continue;
        }
        // The start marker is three tiles square and begins one tile up and left of the start, so
        // the start tile is its middle one. It is clamped at 0 and pulled back inside the right
        // and bottom edges.
        const int m = kSiteFootprint * side / static_cast<int>(w);
        int left = std::max(0, scale(std::int64_t{player.startX} - 1, side, w));
        int top = std::max(0, scale(std::int64_t{player.startY} - 1, side, h));
        // For side 512, w 128 and m 12, a start at tile 127 gives left 504, which is moved back to
        // 500.
        if (left + m > side)
            left = side - m;
        if (top + m > side)
            top = side - m;
        Box box{x + left, y + top, m, m};
        const bool person = player.controller == kPersonController;
        // The pen-inside form needs two pen widths plus a pixel of fill. A smaller marker is one
        // shape, black for a person and red otherwise, and is an ellipse only from 6 pixels up.
        if (2 * pw + 1 < m) {
            // The pen is drawn inside the figure: the outline, then the brush within it.
            Argb brush = printScheme ? kLightGrey : playerColour(p);
            shapes.push_back({box, kBlack, person});
            shapes.push_back(
                {{box.x + pw, box.y + pw, box.width - 2 * pw, box.height - 2 * pw}, brush, person});
        } else {
            shapes.push_back({box, person ? kBlack : kRed, m >= 6});
        }
    }
    return markers;
}

std::string hotSpotText(const CPudInfo& info, const HotSpots& spots, int px, int py) {
    auto amountText = [](const char* label, std::uint32_t amount) {
        char text[64];
        // Prints thousands, a comma, then three digits, so 2500 becomes "2,500". Past a million
        // the first group just grows, so 1250000 becomes "1250,000".
        std::snprintf(text, sizeof text, "%s: %u,%03u", label, amount / 1000, amount % 1000);
        return std::string(text);
    };
    // Mines are tested before patches, each in list order, so the first box wins where boxes
    // overlap.
    for (std::size_t i = 0; i < spots.goldMines.size(); ++i) {
        if (spots.goldMines[i].contains(px, py))
            return amountText("Gold Mine", info.goldMine(i).amount);
    }
    for (std::size_t i = 0; i < spots.oilPatches.size(); ++i) {
        if (spots.oilPatches[i].contains(px, py))
            return amountText("Oil Patch", info.oilPatch(i).amount);
    }
    return "Ready";
}

} // namespace mapvista
