/*
 * Compresses a byte buffer into a zlib stream holding one deflate block coded with the fixed
 * Huffman tables. A greedy LZ77 search walks the input once: head maps a hash of the next three
 * bytes to the newest position with that hash, and previous links each position to the older one
 * that shared the hash, so each position tries up to 64 earlier candidates inside the 32 KB
 * window. Matches go out as length and distance codes, other bytes as literals, all through
 * BitWriter into the output vector; the Adler-32 trailer follows the final flush.
 */
#include "generator/core/picture/deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace forgemap {

namespace {

// Both the farthest a match may reach back (32767) and the size of the ring in previous, which is
// indexed by position modulo this.
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxChain = 64; // candidates tried per position
// head gets 2^15 slots, matching the top 15 bits hashAt keeps.
constexpr int kHashBits = 15;

// Length codes 257..285: the shortest length of each and its extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
// Code 265 (index 8) starts at 11 with one extra bit, so it covers lengths 11 and 12; the last
// entry is 258 alone, with no extra bits.
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance codes 0..29.
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// Distance code 4 starts at 5 with one extra bit, covering 5 and 6; code 29 covers 24577 to 32768
// with 13 extra bits.
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first; Huffman codes are sent from their top bit down.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Sends the low `count` bits of value lowest first, the order deflate wants for header fields
    // and extra bits.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1u);
    }
    // Sends the low `count` bits highest first, the order deflate packs Huffman codes in.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1u);
    }
    // Pushes a part-filled byte with its unused high bits zero.
    void flush() {
        if (used_ > 0)
            out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void bit(std::uint32_t b) {
        // Each new bit takes the next higher position of current_, starting at bit 0.
        current_ |= static_cast<std::uint8_t>(b << used_);
        if (++used_ == 8)
            flush();
    }

    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of `symbol` 0..287.
void literalCode(BitWriter& out, int symbol) {
    // Fixed code ranges: 0..143 in 8 bits from 0x30, 144..255 in 9 bits from 0x190, 256..279 in 7
    // bits from 0, 280..287 in 8 bits from 0xC0; literal 65 goes out as 0x71 in 8 bits.
    if (symbol < 144)
        out.code(0x30 + symbol, 8);
    else if (symbol < 256)
        out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.code(symbol - 256, 7);
    else
        out.code(0xC0 + symbol - 280, 8);
}

// Both searches step down from the last entry to the largest base not above the value. Length 20
// picks base 19 (symbol 269) with extra value 1 in 2 bits; distance 100 picks base 97 (code 13)
// with extra value 3 in 5 bits.
void match(BitWriter& out, int length, int distance) {
    int l = static_cast<int>(kLengthBase.size()) - 1;
    while (kLengthBase[l] > length)
        --l;
    literalCode(out, 257 + l);
    out.bits(length - kLengthBase[l], kLengthExtra[l]);
    int d = static_cast<int>(kDistanceBase.size()) - 1;
    while (kDistanceBase[d] > distance)
        --d;
    // Fixed-block distance codes are plain 5-bit numbers, sent top bit first like Huffman codes.
    out.code(d, 5);
    out.bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// a sums the bytes plus one, b sums the running a, both modulo 65521; empty data gives 1.
std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::size_t hashAt(std::span<const std::uint8_t> data, std::size_t at) {
    // Callers only hash positions with at least three bytes left, so at + 2 stays inside the data.
    const std::uint32_t key = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    // The multiplicative hash keeps the top kHashBits bits, so the result is below 32768.
    return (key * 2654435761u) >> (32 - kHashBits);
}

} // namespace

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out = {0x78, 0x01}; // deflate, 32 KB window, no dictionary
    BitWriter bits(out);
    bits.bits(1, 1); // the last block
    bits.bits(1, 2); // fixed Huffman codes

    // -1 marks an empty slot or the end of a chain.
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> previous(kWindow, -1);
    const std::size_t size = data.size();
    // Positions with fewer than three bytes left are never hashed, so they never become
    // candidates.
    auto insert = [&](std::size_t at) {
        if (at + kMinMatch > size)
            return;
        const std::size_t h = hashAt(data, at);
        previous[at % kWindow] = head[h];
        head[h] = static_cast<int>(at);
    };

    std::size_t at = 0;
    while (at < size) {
        int bestLength = 0;
        int bestDistance = 0;
        if (at + kMinMatch <= size) {
            // A match may run neither past the data nor past 258 bytes.
            const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, size - at));
            int candidate = head[hashAt(data, at)];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const int distance = static_cast<int>(at) - candidate;
                // The chain only goes to older positions, so once a candidate is too far back
                // every later one is too.
                if (distance > kWindow - 1)
                    break;
                int length = 0;
                while (length < limit && data[candidate + length] == data[at + length])
                    ++length;
                // Only a strictly longer match replaces the best, so among equal lengths the
                // nearest wins.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit)
                        break;
                }
                const int next = previous[candidate % kWindow];
                if (next >= candidate)
                    break; // the slot was taken by a newer position
                candidate = next;
            }
        }
        // Greedy: the longest match is taken at once, and every position it covers is hashed so
        // later searches can reach it.
        if (bestLength >= kMinMatch) {
            match(bits, bestLength, bestDistance);
            for (int i = 0; i < bestLength; ++i)
                insert(at + i);
            at += bestLength;
        } else {
            literalCode(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    literalCode(bits, 256); // end of block
    // The trailer must start byte-aligned, so the last partial byte is padded here.
    bits.flush();
    const std::uint32_t check = adler32(data);
    // The Adler-32 goes out most significant byte first, unlike the deflate bits.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}

} // namespace forgemap
