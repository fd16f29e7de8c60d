#pragma once

#include <array>
#include <cstdint>

namespace mapvista {

// A colour as the picture stores it: 0xFFRRGGBB.
using Argb = std::uint32_t;

constexpr Argb argb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Argb>(r & 0xFF) << 16) | (static_cast<Argb>(g & 0xFF) << 8) |
           static_cast<Argb>(b & 0xFF);
}
constexpr int redOf(Argb colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
constexpr int greenOf(Argb colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blueOf(Argb colour) {
    return static_cast<int>(colour & 0xFF);
}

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
    Argb open = 0;
    Argb water = 0;
    Argb forest = 0;
    Argb rock = 0;
    Argb coast = 0;
    Argb wall = 0;

    static MapColors forScheme(ColourScheme scheme, std::uint16_t backgroundKind,
                               std::uint16_t cellSize);
    // Colour of terrain kind 0..3: open, water, forest, rock.
    Argb kind(int kind) const;
};

Argb playerColour(int player);

// The 14-entry picture palette: the scheme's open, water, forest, rock, coast and wall
// colours, then the eight player colours.
std::array<Argb, kPaletteSize> picturePalette(ColourScheme scheme);

} // namespace mapvista
