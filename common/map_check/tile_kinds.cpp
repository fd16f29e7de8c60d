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

// Built by the compiler, so the table costs a run nothing until a page of it is read.
constexpr std::array<std::uint8_t, 0x10000> tile_tables::kEras = [] {
    std::array<std::uint8_t, 0x10000> eras{};
    for (const GameTile& entry : kGameTiles)
        eras[entry.tile] = entry.eras;
    return eras;
}();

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

} // namespace pud
