#pragma once

#include "common/unit_record.h"
#include "generator/core/message_dialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace forgemap {

inline constexpr int kMaxMapSize = 128;
inline constexpr std::size_t kMaxCells = kMaxMapSize * kMaxMapSize;
inline constexpr std::size_t kMaxUnits = 600;
inline constexpr int kPlayerSlotCount = 16;

// The tile numbers the generator uses to name terrain.
enum TerrainCode : std::uint16_t {
    Water = 0x10,
    Dirt = 0x30,
    Grass = 0x50,
    ForestTile = 0x70,
    Rock = 0x80,
};

inline bool isSupportedMapSize(unsigned size) {
    return size == 32 || size == 64 || size == 96 || size == 128;
}

// The one scenario the generator holds, as an image of a scenario file in the order the
// generator writes it. Grids are sized for the largest map; an s x s map uses the first
// s * s cells of each, packed with a row length of s. Nothing here is allocated while a
// map is generated: the carried blocks change only when a file is read.
struct GeneratorMap {
    // Blocks carried unchanged from the template or the last scenario file read.
    std::vector<std::uint8_t> typeData;  // whole "TYPE" data; bytes 0..7 are "WAR2 MAP"
    std::vector<std::uint8_t> version;   // "VER " data
    std::vector<std::uint8_t> udtaBlock; // "UDTA" data
    std::vector<std::uint8_t> ugrdBlock; // "UGRD" data

    std::array<std::uint8_t, 32> descText{}; // NUL-terminated
    std::array<std::uint8_t, kPlayerSlotCount> owners{};
    std::array<std::uint8_t, kPlayerSlotCount> races{};
    std::array<std::uint16_t, kPlayerSlotCount> startGold{};
    std::array<std::uint16_t, kPlayerSlotCount> startLumber{};
    std::array<std::uint16_t, kPlayerSlotCount> startOil{};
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
    void setSizeLengths(std::uint16_t size);
    std::uint32_t tileLength() const { return 2u * static_cast<std::uint32_t>(cellCount()); }
    std::uint32_t oilMapLength() const { return static_cast<std::uint32_t>(cellCount()); }

    // Edit menu: "Delete All Units" and "Undo Delete All Units".
    void deleteAllUnits();
    void undoDeleteAllUnits(MessageDialog& messages);
};

} // namespace forgemap
