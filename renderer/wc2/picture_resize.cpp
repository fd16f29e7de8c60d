#include "common/export.h"
#include "picture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Area averaging in whole numbers: every target pixel is the mean of the source area it
// covers, which blends when shrinking and blends only at pixel edges when enlarging.
//
// One pass down the source: each target row gathers, per source column and channel, the
// weighted sum of the source rows it covers; then it sums those across into its pixels.
// Sums are exact, so the order of adding leaves every pixel as the plain mean rounded.
// The rows lying wholly inside a target row (all of them but the two at its edges when
// shrinking) share one weight and are added unweighted in 16 bits; their sum is weighted
// once at the end.

using namespace vornwc2;

namespace {

// How much of each source pixel falls into each target pixel when `source` pixels are
// stretched over `target` ones, in whole units of 1/target of a source pixel: target pixel
// t covers [t * source, (t + 1) * source), source pixel s covers [s * target, (s + 1) *
// target), and the weights of one target pixel add up to `source`. A source pixel wholly
// inside one target pixel has the weight `target`.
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

// Unweighted rows added in 16 bits before they must be weighted: 257 x 255 < 65536.
constexpr int kPlainRows = 257;

// Source rows as blue, green, red, pad bytes: a 32-bit picture's own rows, an 8-bit one's
// looked up in its palette. The last two looked-up rows are kept, since a row on a target
// row's border serves two target rows, and a row of an enlarged picture several in a row.
class ColourRows {
public:
    explicit ColourRows(const MIBMP& picture) : picture_(picture) {
        std::memcpy(colours_, picture.palette, sizeof colours_);
        if (picture.bits != 32)
            for (auto& slot : slots_)
                slot.resize(static_cast<std::size_t>(picture.width));
    }

    const std::uint8_t* operator()(std::int32_t y) {
        if (picture_.bits == 32)
            return row(picture_, y);
        int slot = loaded_[0] == y ? 0 : loaded_[1] == y ? 1 : -1;
        if (slot < 0) {
            slot = loaded_[0] < loaded_[1] ? 0 : 1;
            lookUp(row(picture_, y), slots_[slot].data(), slots_[slot].size());
            loaded_[slot] = y;
        }
        return reinterpret_cast<const std::uint8_t*>(slots_[slot].data());
    }

private:
    void lookUp(const std::uint8_t* __restrict indices, std::uint32_t* __restrict out,
                std::size_t n) const {
        for (std::size_t x = 0; x < n; ++x)
            out[x] = colours_[indices[x]];
    }

    const MIBMP& picture_;
    std::uint32_t colours_[256];
    std::vector<std::uint32_t> slots_[2];
    std::int32_t loaded_[2] = {-1, -1};
};

// The vector loops, built for the machine's widest vectors where the system can pick them
// at load time: 32-bit multiplies take one instruction with AVX2 and four without. Other
// systems and processors get the one plain build.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define RESIZE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RESIZE_LOOP
#endif

RESIZE_LOOP void setWeighted(std::uint32_t* __restrict to, const std::uint8_t* __restrict from,
                             std::uint32_t weight, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] = weight * from[i];
}

RESIZE_LOOP void addWeighted(std::uint32_t* __restrict to, const std::uint8_t* __restrict from,
                             std::uint32_t weight, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] += weight * from[i];
}

RESIZE_LOOP void setWeighted(std::uint32_t* __restrict to, const std::uint16_t* __restrict from,
                             std::uint32_t weight, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] = weight * from[i];
}

RESIZE_LOOP void addWeighted(std::uint32_t* __restrict to, const std::uint16_t* __restrict from,
                             std::uint32_t weight, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] += weight * from[i];
}

RESIZE_LOOP void setPlain(std::uint16_t* __restrict to, const std::uint8_t* __restrict from,
                          std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] = from[i];
}

RESIZE_LOOP void addPlain(std::uint16_t* __restrict to, const std::uint8_t* __restrict from,
                          std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        to[i] = static_cast<std::uint16_t>(to[i] + from[i]);
}

// The sums of one target row per source column and channel. `plain` holds the rows of
// weight `whole` unweighted, `weighted` everything else; `finish` brings them together.
// The plain rows of an 8-bit picture are added straight from their palette indices, all
// four channels of a pixel in one 64-bit add of four 16-bit lanes.
class ColumnSums {
public:
    ColumnSums(const MIBMP& picture, std::uint32_t whole)
        : picture_(picture), colours_(picture), whole_(whole),
          plain_(4 * static_cast<std::size_t>(picture.width)), weighted_(plain_.size()) {
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 4; ++c)
                wide_[i] |= std::uint64_t{picture.palette[4 * i + c]} << (16 * c);
    }

    void start() {
        plainRows_ = 0;
        weightedFresh_ = true;
    }

    void add(std::int32_t y, std::uint32_t weight) {
        if (weight != whole_)
            addWeighted(colours_(y), weight);
        else if (picture_.bits == 32)
            addPlain(row(picture_, y));
        else
            addPlainIndices(row(picture_, y));
        if (plainRows_ == kPlainRows)
            weighPlain();
    }

    // The weighted sums of every row added since `start`.
    const std::uint32_t* finish() {
        if (plainRows_ > 0)
            weighPlain();
        return weighted_.data();
    }

