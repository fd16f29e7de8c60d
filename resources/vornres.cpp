/*
 * Exports the painted art as four C functions: tileset records per era, palettes per era, the
 * sprite sheet table and unit names per type. The four tileset records share one key list and
 * count and differ only in image numbers and images. The era and name lookups check their index
 * and return null outside their tables; the sprite table is returned whole for the caller to
 * index.
 */
#include "vornres.h"

#include "art_data.h"
#include "common/export.h"

namespace {

// The records are consecutive, so callers may step from era 0 to the others by pointer arithmetic.
const RESTileset kTilesets[4] = {
    {vornres::kTileKeyCount, vornres::kTileKeys, vornres::kImageNumbers[0], vornres::kImages[0]},
    {vornres::kTileKeyCount, vornres::kTileKeys, vornres::kImageNumbers[1], vornres::kImages[1]},
    {vornres::kTileKeyCount, vornres::kTileKeys, vornres::kImageNumbers[2], vornres::kImages[2]},
    {vornres::kTileKeyCount, vornres::kTileKeys, vornres::kImageNumbers[3], vornres::kImages[3]},
};

// By unit type; types without a unit of their own have no name. The library's own spellings,
// apart on purpose from the browser's names of the same types.
const char* const kNames[kRESNameTableSize] = {
    "Footman",
    "Grunt",
    "Peasant",
    "Peon",
    "Ballista",
    "Catapult",
    "Knight",
    "Ogre",
    "Archer",
    "Axethrower",
    "Mage",
    "Death Knight",
    "Paladin",
    "Ogre-Magi",
    "Demo Squad",
    "Goblin Sapper",
    "Attack Peasant",
    "Attack Peon",
    "Ranger",
    "Berserker",
    "Alleria",
    "Teron Gorefiend",
    "Kurdan And Skyree",
    "Dentarg",
    "Khadgar",
    "Grom Hellscream",
    "Human Tanker",
    "Orc Tanker",
    "Human Transport",
    "Orc Transport",
    "Elven Destroyer",
    "Troll Destroyer",
    "Battleship",
    "Ogre Juggernaught",
    nullptr,
    "Deathwing",
    nullptr,
    nullptr,
    "Gnomish Submarine",
    "Giant Turtle",
    "Gnomish Flying Machine",
    "Goblin Zepplin",
    "Gryphon Rider",
    "Dragon",
    "Turalyon",
    "Eye Of Kilrogg",
    "Danath",
    "Khorgath Bladefist",
    nullptr,
    "Chogall",
    "Lothar",
    "Guldan",
    "Uther Lightbringer",
    "Zuljin",
    nullptr,
    "Skeleton",
    "Daemon",
    "Critter",
    "Farm",
    "Pig Farm",
    "Human Barracks",
    "Orc Barracks",
    "Church",
    "Altar Of Storms",
    "Human Scout Tower",
    "Orc Scout Tower",
    "Stables",
    "Ogre Mound",
    "Gnomish Inventor",
    "Goblin Alchemist",
    "Gryphon Aviary",
    "Dragon Roost",
    "Human Shipyard",
    "Orc Shipyard",
    "Town Hall",
    "Great Hall",
    "Elven Lumber Mill",
    "Troll Lumber Mill",
    "Human Foundry",
    "Orc Foundry",
    "Mage Tower",
    "Temple Of The Damned",
    "Human Blacksmith",
    "Orc Blacksmith",
    "Human Refinery",
    "Orc Refinery",
    "Human Oil Well",
    "Orc Oil Well",
    "Keep",
    "Stronghold",
    "Castle",
    "Fortress",
    "Gold Mine",
    "Oil Patch",
    "Human Start",
    "Orc Start",
    "Human Guard Tower",
    "Orc Guard Tower",
    "Human Cannon Tower",
    "Orc Cannon Tower",
    "Circle Of Power",
    "Dark Portal",
    "Runestone",
    "Human Wall",
    "Orc Wall",
    // 0x69..0x6D stay empty.
};

} // namespace

// Indexes beyond the tables give null rather than reading past them.
PUD_EXPORT const RESTileset* RESgetTileset(std::int32_t era) {
    // Any era outside 0..3 gives null.
    return era >= 0 && era < 4 ? &kTilesets[era] : nullptr;
}

PUD_EXPORT const std::uint8_t* RESgetPalette(std::int32_t era) {
    return era >= 0 && era < 4 ? vornres::kPalettes[era] : nullptr;
}

PUD_EXPORT const std::uint8_t* const* RESgetGrp() {
    // The caller indexes up to kRESSpriteTableSize, and entries for types without a sheet are
    // null.
    return vornres::kSpriteSheets;
}

PUD_EXPORT const char* RESgetName(std::int32_t type) {
    // -1 is checked before masking and gives an empty string, not null.
    if (type == -1)
        return "";
    // Only the low byte selects the entry, so 0x166 gives the name of 0x66. Any entry past the
    // table gives null, and entries after the last initializer above are null by aggregate
    // initialization.
    const int entry = type & 0xFF;
    return entry < kRESNameTableSize ? kNames[entry] : nullptr;
}
