#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pud {

// Little-endian writes appended to a growing byte buffer.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void bytes(std::span<const std::uint8_t> data);
    // A section header: the 4-byte name (padded with spaces) and the 32-bit data length.
    void sectionHeader(std::string_view name, std::uint32_t length);

    void reserve(std::size_t capacity) { bytes_.reserve(capacity); }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace pud
