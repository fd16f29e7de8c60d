#pragma once

#include <QColor>

#include <array>
#include <cstdint>

namespace mapvista {

inline constexpr int kPaletteSize = 14;
inline constexpr int kPlayerPaletteStart = 6;

// The colours a picture is drawn in: those of an era (its code 0..3, as the file gives it)
// or one of the two print schemes. Any other era code draws in grey; a code of 50 and above
// draws as a print scheme.
enum class ColourScheme : std::uint16_t {
    Forest = 0,
    Winter = 1,
    Wasteland = 2,
    Swamp = 3,
    Grey = 50,
    LightGrey = 51
};

inline ColourScheme eraColours(std::uint16_t era) {
    return static_cast<ColourScheme>(era);
}
inline bool isPrintScheme(ColourScheme scheme) {
    return scheme >= ColourScheme::Grey;
}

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

    static MapColors forScheme(ColourScheme scheme, std::uint16_t backgroundKind,
                               std::uint16_t cellSize);
    // Colour of terrain kind 0..3: open, water, forest, rock.
    QColor kind(int kind) const;
};

QColor playerColour(int player);

// The 14-entry picture palette: the scheme's open, water, forest, rock, coast and wall
// colours, then the eight player colours.
std::array<QRgb, kPaletteSize> picturePalette(ColourScheme scheme);

} // namespace mapvista
