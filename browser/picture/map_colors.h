#pragma once

#include <QColor>

#include <array>
#include <cstdint>

namespace mapvista {

inline constexpr int kPaletteSize = 14;
inline constexpr int kPlayerPaletteStart = 6;

// Scheme codes other than the eras: printing in grey (50) and in light grey (51).
inline constexpr int kGreyScheme = 50;
inline constexpr int kLightGreyScheme = 51;

// The colours of one rendering.
struct MapColors {
    std::uint16_t cellSize = 0;
    std::uint16_t backgroundKind = 0;
    QColor open;
    QColor water;
    QColor forest;
    QColor rock;
    QColor coast;
    QColor wall;

    static MapColors forScheme(int scheme, std::uint16_t backgroundKind, std::uint16_t cellSize);
    // Colour of terrain kind 0..3: open, water, forest, rock.
    QColor kind(int kind) const;
};

QColor playerColour(int player);

// The 14-entry picture palette: the scheme's open, water, forest, rock, coast and wall
// colours, then the eight player colours.
std::array<QRgb, kPaletteSize> picturePalette(int scheme);

} // namespace mapvista
