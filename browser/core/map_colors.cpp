/*
 * Chooses the browser's colours for each colour scheme: six terrain colours plus eight fixed
 * player colours. MapColors::forScheme puts the terrain colours into a MapColors. picturePalette
 * lays them out as a palette, terrain first and the players from kPlayerPaletteStart. Any scheme
 * without a case of its own gets the grey colours.
 */
#include "map_colors.h"

namespace mapvista {

namespace {

// The browser's own colours; forgemap and rotamap keep tables of their own on purpose: each
// program draws its maps its own way.
struct Scheme {
    Argb open, water, forest, rock, coast, wall;
};

// Every case returns its colours in Scheme's field order: open, water, forest, rock, coast, wall.
Scheme schemeFor(ColourScheme scheme) {
    switch (scheme) {
    case ColourScheme::Forest:
        return {argb(80, 248, 80), argb(136, 96, 248), argb(40, 120, 16),
                argb(88, 88, 88),  argb(232, 144, 8),  argb(0, 0, 0)};
    case ColourScheme::Winter:
        return {argb(192, 192, 192), argb(136, 96, 248),  argb(40, 120, 16),
                argb(88, 88, 88),    argb(128, 144, 168), argb(0, 0, 0)};
    case ColourScheme::Wasteland:
        return {argb(192, 120, 8), argb(136, 96, 248), argb(40, 120, 16),
                argb(88, 88, 88),  argb(160, 96, 8),   argb(0, 0, 0)};
    case ColourScheme::Swamp:
        return {argb(192, 120, 8), argb(48, 152, 96), argb(160, 96, 8),
                argb(88, 88, 88),  argb(232, 144, 8), argb(0, 0, 0)};
    case ColourScheme::LightGrey:
        return {argb(190, 190, 190), argb(236, 236, 236), argb(110, 110, 110),
                argb(0, 0, 0),       argb(156, 156, 156), argb(0, 0, 0)};
    // Grey is also what any other ColourScheme value gets.
    default: // grey, and eras without colours of their own
        return {argb(192, 192, 192), argb(232, 232, 232), argb(112, 112, 112),
                argb(0, 0, 0),       argb(152, 152, 152), argb(0, 0, 0)};
    }
}

// Indexed by player number 0 to 7.
constexpr Argb kPlayerColours[8] = {argb(248, 0, 0),     argb(0, 0, 248),    argb(0, 200, 0),
                                    argb(152, 64, 168),  argb(248, 144, 16), argb(0, 0, 0),
                                    argb(248, 248, 248), argb(248, 248, 0)};

} // namespace

MapColors MapColors::forScheme(ColourScheme scheme, std::uint16_t backgroundKind,
                               std::uint16_t cellSize) {
    Scheme s = schemeFor(scheme);
    // MapColors takes cellSize before backgroundKind, the opposite of this function's parameter
    // order.
    return {cellSize, backgroundKind, s.open, s.water, s.forest, s.rock, s.coast, s.wall};
}

Argb MapColors::kind(int kind) const {
    // Kinds 0, 1 and 2 are open land, water and forest; any other value, negative ones included,
    // is drawn as rock.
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

Argb playerColour(int player) {
    // No bounds check, so player must be from 0 to 7.
    return kPlayerColours[player];
}

std::array<Argb, kPaletteSize> picturePalette(ColourScheme scheme) {
    Scheme s = schemeFor(scheme);
    // Palette entries given no value here are value-initialised, apart from the player entries
    // filled in just below.
    std::array<Argb, kPaletteSize> palette = {s.open, s.water, s.forest, s.rock, s.coast, s.wall};
    for (int p = 0; p < 8; ++p)
        palette[kPlayerPaletteStart + p] = kPlayerColours[p];
    return palette;
}

} // namespace mapvista
