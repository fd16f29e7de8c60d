#include "generator/core/picture/map_colors.h"

#include "common/unit_record.h"
#include "generator/core/model/generator_map.h"

namespace forgemap {

namespace {

// One row per palette entry: Forest, Winter, Wasteland, Swampland. The browser and rotamap
// keep colour tables of their own on purpose: each program draws its maps its own way.
constexpr pud::Rgb kEntries[kPaletteSize][4] = {
    {{108, 64, 0}, {16, 80, 128}, {79, 39, 15}, {95, 48, 0}},             // 0
    {{96, 56, 0}, {16, 72, 143}, {64, 32, 0}, {80, 40, 0}},               // 1
    {{4, 56, 116}, {4, 56, 116}, {15, 31, 47}, {16, 31, 0}},              // 2
    {{4, 52, 112}, {4, 52, 113}, {15, 31, 47}, {16, 24, 0}},              // 3
    {{0, 40, 92}, {0, 55, 112}, {15, 31, 47}, {16, 31, 0}},               // 4
    {{40, 84, 12}, {128, 128, 144}, {127, 63, 0}, {48, 32, 16}},          // 5
    {{50, 94, 22}, {144, 144, 159}, {127, 63, 0}, {79, 55, 32}},          // 6
    {{36, 72, 4}, {128, 128, 144}, {111, 47, 0}, {48, 32, 16}},           // 7
    {{44, 92, 16}, {143, 136, 159}, {112, 55, 0}, {64, 40, 31}},          // 8
    {{20, 52, 0}, {15, 47, 15}, {127, 63, 0}, {80, 40, 0}},               // 9
    {{0, 44, 0}, {15, 47, 15}, {48, 16, 0}, {63, 39, 15}},                // 10
    {{0, 76, 0}, {31, 87, 96}, {31, 32, 0}, {127, 87, 63}},               // 11
    {{96, 56, 0}, {16, 72, 143}, {64, 32, 0}, {80, 40, 0}},               // 12
    {{255, 255, 0}, {255, 255, 0}, {255, 255, 0}, {255, 255, 0}},         // 13
    {{0, 148, 252}, {0, 148, 252}, {0, 148, 252}, {0, 148, 252}},         // 14
    {{152, 72, 176}, {152, 72, 176}, {152, 72, 176}, {152, 72, 176}},     // 15
    {{164, 0, 0}, {164, 0, 0}, {164, 0, 0}, {164, 0, 0}},                 // 16
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}}, // 17
    {{44, 180, 148}, {44, 180, 148}, {44, 180, 148}, {44, 180, 148}},     // 18
    {{248, 140, 20}, {248, 140, 20}, {248, 140, 20}, {248, 140, 20}},     // 19
    {{252, 208, 0}, {252, 208, 0}, {252, 208, 0}, {252, 208, 0}},         // 20
    {{24, 24, 24}, {64, 39, 31}, {24, 24, 24}, {24, 24, 24}},             // 21
    {{60, 60, 60}, {64, 39, 31}, {60, 60, 60}, {60, 60, 60}},             // 22
    {{124, 124, 124}, {124, 124, 124}, {124, 124, 124}, {124, 124, 124}}, // 23
    {{48, 48, 48}, {48, 48, 48}, {48, 48, 48}, {48, 48, 48}},             // 24
    {{72, 72, 72}, {159, 159, 160}, {72, 72, 72}, {72, 72, 72}},          // 25
    {{36, 36, 36}, {36, 36, 36}, {36, 36, 36}, {36, 36, 36}},             // 26
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},                         // 27
};

constexpr std::array<Palette, 4> kPalettes = [] {
    std::array<Palette, 4> sets{};
    for (std::size_t set = 0; set < sets.size(); ++set)
        for (std::size_t entry = 0; entry < kPaletteSize; ++entry)
            sets[set][entry] = kEntries[entry][set];
    return sets;
}();

constexpr std::uint8_t kNone = 0xFF;

// Tiles below 0x100 by t >> 4.
constexpr std::array<std::uint8_t, 16> kLowTiles = {17,    2,  3,  0,  1,  6,     7,     11,
                                                    kNone, 23, 23, 23, 23, kNone, kNone, kNone};
