#pragma once

#include "common/indexed_picture.h"

#include <array>
#include <cstdint>
#include <optional>

namespace forgemap {

inline constexpr int kPaletteSize = 28;
inline constexpr std::uint8_t kBlackEntry = 27;

using Palette = std::array<pud::Rgb, kPaletteSize>;

// The map colours of a terrain type; a type other than 0..3 gets the Forest set.
const Palette& terrainPalette(std::int32_t terrainTypeIndex);

// The palette entry of a cell holding `tile`, or nothing when the cell is left unpainted.
std::optional<std::uint8_t> tileColor(std::uint16_t tile);

// The block a unit covers in the map picture, from its upper-left cell.
struct UnitDrawing {
    int columns = 0;
    int rows = 0;
    std::uint8_t color = 0;
};

inline constexpr std::uint8_t kCritterType = 0x39;

// A critter in the large mini-map: 2 x 2 in its owner's colour, the neutral ones yellow.
UnitDrawing critterDrawing(std::uint8_t owner);

// How a unit appears in the map picture, or nothing for units the picture leaves out.
std::optional<UnitDrawing> unitDrawing(std::uint8_t type, std::uint8_t owner);

} // namespace forgemap
