#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace forgemap {

// `data` as a zlib stream (RFC 1950) of one deflate block (RFC 1951) with the fixed Huffman
// codes and matches found through a hash of three bytes. Map pictures are long runs and
// repeated rows, which this finds well; no library is needed for it.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

} // namespace forgemap