private:
    void addWeighted(const std::uint8_t* bytes, std::uint32_t weight) {
        if (weightedFresh_)
            setWeighted(weighted_.data(), bytes, weight, weighted_.size());
        else
            ::addWeighted(weighted_.data(), bytes, weight, weighted_.size());
        weightedFresh_ = false;
    }

    void addPlain(const std::uint8_t* bytes) {
        if (plainRows_++ == 0)
            setPlain(plain_.data(), bytes, plain_.size());
        else
            ::addPlain(plain_.data(), bytes, plain_.size());
    }

    void addPlainIndices(const std::uint8_t* __restrict indices) {
        static_assert(std::endian::native == std::endian::little);
        const auto n = static_cast<std::size_t>(picture_.width);
        std::uint8_t* __restrict to = reinterpret_cast<std::uint8_t*>(plain_.data());
        if (plainRows_++ == 0) {
            for (std::size_t x = 0; x < n; ++x, to += 8)
                std::memcpy(to, &wide_[indices[x]], 8);
            return;
        }
#pragma GCC unroll 4
        for (std::size_t x = 0; x < n; ++x, to += 8) {
            std::uint64_t sum;
            std::memcpy(&sum, to, 8);
            sum += wide_[indices[x]];
            std::memcpy(to, &sum, 8);
        }
    }

    void weighPlain() {
        if (weightedFresh_)
            setWeighted(weighted_.data(), plain_.data(), whole_, plain_.size());
        else
            ::addWeighted(weighted_.data(), plain_.data(), whole_, plain_.size());
        weightedFresh_ = false;
        plainRows_ = 0;
    }

    const MIBMP& picture_;
    ColourRows colours_;
    std::uint64_t wide_[256] = {};
    std::uint32_t whole_;
    std::vector<std::uint16_t> plain_;
    std::vector<std::uint32_t> weighted_;
    int plainRows_ = 0;
    bool weightedFresh_ = true;
};

// One target row from its column sums: the columns wholly inside a target pixel are added
// unweighted, the two at its edges weighted, each pixel's four channels as one vector of
// `Sum`, which holds a pixel's whole sum.
template <typename Sum, typename Average>
void sumAcross(const std::uint32_t* column, const Weights& columns, std::uint8_t* target,
               const Average& average) {
    typedef Sum Lanes __attribute__((vector_size(4 * sizeof(Sum))));
    const auto whole = static_cast<std::uint32_t>(columns.first.size());
    for (std::size_t tx = 0; tx < columns.first.size(); ++tx, target += 4) {
        const std::uint32_t* from = column + 4 * static_cast<std::size_t>(columns.first[tx]);
        const std::uint32_t* weight = columns.weight.data() + columns.offset[tx];
        Lanes inner = {}, edges = {};
        for (std::int32_t k = 0; k < columns.count[tx]; ++k, from += 4) {
            const Lanes sums = {from[0], from[1], from[2], from[3]};
            if (weight[k] == whole)
                inner += sums;
            else
                edges += static_cast<Sum>(weight[k]) * sums;
        }
        const Lanes total = edges + static_cast<Sum>(whole) * inner;
        for (int c = 0; c < 3; ++c)
            target[c] = average(std::uint64_t{total[c]});
        target[3] = 255;
    }
}

} // namespace

// A column sum is at most 255 times the source height, so sources of 2^24 rows or more are
// refused.
PUD_EXPORT hmibmp size_bitmap(hmibmp picture, std::int32_t width, std::int32_t height) {
    if (!picture || picture->height >= (1 << 24))
        return nullptr;
    hmibmp result = make_bitmap(width, height, 32);
    if (!result)
        return nullptr;
    const Weights columns = areaWeights(picture->width, width);
    const Weights rows = areaWeights(picture->height, height);
    ColumnSums sums(*picture, static_cast<std::uint32_t>(height));
    // Dividing by the whole weight, rounded. A sum is at most 256 times the divisor, so the
    // multiply by the reciprocal is exact while the divisor is below 2^27 (an 11585-pixel
    // square); larger sources divide.
    const std::uint64_t divisor =
        static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height);
    const Wide reciprocal = ((Wide{1} << 64) / divisor) + 1;
    const bool multiply = divisor < (std::uint64_t{1} << 27);
    // A pixel's sum is at most 255 times the divisor: below 2^32 up to a 4096-pixel square.
    const bool narrow = divisor <= UINT32_MAX / 255;
    auto average = [&](std::uint64_t sum) {
        const std::uint64_t rounded = sum + divisor / 2;
        return static_cast<std::uint8_t>(
            multiply ? static_cast<std::uint64_t>((rounded * reciprocal) >> 64)
                     : rounded / divisor);
    };
    for (std::int32_t ty = 0; ty < height; ++ty) {
        const auto t = static_cast<std::size_t>(ty);
        sums.start();
        for (std::int32_t k = 0; k < rows.count[t]; ++k)
            sums.add(rows.first[t] + k, rows.weight[rows.offset[t] + k]);
        const std::uint32_t* column = sums.finish();
        if (narrow)
            sumAcross<std::uint32_t>(column, columns, row(*result, ty), average);
        else
            sumAcross<std::uint64_t>(column, columns, row(*result, ty), average);
    }
    return result;
}
