#include "picture.h"
#include "common/export.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <vector>

using namespace vornwc2;

namespace {

constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 30;

// How much of each source pixel falls into each target pixel when `source` pixels are
// stretched over `target` ones, in whole units of 1/target of a source pixel: target pixel
// t covers [t * source, (t + 1) * source), source pixel s covers [s * target, (s + 1) *
// target), and the weights of one target pixel add up to `source`.
struct Weights {
    std::vector<std::int32_t> first; // first source pixel of each target pixel
    std::vector<std::int32_t> count; // how many source pixels it covers
    std::vector<std::size_t> offset; // where its weights start in `weight`
    std::vector<std::uint32_t> weight;
};

Weights areaWeights(std::int32_t source, std::int32_t target) {
    Weights w;
    const auto n = static_cast<std::size_t>(target);
    w.first.resize(n);
    w.count.resize(n);
    w.offset.resize(n);
    const std::int64_t s = source;
    for (std::int64_t t = 0; t < target; ++t) {
        const std::int64_t begin = t * s;
        const std::int64_t end = begin + s;
        const auto i = static_cast<std::size_t>(t);
        w.first[i] = static_cast<std::int32_t>(begin / target);
        w.offset[i] = w.weight.size();
        for (std::int64_t p = w.first[i]; p < source && p * target < end; ++p) {
            const std::int64_t covered =
                std::min(end, (p + 1) * target) - std::max(begin, p * target);
            w.weight.push_back(static_cast<std::uint32_t>(covered));
        }
        w.count[i] = static_cast<std::int32_t>(w.weight.size() - w.offset[i]);
    }
    return w;
}

__extension__ typedef unsigned __int128 Wide;

// One source row as blue, green, red bytes.
void colourRow(const MIBMP& picture, std::int32_t y, std::uint8_t* out) {
    const std::uint8_t* pixels = row(picture, y);
    for (std::int32_t x = 0; x < picture.width; ++x, out += 3) {
        const std::uint8_t* bgr =
            picture.bits == 32 ? pixels + 4 * x : picture.palette + 4 * pixels[x];
        out[0] = bgr[0];
        out[1] = bgr[1];
        out[2] = bgr[2];
    }
}

// The row's blue, green and red sums over each target column, weighted by `columns`.
void sumAcross(const std::uint8_t* bgr, const Weights& columns, std::uint32_t* out) {
    const std::size_t targets = columns.first.size();
    for (std::size_t t = 0; t < targets; ++t, out += 3) {
        const std::uint8_t* from = bgr + 3 * static_cast<std::size_t>(columns.first[t]);
        const std::uint32_t* weight = columns.weight.data() + columns.offset[t];
        std::uint32_t b = 0, g = 0, r = 0;
        for (std::int32_t k = 0; k < columns.count[t]; ++k, from += 3) {
            b += weight[k] * from[0];
            g += weight[k] * from[1];
            r += weight[k] * from[2];
        }
        out[0] = b;
        out[1] = g;
        out[2] = r;
    }
}

} // namespace

PUD_EXPORT hmibmp make_bitmap(std::int32_t width, std::int32_t height, std::int32_t bits) {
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
            // Most of a unit layer is transparent: skip it eight pixels at a time.
            std::int32_t i = 0;
            for (; i + 8 <= width; i += 8) {
                std::uint64_t eight;
                std::memcpy(&eight, from + i, sizeof eight);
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

// Area averaging in whole numbers: every target pixel is the mean of the source area it
// covers, which blends when shrinking and blends only at pixel edges when enlarging. Rows
// are summed across once each, then down into the target row.
PUD_EXPORT hmibmp size_bitmap(hmibmp picture, std::int32_t width, std::int32_t height) {
    if (!picture)
        return nullptr;
    hmibmp result = make_bitmap(width, height, 32);
    if (!result)
        return nullptr;
    const Weights columns = areaWeights(picture->width, width);
    const Weights rows = areaWeights(picture->height, height);
    const std::size_t across = 3 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> source(3 * static_cast<std::size_t>(picture->width));
    // The last two source rows summed across: a row on a target row's border serves two
    // target rows, and a row of an enlarged picture serves several in a row.
    std::vector<std::uint32_t> summed[2] = {std::vector<std::uint32_t>(across),
                                            std::vector<std::uint32_t>(across)};
    std::int32_t summedRow[2] = {-1, -1};
    std::vector<std::uint64_t> total(across);
    // Dividing by the whole weight, rounded. A sum is at most 256 times the divisor, so the
    // multiply by the reciprocal is exact while the divisor is below 2^27 (an 11585-pixel
    // square); larger sources divide.
    const std::uint64_t divisor =
        static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height);
    const Wide reciprocal = ((Wide{1} << 64) / divisor) + 1;
    const bool multiply = divisor < (std::uint64_t{1} << 27);
    auto average = [&](std::uint64_t sum) {
        const std::uint64_t rounded = sum + divisor / 2;
        return static_cast<std::uint8_t>(
            multiply ? static_cast<std::uint64_t>((rounded * reciprocal) >> 64)
                     : rounded / divisor);
    };
    for (std::int32_t ty = 0; ty < height; ++ty) {
        const auto t = static_cast<std::size_t>(ty);
        std::fill(total.begin(), total.end(), 0);
        for (std::int32_t k = 0; k < rows.count[t]; ++k) {
            const std::int32_t sy = rows.first[t] + k;
            int slot = summedRow[0] == sy ? 0 : summedRow[1] == sy ? 1 : -1;
            if (slot < 0) {
                slot = summedRow[0] < summedRow[1] ? 0 : 1;
                colourRow(*picture, sy, source.data());
                sumAcross(source.data(), columns, summed[slot].data());
                summedRow[slot] = sy;
            }
            const std::uint64_t weight = rows.weight[rows.offset[t] + static_cast<std::size_t>(k)];
            const std::uint32_t* line = summed[slot].data();
            for (std::size_t i = 0; i < across; ++i)
                total[i] += weight * line[i];
        }
        std::uint8_t* target = row(*result, ty);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, target += 4) {
            for (std::size_t c = 0; c < 3; ++c)
                target[c] = average(total[3 * x + c]);
            target[3] = 255;
        }
    }
    return result;
}
