/*
 * Rows are packed without padding: each row is width times one byte, or four bytes when bits is
 * 32.
 */
#pragma once

#include "vornwc2.h"

#include <cstddef>

namespace vornwc2 {

inline std::size_t bytesPerPixel(const MIBMP& picture) {
    return picture.bits == 32 ? 4 : 1;
}

inline std::size_t rowBytes(const MIBMP& picture) {
    return static_cast<std::size_t>(picture.width) * bytesPerPixel(picture);
}

inline std::uint8_t* row(const MIBMP& picture, std::int32_t y) {
    return picture.pixels + static_cast<std::size_t>(y) * rowBytes(picture);
}

} // namespace vornwc2
