/*
 * Converts one 8-byte "UNIT" record to and from its fields, using the same little-endian layout in
 * both directions.
 */
#include "unit_record.h"

namespace pud {

std::optional<UnitRecord> readUnitRecord(ByteReader& reader) {
    auto bytes = reader.bytes(kUnitRecordSize);
    // Fewer than 8 bytes left gives no record.
    if (!bytes)
        return std::nullopt;
    const std::uint8_t* p = bytes->data();
    // Layout: x at offset 0, y at 2, type at 4, owner at 5, value at 6; the 16-bit fields are
    // little-endian.
    return UnitRecord{le16(p), le16(p + 2), p[4], p[5], le16(p + 6)};
}

void writeUnitRecord(ByteWriter& writer, const UnitRecord& unit) {
    writer.u16(unit.x);
    writer.u16(unit.y);
    writer.u8(unit.type);
    writer.u8(unit.owner);
    writer.u16(unit.value);
}

} // namespace pud
