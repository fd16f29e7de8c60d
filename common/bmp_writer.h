#pragma once

#include "indexed_picture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pud {

// An uncompressed 24-bit Windows bitmap file of `width` x `height` pixels. `pixels` holds
// the rows from top to bottom; the file stores them bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> encodeBmp24(int width, int height, std::span<const Rgb> pixels);

} // namespace pud
