#pragma once

#include "indexed_picture.h"

#include <cstdint>
#include <vector>

namespace pud {

// The whole GIF87a file of `picture`: a 256-entry global colour table, one image without
// a local table, LZW data with a minimum code size of 8. Width and height are at most
// 65535 and `pixels` holds width * height entries.
std::vector<std::uint8_t> encodeGif87a(const IndexedPicture& picture);

} // namespace pud
