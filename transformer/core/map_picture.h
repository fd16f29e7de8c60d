#pragma once

#include "common/file_io.h"

#include "common/indexed_picture.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rotamap {

// One pixel per map cell, rows from top to bottom.
struct MapPicture {
    int width = 0;
    int height = 0;
    std::vector<pud::Rgb> pixels;

    pud::Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const pud::Rgb& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// Larger maps are not maps of the game; their pictures are cut at this side.
inline constexpr int kMaxPictureSide = 1024;

pud::Rgb TileColour(std::uint8_t low, std::uint8_t high, int era);
pud::Rgb OwnerColour(std::uint8_t owner);

// Writes the picture as a 24-bit bitmap file; the result says why it could not.
pud::FileResult WriteBitmapFile(const std::filesystem::path& path, const MapPicture& picture);
// The scenario's path with its extension replaced by (or, without one, extended by) ".bmp".
std::filesystem::path bitmapPathFor(const std::filesystem::path& scenario);

} // namespace rotamap
