#include "picture.h"
#include "export.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <vector>

using namespace vornwc2;

namespace {

constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 30;

struct Span {
    std::int32_t first;
    std::vector<float> weights; // of source pixels first, first + 1, ...
};

// How much of each source pixel falls into each target pixel when `source` pixels are
// stretched over `target` ones; the weights of one target pixel add up to 1.
std::vector<Span> areaWeights(std::int32_t source, std::int32_t target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (std::int32_t t = 0; t < target; ++t) {
        const double begin = t * scale;
        const double end = begin + scale;
        Span& span = spans[static_cast<std::size_t>(t)];
        span.first = static_cast<std::int32_t>(begin);
        for (std::int32_t s = span.first; s < source && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.weights.push_back(static_cast<float>(covered / scale));
        }
    }
    return spans;
}

// One source row as blue, green, red floats.
void colourRow(const MIBMP& picture, std::int32_t y, std::vector<float>& out) {
    const std::uint8_t* pixels = row(picture, y);
    for (std::int32_t x = 0; x < picture.width; ++x) {
        const std::uint8_t* bgr =
            picture.bits == 32 ? pixels + 4 * x : picture.palette + 4 * pixels[x];
        for (int c = 0; c < 3; ++c)
            out[3 * static_cast<std::size_t>(x) + c] = bgr[c];
    }
}

} // namespace

VORN_EXPORT hmibmp make_bitmap(std::int32_t width, std::int32_t height, std::int32_t bits) {
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 32))
        return nullptr;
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
    auto* picture = new MIBMP{width, height, bits, pixels, {}};
    for (int i = 0; i < 256; ++i)
        picture->palette[4 * i + 3] = 255;
    return picture;
}

VORN_EXPORT void zero_bitmap(hmibmp picture) {
    if (picture)
        std::memset(picture->pixels, 0,
                    rowBytes(*picture) * static_cast<std::size_t>(picture->height));
}

VORN_EXPORT void set_palette(hmibmp picture, const std::uint8_t* palette) {
    if (picture && palette)
        std::memcpy(picture->palette, palette, sizeof picture->palette);
}

// Clipped to both pictures; a source pixel whose bytes are all 0 is transparent.
VORN_EXPORT void copy_image(hmibmp source, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, hmibmp destination, std::int32_t dx,
                            std::int32_t dy, std::int32_t /*flags*/) {
    if (!source || !destination || source->bits != destination->bits)
        return;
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
    width = std::min({width, source->width - x, destination->width - dx});
    height = std::min({height, source->height - y, destination->height - dy});
    const std::size_t pixel = bytesPerPixel(*source);
    if (pixel == 1) {
        for (std::int32_t j = 0; j < height; ++j) {
            const std::uint8_t* from = row(*source, y + j) + x;
            std::uint8_t* to = row(*destination, dy + j) + dx;
            for (std::int32_t i = 0; i < width; ++i)
                if (from[i])
                    to[i] = from[i];
        }
        return;
    }
    for (std::int32_t j = 0; j < height; ++j) {
        const std::uint8_t* from = row(*source, y + j) + x * pixel;
        std::uint8_t* to = row(*destination, dy + j) + dx * pixel;
        for (std::int32_t i = 0; i < width; ++i, from += pixel, to += pixel)
            if (std::any_of(from, from + pixel, [](std::uint8_t b) { return b != 0; }))
                std::memcpy(to, from, pixel);
    }
}

// Copies the area the two pictures share; the palette goes along.
VORN_EXPORT void copy_full_image(hmibmp destination, hmibmp source, std::int32_t /*flags*/) {
    if (!source || !destination || source->bits != destination->bits)
        return;
    const std::size_t bytes = std::min(rowBytes(*source), rowBytes(*destination));
    const std::int32_t height = std::min(source->height, destination->height);
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(row(*destination, y), row(*source, y), bytes);
    std::memcpy(destination->palette, source->palette, sizeof destination->palette);
}

// Area averaging: every target pixel is the mean of the source area it covers, which
// blends when shrinking and blends only at pixel edges when enlarging.
VORN_EXPORT hmibmp size_bitmap(hmibmp picture, std::int32_t width, std::int32_t height) {
    if (!picture)
        return nullptr;
    hmibmp result = make_bitmap(width, height, 32);
    if (!result)
        return nullptr;
    const std::vector<Span> columns = areaWeights(picture->width, width);
    const std::vector<Span> rows = areaWeights(picture->height, height);
    std::vector<float> source(3 * static_cast<std::size_t>(picture->width));
    std::vector<float> sum(3 * static_cast<std::size_t>(width));
    for (std::int32_t ty = 0; ty < height; ++ty) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& down = rows[static_cast<std::size_t>(ty)];
        for (std::size_t k = 0; k < down.weights.size(); ++k) {
            colourRow(*picture, down.first + static_cast<std::int32_t>(k), source);
            for (std::int32_t tx = 0; tx < width; ++tx) {
                const Span& span = columns[static_cast<std::size_t>(tx)];
                float bgr[3] = {};
                for (std::size_t i = 0; i < span.weights.size(); ++i)
                    for (int c = 0; c < 3; ++c)
                        bgr[c] += span.weights[i] * source[3 * (span.first + i) + c];
                for (int c = 0; c < 3; ++c)
                    sum[3 * static_cast<std::size_t>(tx) + c] += down.weights[k] * bgr[c];
            }
        }
        std::uint8_t* target = row(*result, ty);
        for (std::int32_t tx = 0; tx < width; ++tx) {
            for (int c = 0; c < 3; ++c)
                target[4 * tx + c] = static_cast<std::uint8_t>(
                    std::clamp(sum[3 * static_cast<std::size_t>(tx) + c] + 0.5f, 0.0f, 255.0f));
            target[4 * tx + 3] = 255;
        }
    }
    return result;
}