constexpr std::array<std::uint8_t, 4> kRockTiles = {26, 24, 22, 25};

// Tiles of the mixed rows 0x2m0, 0x4m0, 0x5m0 and 0x7m0 by the middle digit m.
constexpr std::uint8_t kMixedRows[4][16] = {
    {0, 4, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 0, 4, kNone, kNone},               // 0x2m0
    {23, 25, 23, 24, 24, 22, 24, 25, 22, 25, 25, 22, 24, 25, kNone, kNone}, // 0x4m0
    {8, 5, 8, 0, 0, 8, 12, 5, 8, 8, 8, 0, 5, 8, kNone, kNone},              // 0x5m0
    {10, 10, 10, 5, 11, 5, 11, 9, 5, 10, 5, 11, 9, 5, kNone, kNone},        // 0x7m0
};

constexpr std::array<std::uint8_t, 8> kOwnerColors = {16, 14, 18, 15, 19, 0, 17, 20};
constexpr std::uint8_t kYellowEntry = 13;

std::optional<std::uint8_t> entry(std::uint8_t value) {
    if (value == kNone)
        return std::nullopt;
    return value;
}

std::uint8_t ownerColor(std::uint8_t owner) {
    return owner < kOwnerColors.size() ? kOwnerColors[owner] : kBlackEntry;
}

} // namespace

const Palette& terrainPalette(std::int32_t terrainTypeIndex) {
    if (terrainTypeIndex < 0 || terrainTypeIndex >= static_cast<std::int32_t>(kPalettes.size()))
        return kPalettes[0];
    return kPalettes[static_cast<std::size_t>(terrainTypeIndex)];
}

std::optional<std::uint8_t> tileColor(std::uint16_t tile) {
    // No tile gets colours from two rules. Where the rules meet, at 0x80..0x83, the rock
    // group's "no colour" paints nothing, so the colours of those four tiles stand.
    if (tile >= 0x80 && tile <= 0x83)
        return kRockTiles[tile - 0x80];
    if (tile < 0x100)
        return entry(kLowTiles[tile >> 4]);
    const unsigned middle = (tile >> 4) & 15;
    switch (tile >> 8) {
    case 1:
        return 3;
    case 2:
        return entry(kMixedRows[0][middle]);
    case 3:
        return 12;
    case 4:
        return entry(kMixedRows[1][middle]);
    case 5:
        return entry(kMixedRows[2][middle]);
    case 6:
        return 5;
    case 7:
        return entry(kMixedRows[3][middle]);
    case 8:
    case 9:
        return 23;
    default: // 0xA00 and above
        return std::nullopt;
    }
}

UnitDrawing critterDrawing(std::uint8_t owner) {
    return {2, 2, owner == kNeutralSlot ? kYellowEntry : ownerColor(owner)};
}

// The generator's own footprints; each program keeps its table on purpose, keyed by the
// same unit ids, and they need not agree.
std::optional<UnitDrawing> unitDrawing(std::uint8_t type, std::uint8_t owner) {
    const std::uint8_t own = ownerColor(owner);
    if (type <= 0x38)
        return UnitDrawing{1, 2, own};
    if (type == 0x39 || type > 0x66)
        return std::nullopt; // critters, walls and ids past the last unit
    if (type == 0x3A || type == 0x3B)
        return UnitDrawing{2, 2, own};
    if (type == 0x4A || type == 0x4B || (type >= 0x58 && type <= 0x5B))
        return UnitDrawing{4, 4, own};
    if (type <= 0x57)
        return UnitDrawing{3, 3, own};
    switch (type) {
    case pud::kGoldMineType:
        return UnitDrawing{3, 3, kYellowEntry};
    case pud::kOilPatchType:
        return UnitDrawing{3, 3, kBlackEntry};
    case 0x64:
    case 0x66:
        return UnitDrawing{2, 2, kYellowEntry};
    case 0x65:
        return UnitDrawing{4, 4, kYellowEntry};
    default: // start positions, guard and cannon towers
        return UnitDrawing{2, 2, own};
    }
}

} // namespace forgemap
