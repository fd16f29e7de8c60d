/*
 * Every read first compares the request with remaining() and advances pos_ only when it fits. A
 * failed read therefore returns nothing and leaves the position where it was.
 */
#include "byte_reader.h"

namespace pud {

std::optional<std::uint8_t> ByteReader::u8() {
    if (remaining() < 1)
        return std::nullopt;
    return data_[pos_++];
}

std::optional<std::uint16_t> ByteReader::u16() {
    if (remaining() < 2)
        return std::nullopt;
    std::uint16_t value = le16(data_.data() + pos_);
    pos_ += 2;
    return value;
}

std::optional<std::uint32_t> ByteReader::u32() {
    if (remaining() < 4)
        return std::nullopt;
    std::uint32_t value = le32(data_.data() + pos_);
    pos_ += 4;
    return value;
}

// The span is a view into the reader's data, not a copy, and stays valid only as long as that data
// does. A count of 0 always succeeds.
std::optional<std::span<const std::uint8_t>> ByteReader::bytes(std::size_t count) {
    if (remaining() < count)
        return std::nullopt;
    auto view = data_.subspan(pos_, count);
    pos_ += count;
    return view;
}

// Past the end this returns false without moving.
bool ByteReader::skip(std::size_t count) {
    if (remaining() < count)
        return false;
    pos_ += count;
    return true;
}

} // namespace pud
