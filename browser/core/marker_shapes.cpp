#include "draw_markers.h"

#include "browser/core/unit_type_table.h"
#include "map_colors.h"

#include <algorithm>
#include <cstdio>

namespace mapvista {

namespace {

const QColor kYellow(248, 248, 0);
const QColor kBlack(0, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kRed(248, 0, 0);

constexpr int kSiteFootprint = 3;

// Integer scaling of map coordinates; 64-bit so that far-off units cannot overflow.
int scale(std::int64_t value, int side, std::uint32_t tiles) {
    return static_cast<int>(value * side / static_cast<std::int64_t>(tiles));
}

void fillShape(QPainter& painter, bool ellipse, const QRect& rect, const QColor& colour) {
    if (!ellipse) {
        painter.fillRect(rect, colour);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(rect);
}

std::vector<QRect> drawSites(QPainter& painter, const std::vector<ResourceSite>& sites,
                             const QColor& colour, int side, int x, int y, std::uint32_t w,
                             std::uint32_t h) {
    std::vector<QRect> spots;
    int size = kSiteFootprint * side / static_cast<int>(w);
    for (const ResourceSite& site : sites) {
        QRect rect(x + scale(site.x, side, w), y + scale(site.y, side, h), size, size);
        painter.fillRect(rect, colour);
        spots.push_back(rect);
    }
    return spots;
}

} // namespace

HotSpots DrawMarkers(QPainter& painter, const CPudInfo& info, ColourScheme scheme, DisplayMode mode,
                     int side, int x, int y) {
    const std::uint32_t w = info.width;
    const std::uint32_t h = info.height;
    if (w == 0 || h == 0 || side <= 0)
        return {};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Units near the edge are cut at the picture's border.
    painter.setClipRect(x, y, side, side);
    const bool printScheme = isPrintScheme(scheme);
    const int pw = std::max<std::int64_t>(3, 3LL * side / (6LL * w));

    HotSpots spots;
    spots.goldMines =
        drawSites(painter, info.goldMines, printScheme ? kBlack : kYellow, side, x, y, w, h);
    spots.oilPatches = drawSites(painter, info.oilPatches, kBlack, side, x, y, w, h);

    for (int p = 0; p < kPlayers; ++p) {
        const PlayerInfo& player = info.players[p];
        if (player.controller == kEmptyController)
            continue;
        if (mode == DisplayMode::AllUnits) {
            QColor brush = printScheme ? kBlack : playerColour(p);
            for (const UnitEntry& unit : info.units[p]) {
                int size = scale(UnitTypeTable::footprint(unit.type), side, w);
                QRect rect(x + scale(unit.x, side, w), y + scale(unit.y, side, h), size, size);
                fillShape(painter, true, rect, brush);
            }
            continue;
        }
        const int m = kSiteFootprint * side / static_cast<int>(w);
        int left = std::max(0, scale(std::int64_t{player.startX} - 1, side, w));
        int top = std::max(0, scale(std::int64_t{player.startY} - 1, side, h));
        if (left + m > side)
            left = side - m;
        if (top + m > side)
            top = side - m;
        QRect rect(x + left, y + top, m, m);
        const bool person = player.controller == kPersonController;
        if (2 * pw + 1 < m) {
            // The pen is drawn inside the figure: the outline, then the brush within it.
            QColor brush = printScheme ? kLightGrey : playerColour(p);
            fillShape(painter, person, rect, kBlack);
            fillShape(painter, person, rect.adjusted(pw, pw, -pw, -pw), brush);
        } else {
            fillShape(painter, m >= 6, rect, person ? kBlack : kRed);
        }
    }
    painter.restore();
    return spots;
}

std::string hotSpotText(const CPudInfo& info, const HotSpots& spots, QPoint point) {
    auto amountText = [](const char* label, std::uint32_t amount) {
        char text[64];
        std::snprintf(text, sizeof text, "%s: %u,%03u", label, amount / 1000, amount % 1000);
        return std::string(text);
    };
    for (std::size_t i = 0; i < spots.goldMines.size(); ++i) {
        if (spots.goldMines[i].contains(point))
            return amountText("Gold Mine", info.goldMine(i).amount);
    }
    for (std::size_t i = 0; i < spots.oilPatches.size(); ++i) {
        if (spots.oilPatches[i].contains(point))
            return amountText("Oil Patch", info.oilPatch(i).amount);
    }
    return "Ready";
}

} // namespace mapvista
