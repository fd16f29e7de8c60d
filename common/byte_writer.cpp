/*
 * Appends little-endian integers, raw bytes and section headers to one growing vector; u32 is
 * written as two u16 writes, low half first.
 */
#include "byte_writer.h"

namespace pud {

void ByteWriter::u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::bytes(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ByteWriter::sectionHeader(std::string_view name, std::uint32_t length) {
    // A name longer than four characters is cut to its first four, and "AB" is written as "AB  ".
    for (std::size_t i = 0; i < 4; ++i)
        u8(i < name.size() ? static_cast<std::uint8_t>(name[i]) : std::uint8_t{' '});
    u32(length);
}

} // namespace pud
