#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pud {

// The terrain a tile number shows. Coast tiles are part water, part land: whether land units
// cross one depends on the picture, so the movement grid decides.
enum class TileClass : std::uint8_t { Water, Coast, Land, Forest, Rock, Wall, Unknown };

namespace tile_tables {

// The class of a tile by its top twelve bits: by family (the top eight), and for the solid
// tiles of family 0 by their kind (the next four).
inline constexpr std::array<TileClass, 0x1000> kClass = [] {
    constexpr TileClass kSolid[16] = {
        TileClass::Unknown, TileClass::Water,   TileClass::Water,   TileClass::Land,
        TileClass::Land,    TileClass::Land,    TileClass::Land,    TileClass::Forest,
        TileClass::Rock,    TileClass::Wall,    TileClass::Wall,    TileClass::Wall,
        TileClass::Wall,    TileClass::Unknown, TileClass::Unknown, TileClass::Unknown};
    constexpr TileClass kFamily[10] = {TileClass::Unknown, // solid tiles, by kind
                                       TileClass::Water,   // deep and shallow water
                                       TileClass::Coast,   // water and dirt
                                       TileClass::Land,    // dark and light dirt
                                       TileClass::Rock,    // rock and dirt
                                       TileClass::Land,    // dirt and grass
                                       TileClass::Land,    // dark and light grass
                                       TileClass::Forest,  // forest and grass
                                       TileClass::Wall,    TileClass::Wall};
    std::array<TileClass, 0x1000> classes{};
    for (unsigned top = 0; top < classes.size(); ++top) {
        const unsigned family = top >> 4;
        classes[top] = family == 0   ? kSolid[top & 0x0F]
                       : family < 10 ? kFamily[family]
                                     : TileClass::Unknown;
    }
    return classes;
}();

// Bit n: era n has a picture for the tile number.
extern const std::array<std::uint8_t, 0x10000> kEras;

} // namespace tile_tables

// Inline, since the check asks it of every cell of a map more than once.
inline TileClass tileClass(std::uint16_t tile) {
    return tile_tables::kClass[tile >> 4];
}

// "water", "coast", "open land", "forest", "rock", "wall", "an unknown tile".
std::string_view tileClassName(TileClass kind);

// True when the era's tileset (0 Forest, 1 Winter, 2 Wasteland, 3 Swamp) has a picture for the
// tile number; false for eras outside 0..3.
inline bool tilesetHas(unsigned era, std::uint16_t tile) {
    return era <= 3 && (tile_tables::kEras[tile] >> era & 1) != 0;
}

} // namespace pud
