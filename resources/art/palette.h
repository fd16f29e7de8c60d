#pragma once

// The palette layout all art is painted in. Entries 16..143 and 240..251 change with the era,
// the rest are the same in every era.

#include "art_kit.h"

#include <array>
#include <cstdint>

namespace vornart {

inline constexpr int kEraCount = 4;

// Outlines and shadows.
inline constexpr std::uint8_t kInk = 1;
inline constexpr std::uint8_t kShade = 2;
inline constexpr Ramp kGrey{1, 15};

// The ground ramps, by terrain.
enum class Terrain { DeepWater, ShallowWater, DarkDirt, Dirt, Grass, DarkGrass, Trees, Rock };
inline Ramp terrainRamp(Terrain t) {
    return {16 + 16 * static_cast<int>(t), 16};
}
inline constexpr Ramp kBark{240, 8};
inline constexpr Ramp kFoam{248, 4};

// Sprite materials.
inline constexpr Ramp kWood{144, 8};
inline constexpr Ramp kSkin{152, 8};
inline constexpr Ramp kOrcSkin{160, 8};
inline constexpr Ramp kGold{168, 8};
inline constexpr Ramp kRoof{176, 8};
inline constexpr Ramp kLeaf{184, 8};
inline constexpr Ramp kStraw{192, 8};
inline constexpr Ramp kMagic{200, 8};

// Player colour, dark to light; drawn in each owner's colour.
inline constexpr Ramp kTeam{208, 4};
// The colour owners 8..15 are drawn in.
inline constexpr Ramp kNeutral{252, 4};

// 256 entries of blue, green, red, 255.
std::array<std::uint8_t, 1024> makePalette(int era);

} // namespace vornart
