#include "map_colors.h"

namespace mapvista {

namespace {

// The browser's own colours; forgemap and rotamap keep tables of their own on purpose: each
// program draws its maps its own way.
struct Scheme {
    QRgb open, water, forest, rock, coast, wall;
};

Scheme schemeFor(ColourScheme scheme) {
    switch (scheme) {
    case ColourScheme::Forest:
        return {qRgb(80, 248, 80), qRgb(136, 96, 248), qRgb(40, 120, 16),
                qRgb(88, 88, 88),  qRgb(232, 144, 8),  qRgb(0, 0, 0)};
    case ColourScheme::Winter:
        return {qRgb(192, 192, 192), qRgb(136, 96, 248),  qRgb(40, 120, 16),
                qRgb(88, 88, 88),    qRgb(128, 144, 168), qRgb(0, 0, 0)};
    case ColourScheme::Wasteland:
        return {qRgb(192, 120, 8), qRgb(136, 96, 248), qRgb(40, 120, 16),
                qRgb(88, 88, 88),  qRgb(160, 96, 8),   qRgb(0, 0, 0)};
    case ColourScheme::Swamp:
        return {qRgb(192, 120, 8), qRgb(48, 152, 96), qRgb(160, 96, 8),
                qRgb(88, 88, 88),  qRgb(232, 144, 8), qRgb(0, 0, 0)};
    case ColourScheme::LightGrey:
        return {qRgb(190, 190, 190), qRgb(236, 236, 236), qRgb(110, 110, 110),
                qRgb(0, 0, 0),       qRgb(156, 156, 156), qRgb(0, 0, 0)};
    default: // grey, and eras without colours of their own
        return {qRgb(192, 192, 192), qRgb(232, 232, 232), qRgb(112, 112, 112),
                qRgb(0, 0, 0),       qRgb(152, 152, 152), qRgb(0, 0, 0)};
    }
}

constexpr QRgb kPlayerColours[8] = {qRgb(248, 0, 0),     qRgb(0, 0, 248),    qRgb(0, 200, 0),
                                    qRgb(152, 64, 168),  qRgb(248, 144, 16), qRgb(0, 0, 0),
                                    qRgb(248, 248, 248), qRgb(248, 248, 0)};

} // namespace

MapColors MapColors::forScheme(ColourScheme scheme, std::uint16_t backgroundKind,
                               std::uint16_t cellSize) {
    Scheme s = schemeFor(scheme);
    return {cellSize,         backgroundKind, QColor(s.open),  QColor(s.water),
            QColor(s.forest), QColor(s.rock), QColor(s.coast), QColor(s.wall)};
}

QColor MapColors::kind(int kind) const {
    switch (kind) {
    case 0:
        return open;
    case 1:
        return water;
    case 2:
        return forest;
    default:
        return rock;
    }
}

QColor playerColour(int player) {
    return QColor(kPlayerColours[player]);
}

std::array<QRgb, kPaletteSize> picturePalette(ColourScheme scheme) {
    Scheme s = schemeFor(scheme);
    std::array<QRgb, kPaletteSize> palette = {s.open, s.water, s.forest, s.rock, s.coast, s.wall};
    for (int p = 0; p < 8; ++p)
        palette[kPlayerPaletteStart + p] = kPlayerColours[p];
    return palette;
}

} // namespace mapvista
