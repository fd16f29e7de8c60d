#pragma once

#include "byte_reader.h"
#include "byte_writer.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pud {

// One 8-byte record of the "UNIT" section.
struct UnitRecord {
    std::uint16_t x = 0; // column of the upper-left cell
    std::uint16_t y = 0; // row of the upper-left cell
    std::uint8_t type = 0;
    std::uint8_t owner = 0; // player slot 0..7, 15 neutral
    std::uint16_t value = 0;

    bool operator==(const UnitRecord&) const = default;
};

inline constexpr std::size_t kUnitRecordSize = 8;
inline constexpr std::uint8_t kNeutralOwner = 15;

// Unit types every program treats apart: the resources and the start markers.
inline constexpr std::uint8_t kGoldMineType = 0x5C;
inline constexpr std::uint8_t kOilPatchType = 0x5D;
inline constexpr std::uint8_t kHumanStartType = 0x5E;
inline constexpr std::uint8_t kOrcStartType = 0x5F;

std::optional<UnitRecord> readUnitRecord(ByteReader& reader);
void writeUnitRecord(ByteWriter& writer, const UnitRecord& unit);

} // namespace pud
