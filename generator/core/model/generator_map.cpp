/*
 * Builds default data blocks and keeps the unit table of the one scenario the generator holds.
 * appendUnit fills records at placementCount and keeps unitCount and the section length in step
 * with it. deleteAllUnits zeroes only the counts and saves them, so undoDeleteAllUnits can bring
 * the untouched records back once.
 */
#include "generator/core/model/generator_map.h"

namespace forgemap {

std::vector<std::uint8_t> defaultDataBlock(std::size_t length) {
    std::vector<std::uint8_t> block(length, 0);
    // Byte 0 set to 1 and byte 1 left 0 make the first 16-bit word read 1.
    block[0] = 1;
    return block;
}

bool GeneratorMap::appendUnit(std::uint16_t x, std::uint16_t y, std::uint8_t type,
                              std::uint8_t owner, std::uint16_t value) {
    // With 600 records stored, the record is refused and no count changes.
    if (placementCount >= kMaxUnits)
        return false;
    units[placementCount] = pud::UnitRecord{x, y, type, owner, value};
    ++placementCount;
    unitCount = placementCount;
    // Each record takes 8 bytes of the section, so three units give a length of 24.
    unitLength = 8u * placementCount;
    return true;
}

void GeneratorMap::setMapSize(std::uint16_t size) {
    mapSize = size;
}

void GeneratorMap::deleteAllUnits() {
    // Returning on an empty table keeps an earlier undo snapshot from being overwritten with
    // zeros.
    if (unitLength == 0)
        return;
    undoUnitLength = unitLength;
    undoUnitCount = unitCount;
    undoPlacementCount = placementCount;
    undoAvailable = true;
    unitLength = 0;
    unitCount = 0;
    placementCount = 0;
}

bool GeneratorMap::undoDeleteAllUnits() {
    if (!undoAvailable)
        return false;
    unitLength = undoUnitLength;
    unitCount = undoUnitCount;
    placementCount = undoPlacementCount;
    // One undo per delete; a second call returns false until the next delete.
    undoAvailable = false;
    return true;
}

} // namespace forgemap
