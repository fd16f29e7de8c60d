#pragma once

#include "art_kit.h"

#include <cstdint>
#include <vector>

namespace vornart {

inline constexpr int kSpriteTableSize = 118;

// One sprite sheet before packing: every frame is frameWidth x frameHeight.
struct Sheet {
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<Canvas> frames;
};

// The owner of each table entry: the entry whose sheet it shows (itself for the first of a
// shared group), or -1 for an entry without a sheet.
int sheetOwner(int entry);

// The sheet of a table entry that owns one.
Sheet paintSheet(int entry);

// The game's sprite layout: header, frame entries, then per frame its line offsets and the
// lines as skip, repeat and literal packets.
std::vector<std::uint8_t> packSheet(const Sheet& sheet);

} // namespace vornart
