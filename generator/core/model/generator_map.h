#pragma once

#include "common/unit_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace forgemap {

inline constexpr int kMaxMapSize = 128;
inline constexpr std::size_t kMaxCells = kMaxMapSize * kMaxMapSize;
inline constexpr std::size_t kMaxUnits = 600;
inline constexpr int kPlayerSlotCount = 16;
// The last slot is the neutral player's, the owner the generator gives mines, oil patches
// and critters.
inline constexpr int kNeutralSlot = kPlayerSlotCount - 1;

// The tile numbers the generator uses to name terrain. Scoped like `Era`, so that a forest
// tile and the forest era never share a name.
struct Tile {
    enum : std::uint16_t { Water = 0x10, Dirt = 0x30, Grass = 0x50, Forest = 0x70, Rock = 0x80 };
};

// The high byte of the boundary tiles between the generator's terrains.
struct BoundaryFamily {
    enum : std::uint16_t {
        WaterDirt = 0x02,
        RockDirt = 0x04,
        DirtGrass = 0x05,
        ForestGrass = 0x07
    };
};

inline bool isSupportedMapSize(unsigned size) {
    return size == 32 || size == 64 || size == 96 || size == 128;
}

// A unit or upgrade block whose first 16-bit word is 1: "use the game's built-in data".
std::vector<std::uint8_t> defaultDataBlock(std::size_t length);

// The one scenario the generator holds, as an image of a scenario file in the order the
// generator writes it. Grids are sized for the largest map; an s x s map uses the first
// s * s cells of each, packed with a row length of s. Nothing here is allocated while a
// map is generated: the carried blocks change only when a file is read.
//
// A new map holds what the shipped template holds (an empty 128 x 128 map for two human
// players), so the generator still writes whole scenario files if the template is lost.
struct GeneratorMap {
    // Blocks carried unchanged from the template or the last scenario file read.
    // "TYPE": "WAR2 MAP", two zero bytes, 0x0A 0xFF and the map's four-byte id.
    std::vector<std::uint8_t> typeData = {'W', 'A', 'R',  '2',  ' ',  'M',  'A',  'P',
                                          0,   0,   0x0A, 0xFF, 0x46, 0x4D, 0x31, 0x00};
    std::vector<std::uint8_t> version = {0x11, 0x00}; // "VER "
    std::vector<std::uint8_t> udtaBlock = defaultDataBlock(5696);
    std::vector<std::uint8_t> ugrdBlock = defaultDataBlock(782);

    std::array<std::uint8_t, 32> descText{}; // NUL-terminated
    std::array<std::uint8_t, kPlayerSlotCount> owners = {5, 5, 3, 3, 3, 3, 3, 3,
                                                         3, 3, 3, 3, 3, 3, 3, 2};
    std::array<std::uint8_t, kPlayerSlotCount> races = {0, 1, 0, 0, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 2};
    std::array<std::uint16_t, kPlayerSlotCount> startGold = {2000, 2000, 2000, 2000,
                                                             2000, 2000, 2000, 2000};
    std::array<std::uint16_t, kPlayerSlotCount> startLumber = {1000, 1000, 1000, 1000,
                                                               1000, 1000, 1000, 1000};
    std::array<std::uint16_t, kPlayerSlotCount> startOil = {1000, 1000, 1000, 1000,
                                                            1000, 1000, 1000, 1000};
    std::array<std::uint8_t, kPlayerSlotCount> aiCodes{};

    std::array<std::uint16_t, kMaxCells> tiles{};
    std::array<std::uint16_t, kMaxCells> backupTiles{}; // cells saved before a paint step
    std::array<std::uint16_t, kMaxCells> movement{};
    std::array<std::uint8_t, kMaxCells> oilMap{};
    std::array<std::uint16_t, kMaxCells> regions{};

    std::array<pud::UnitRecord, kMaxUnits> units{};
    std::uint16_t unitCount = 0;
    std::uint16_t placementCount = 0; // working count of the placement passes
    std::uint32_t unitLength = 0;     // the "UNIT" section length
    std::uint32_t undoUnitLength = 0;
    std::uint16_t undoUnitCount = 0;
    std::uint16_t undoPlacementCount = 0;
    // Delete All Units only sets the counts to 0 and leaves the records in place for its
    // undo; Generate and every placement write over them, so each clears this first.
    bool undoAvailable = false;

    std::uint16_t mapSize = kMaxMapSize;
    bool readingTemplate = false;
    std::uint16_t edgeMargin = 0;

    std::size_t cellIndex(int x, int y) const {
        return static_cast<std::size_t>(y) * mapSize + static_cast<std::size_t>(x);
    }
    std::size_t cellCount() const { return static_cast<std::size_t>(mapSize) * mapSize; }

    // Appends a unit at `placementCount`; refused (false) when the table is full.
    bool appendUnit(std::uint16_t x, std::uint16_t y, std::uint8_t type, std::uint8_t owner,
                    std::uint16_t value);
    void setMapSize(std::uint16_t size);
    std::uint32_t tileLength() const { return 2u * static_cast<std::uint32_t>(cellCount()); }
    std::uint32_t oilMapLength() const { return static_cast<std::uint32_t>(cellCount()); }

    // Edit menu: "Delete All Units" and "Undo Delete All Units".
    // Undo brings back the units of the last Delete All Units; false when there is none
    // to bring back, which the window tells the user.
    void deleteAllUnits();
    bool undoDeleteAllUnits();
};

} // namespace forgemap
