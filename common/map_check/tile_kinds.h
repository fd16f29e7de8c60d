#pragma once

#include <cstdint>
#include <string_view>

namespace pud {

// The terrain a tile number shows. Coast tiles are part water, part land: whether land units
// cross one depends on the picture, so the movement grid decides.
enum class TileClass { Water, Coast, Land, Forest, Rock, Wall, Unknown };

TileClass tileClass(std::uint16_t tile);

// "water", "coast", "open land", "forest", "rock", "wall", "an unknown tile".
std::string_view tileClassName(TileClass kind);

// True when the era's tileset (0 Forest, 1 Winter, 2 Wasteland, 3 Swamp) has a picture for the
// tile number; false for eras outside 0..3.
bool tilesetHas(unsigned era, std::uint16_t tile);

} // namespace pud
