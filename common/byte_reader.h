#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pud {

// Little-endian reads over a byte span. Every read is checked against the end:
// a read that would pass it returns nothing and leaves the position unchanged.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    std::optional<std::uint8_t> u8();
    std::optional<std::uint16_t> u16();
    std::optional<std::uint32_t> u32();
    std::optional<std::span<const std::uint8_t>> bytes(std::size_t count);
    bool skip(std::size_t count);

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Value of a little-endian 16-bit number at `at`; the caller has checked the bounds.
inline std::uint16_t le16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t le32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace pud
