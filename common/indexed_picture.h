#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pud {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

// A picture of one byte per pixel, each an index into a 256-entry colour table.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // rows from top to bottom, each from left to right
    std::array<Rgb, 256> colours{};

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
    }
};

} // namespace pud
