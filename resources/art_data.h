#pragma once

// The painted art, generated at build time by make_vornres_art.

#include "vornres.h"

#include <cstdint>

namespace vornres {

inline constexpr int kTileKeyCount = 515;

extern const std::uint16_t kTileKeys[kTileKeyCount];
extern const std::uint16_t* const kImageNumbers[4];
extern const std::uint8_t* const kImages[4];
extern const std::uint8_t* const kPalettes[4];
extern const std::uint8_t* const kSpriteSheets[kRESSpriteTableSize];

} // namespace vornres
