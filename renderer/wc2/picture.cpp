/*
 * Creates, clears and copies pictures stored as rows of 8-bit palette indices or 32-bit pixels,
 * each with a 256-entry, four-byte palette. make_bitmap maps the pixel memory and sets the fourth
 * byte of every palette entry to 255. The other functions locate rows through the helpers in
 * picture.h. A copy between pictures of different depths does nothing.
 */
#include "picture.h"
#include "common/export.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

using namespace vornwc2;

namespace {

constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 30;

} // namespace

PUD_EXPORT hmibmp make_bitmap(std::int32_t width, std::int32_t height, std::int32_t bits) {
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 32))
        return nullptr;
    // The product is taken in size_t so that a request such as 40000 x 40000 x 4 = 6.4e9 bytes
    // does not overflow int32 and is refused by the cap instead.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (bits / 8);
    if (bytes > kMaxPictureBytes)
        return nullptr;
    // Fresh zero pages from the system, in huge pages where it offers them: a full-scale
    // picture is tens of megabytes, and faulting it in 4 KB at a time costs more than
    // drawing it.
    void* memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    ::madvise(memory, bytes, MADV_HUGEPAGE);
    auto* pixels = static_cast<std::uint8_t*>(memory);
    // The pixels come zeroed from the anonymous mapping, and the empty braces start the palette at
    // zero.
    auto* picture = new MIBMP{width, height, bits, pixels, {}};
    // Only the fourth byte of each entry is set; the three colour bytes stay 0.
    for (int i = 0; i < 256; ++i)
        picture->palette[4 * i + 3] = 255;
    return picture;
}

PUD_EXPORT void zero_bitmap(hmibmp picture) {
    if (picture)
        std::memset(picture->pixels, 0,
                    rowBytes(*picture) * static_cast<std::size_t>(picture->height));
}

PUD_EXPORT void set_palette(hmibmp picture, const std::uint8_t* palette) {
    if (picture && palette)
        std::memcpy(picture->palette, palette, sizeof picture->palette);
}

// Clipped to both pictures; a source pixel whose bytes are all 0 is transparent.
PUD_EXPORT void copy_image(hmibmp source, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, hmibmp destination, std::int32_t dx,
                           std::int32_t dy, std::int32_t /*flags*/) {
    if (!source || !destination || source->bits != destination->bits)
        return;
    // A negative origin trims the area and moves the other origin by the same amount: x = -3,
    // width 10, dx 5 becomes x 0, width 7, dx 8.
    if (x < 0) {
        width += x, dx -= x, x = 0;
    }
    if (y < 0) {
        height += y, dy -= y, y = 0;
    }
    if (dx < 0) {
        width += dx, x -= dx, dx = 0;
    }
    if (dy < 0) {
        height += dy, y -= dy, dy = 0;
    }
    // Any width or height left at zero or below makes the row loops run no times.
    width = std::min({width, source->width - x, destination->width - dx});
    height = std::min({height, source->height - y, destination->height - dy});
    const std::size_t pixel = bytesPerPixel(*source);
    if (pixel == 1) {
        for (std::int32_t j = 0; j < height; ++j) {
            const std::uint8_t* from = row(*source, y + j) + x;
            std::uint8_t* to = row(*destination, dy + j) + dx;
            // Most of a unit layer is transparent: skip it eight pixels at a time.
            std::int32_t i = 0;
            for (; i + 8 <= width; i += 8) {
                std::uint64_t eight;
                std::memcpy(&eight, from + i, sizeof eight);
                // Eight zero index bytes, read as one word, are eight transparent pixels.
                if (eight == 0)
                    continue;
                for (std::int32_t k = i; k < i + 8; ++k)
                    if (from[k])
                        to[k] = from[k];
            }
            for (; i < width; ++i)
                if (from[i])
                    to[i] = from[i];
        }
        return;
    }
    // A 32-bit pixel is skipped only when all four of its bytes are zero, so black with a fourth
    // byte of 255 is still copied.
    for (std::int32_t j = 0; j < height; ++j) {
        const std::uint8_t* from = row(*source, y + j) + x * pixel;
        std::uint8_t* to = row(*destination, dy + j) + dx * pixel;
        for (std::int32_t i = 0; i < width; ++i, from += pixel, to += pixel)
            if (std::any_of(from, from + pixel, [](std::uint8_t b) { return b != 0; }))
                std::memcpy(to, from, pixel);
    }
}

// Copies the area the two pictures share; the palette goes along.
PUD_EXPORT void copy_full_image(hmibmp destination, hmibmp source, std::int32_t /*flags*/) {
    if (!source || !destination || source->bits != destination->bits)
        return;
    const std::size_t bytes = std::min(rowBytes(*source), rowBytes(*destination));
    const std::int32_t height = std::min(source->height, destination->height);
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(row(*destination, y), row(*source, y), bytes);
    std::memcpy(destination->palette, source->palette, sizeof destination->palette);
}
