#include "tile_kinds.h"

#include <array>

namespace pud {

namespace {

struct GameTile {
    std::uint16_t tile;
    std::uint8_t eras; // bit n: era n has the tile
};

// Made at configure time from resources/data/game_tiles.tsv.
constexpr GameTile kGameTiles[] = {
#include "game_tiles.inc"
};

} // namespace

TileClass tileClass(std::uint16_t tile) {
    const unsigned family = tile >> 8;
    const unsigned kind = (tile >> 4) & 0x0F;
    if (family == 0x00) {
        switch (kind) {
        case 0x1:
        case 0x2:
            return TileClass::Water;
        case 0x3:
        case 0x4:
        case 0x5:
        case 0x6:
            return TileClass::Land;
        case 0x7:
            return TileClass::Forest;
        case 0x8:
            return TileClass::Rock;
        case 0x9:
        case 0xA:
        case 0xB:
        case 0xC:
            return TileClass::Wall;
        default:
            return TileClass::Unknown;
        }
    }
    switch (family) {
    case 0x01: // deep and shallow water
        return TileClass::Water;
    case 0x02: // water and dirt
        return TileClass::Coast;
    case 0x03: // dark and light dirt
    case 0x05: // dirt and grass
    case 0x06: // dark and light grass
        return TileClass::Land;
    case 0x04: // rock and dirt
        return TileClass::Rock;
    case 0x07: // forest and grass
        return TileClass::Forest;
    case 0x08:
    case 0x09:
        return TileClass::Wall;
    default:
        return TileClass::Unknown;
    }
}

std::string_view tileClassName(TileClass kind) {
    switch (kind) {
    case TileClass::Water:
        return "water";
    case TileClass::Coast:
        return "coast";
    case TileClass::Land:
        return "open land";
    case TileClass::Forest:
        return "forest";
    case TileClass::Rock:
        return "rock";
    case TileClass::Wall:
        return "wall";
    case TileClass::Unknown:
        break;
    }
    return "an unknown tile";
}

bool tilesetHas(unsigned era, std::uint16_t tile) {
    // Bits of the eras per tile number, spread out once for lookups by the whole map.
    static const std::array<std::uint8_t, 0x10000> kErasOfTile = [] {
        std::array<std::uint8_t, 0x10000> eras{};
        for (const GameTile& entry : kGameTiles)
            eras[entry.tile] = entry.eras;
        return eras;
    }();
    return era <= 3 && (kErasOfTile[tile] >> era & 1) != 0;
}

} // namespace pud
