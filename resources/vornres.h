#pragma once

// The interface of the resource library VornRES: constant game graphics handed out by
// address. Loaded by name at start-up; callers read the data in place and never free it.
//
// On this platform addresses are 64 bits wide, so the records keep their field order with
// pointer-sized address fields (a tileset record is 32 bytes, not 16).

#include <cstdint>

extern "C" {

// One era's tileset: `count` tile values in ascending order (515, from 0x0000 to 0x09D0,
// the same list in every era), the image number of each, and the images, each 32 x 32
// palette indexes row by row from the top.
struct RESTileset {
    std::uint32_t count;
    const std::uint16_t* keys;
    const std::uint16_t* imageNumbers;
    const std::uint8_t* images;
};

// Palette: 256 entries of blue, green, red, 255.
inline constexpr int kRESPaletteEntries = 256;

// Sprite table: 118 sheet addresses (or null); entry t is the sheet of unit type t.
inline constexpr int kRESSpriteTableSize = 118;
// Name table: 110 name addresses (or null), by unit type.
inline constexpr int kRESNameTableSize = 110;

// A sprite sheet in the game's sprite layout: frame count, frame width, frame height
// (unsigned 16-bit each), then one 8-byte entry per frame (x offset, y offset, width,
// height: unsigned 8-bit; offset of the frame's data from the start of the sheet: unsigned
// 32-bit). A frame's data is `height` unsigned 16-bit offsets of its lines (from the start
// of the frame's data), then each line as packets: a byte with bit 7 set skips (byte & 0x7F)
// transparent pixels; with bit 6 set, the next byte is repeated (byte & 0x3F) times;
// otherwise that many literal bytes follow.
//
// Palette indexes 208..211 are the player colour of a sprite, drawn in each owner's colour.
inline constexpr int kRESPlayerColourFirst = 208;
inline constexpr int kRESPlayerColourCount = 4;
// The palettes hold the eight players' colours at 208 + 4 * player (players 0..7), and at
// 252..255 the neutral colour of owners 8..15 (rescue and neutral slots).
inline constexpr int kRESNeutralColourFirst = 252;

const RESTileset* RESgetTileset(std::int32_t era);
const std::uint8_t* RESgetPalette(std::int32_t era);
const std::uint8_t* const* RESgetGrp();
// -1 gives an empty name; any other value is reduced to its low 8 bits.
const char* RESgetName(std::int32_t type);
}
