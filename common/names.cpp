/*
 * Turns the numeric codes of a map's units, AI scripts, eras, controllers, races and player slots
 * into names to show. Each kind has a constant table whose position is the code, and the shared
 * `lookup` template returns the entry for a code inside the table and an empty view for any code
 * past its end. The views point into these static tables, so a caller may keep them for as long as
 * the program runs. AI codes alone go on past their table: a run of codes after it is named by a
 * number built from the code, so that function returns an owned string.
 */
#include "names.h"

#include <array>

namespace pud {

namespace {

// Indexed by unit type id, from 0 up to kUnitTypeCount - 1. Units come before buildings, and the
// position alone ties a name to its id, so an entry added or removed in the middle shifts the name
// of every id after it.
constexpr std::array<std::string_view, kUnitTypeCount> kUnitTypeNames = {"Footman",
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
                                                                         "Ogre-Mage",
                                                                         "Dwarves",
                                                                         "Goblin Sapper",
                                                                         "Attack Peasant",
                                                                         "Attack Peon",
                                                                         "Ranger",
                                                                         "Berserker",
                                                                         "Alleria",
                                                                         "Teron Gorefiend",
                                                                         "Kurdan and Sky'ree",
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
                                                                         "Juggernaught",
                                                                         "~22-??",
                                                                         "Deathwing",
                                                                         "~24-??",
                                                                         "~25-??",
                                                                         "Gnomish Submarine",
                                                                         "Giant Turtle",
                                                                         "Gnomish Flying Machine",
                                                                         "Goblin Zepplin",
                                                                         "Gryphon Rider",
                                                                         "Dragon",
                                                                         "Turalyon",
                                                                         "Eye of Kilrogg",
                                                                         "Danath",
                                                                         "Khorgath Bladefist",
                                                                         "~30-??",
                                                                         "Cho'gall",
                                                                         "Lothar",
                                                                         "Gul'dan",
                                                                         "Uther Lightbringer",
                                                                         "Zuljin",
                                                                         "~36-??",
                                                                         "Skeleton",
                                                                         "Daemon",
                                                                         "Critter",
                                                                         "Farm",
                                                                         "Pig Farm",
                                                                         "Human Barracks",
                                                                         "Orc Barracks",
                                                                         "Church",
                                                                         "Altar of Storms",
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
                                                                         "Temple of the Damned",
                                                                         "Human Blacksmith",
                                                                         "Orc Blacksmith",
                                                                         "Human Refinery",
                                                                         "Orc Refinery",
                                                                         "Human Oil Platform",
                                                                         "Orc Oil Platform",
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
                                                                         "Circle of Power",
                                                                         "Dark Portal",
                                                                         "Runestone",
                                                                         "Human Wall",
                                                                         "Orc Wall"};

// Codes 0 to 31, one entry each, in code order. Human and orc entries mostly alternate, but a few
// other kinds sit in between, so the name of a code cannot be worked out from its parity.
constexpr std::array<std::string_view, 32> kAiCodeNames = {"Land Attack",
                                                           "Passive",
                                                           "Orc 3",
                                                           "Human 4",
                                                           "Orc 4",
                                                           "Human 5",
                                                           "Orc 5",
                                                           "Human 6",
                                                           "Orc 6",
                                                           "Human 7",
                                                           "Orc 7",
                                                           "Human 8",
                                                           "Orc 8",
                                                           "Human 9",
                                                           "Orc 9",
                                                           "Human 10",
                                                           "Orc 10",
                                                           "Human 11",
                                                           "Orc 11",
                                                           "Human 12",
                                                           "Orc 12",
                                                           "Human 13",
                                                           "Orc 13",
                                                           "Human 14 (Orange)",
                                                           "Orc 14 (Blue)",
                                                           "Sea Attack",
                                                           "Air Attack",
                                                           "Human 14 (Red)",
                                                           "Human 14 (White)",
                                                           "Human 14 (Black)",
                                                           "Orc 14 (Green)",
                                                           "Orc 14 (White)"};

// The highest AI code named by aiCodeName. Codes from 32 up to this one are numbered from 1 rather
// than looked up in a table.
constexpr unsigned kLastExpansionCode = 82;

// Era codes 0 to 3, by position.
constexpr std::array<std::string_view, 4> kEraNames = {"Forest", "Winter", "Wasteland", "Swamp"};

// Controller codes 0 to 7, by position. Codes 0 and 1 have entries in the table as well, so the
// table's size, and not the first named entry, sets where the lookup stops.
constexpr std::array<std::string_view, 8> kControllerNames = {"",
                                                              "",
                                                              "neutral",
                                                              "nobody",
                                                              "computer",
                                                              "human player",
                                                              "rescuable, passive",
                                                              "rescuable, active"};

// Codes 0 to 2; the last is the code for neither race.
constexpr std::array<std::string_view, 3> kRaceNames = {"Human", "Orc", "neutral"};

// Slot indices 0 to 7 with the names counted from 1, so slot 0 reads "1 (Red)" and slot 7 reads "8
// (Yellow)".
constexpr std::array<std::string_view, 8> kPlayerSlotNames = {
    "1 (Red)",    "2 (Blue)",  "3 (Green)", "4 (Violet)",
    "5 (Orange)", "6 (Black)", "7 (White)", "8 (Yellow)"};

// One bounds check serves every table. N comes from the array type, so each table's own size sets
// its limit without a separate constant.
template <std::size_t N>
std::string_view lookup(const std::array<std::string_view, N>& table, unsigned code) {
    // The code is unsigned, so a negative int given by a caller becomes a very large value and
    // falls on the empty side rather than reading before the table. For example, -1 becomes the
    // largest unsigned value.
    return code < N ? table[code] : std::string_view{};
}

} // namespace

// An id at or past kUnitTypeCount gives an empty view.
std::string_view unitTypeName(unsigned id) {
    return lookup(kUnitTypeNames, id);
}

// Unlike the other lookups, this returns a std::string, because names past the table are built at
// run time.
std::string aiCodeName(unsigned code) {
    // Codes 0 to 31 copy the table entry into the string.
    if (code < kAiCodeNames.size())
        return std::string(kAiCodeNames[code]);
    // Subtracting 31 makes the first code after the table read as 1. For example, code 32 gives
    // "Expansion 1", and code 82 (kLastExpansionCode) gives "Expansion 51".
    if (code <= kLastExpansionCode)
        return "Expansion " + std::to_string(code - 31);
    // Every code above kLastExpansionCode has no name.
    return {};
}

// Codes 0 to 3; any other code gives an empty view.
std::string_view eraName(unsigned code) {
    return lookup(kEraNames, code);
}
// Codes 0 to 7 index the table; a code of 8 or more gives an empty view.
std::string_view controllerName(unsigned code) {
    return lookup(kControllerNames, code);
}
// Codes 0 to 2; any other code gives an empty view.
std::string_view raceName(unsigned code) {
    return lookup(kRaceNames, code);
}
// Takes the zero-based slot index and returns the one-based name.
std::string_view playerSlotName(unsigned slot) {
    return lookup(kPlayerSlotNames, slot);
}

} // namespace pud
