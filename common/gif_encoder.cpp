#include "gif_encoder.h"

#include "byte_writer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace pud {

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFreeCode = kClearCode + 2;
constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = 1 << kMaxCodeBits;
constexpr int kHashSize = 5003; // prime, and well above the 3838 strings a table can hold
constexpr std::size_t kSubBlockSize = 254;

// Packs codes least-significant bit first and cuts the bytes into data sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(ByteWriter& out) : out_(out) {}

    void write(int code, int width) {
        bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += width;
        while (bitCount_ >= 8) {
            pushByte(static_cast<std::uint8_t>(bits_));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    void finish() {
        if (bitCount_ > 0)
            pushByte(static_cast<std::uint8_t>(bits_));
        if (blockSize_ > 0)
            flushBlock();
    }

private:
    void pushByte(std::uint8_t byte) {
        block_[blockSize_++] = byte;
        if (blockSize_ == kSubBlockSize)
            flushBlock();
    }

    void flushBlock() {
        out_.u8(static_cast<std::uint8_t>(blockSize_));
        out_.bytes(std::span(block_.data(), blockSize_));
        blockSize_ = 0;
    }

    ByteWriter& out_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::array<std::uint8_t, kSubBlockSize> block_{};
    std::size_t blockSize_ = 0;
};

// The compressor's strings, each a known prefix code followed by one pixel, in an
// open-addressing hash table.
class StringTable {
public:
    StringTable() { clear(); }

    void clear() { keys_.fill(kEmpty); }

    // The code of prefix + pixel; when absent, the free slot is kept for add().
    std::optional<int> find(int prefix, std::uint8_t pixel) {
        key_ = (pixel << kMaxCodeBits) + prefix;
        slot_ = (pixel << 4) ^ prefix;
        const int step = slot_ == 0 ? 1 : kHashSize - slot_;
        while (keys_[slot_] != kEmpty) {
            if (keys_[slot_] == key_)
                return codes_[slot_];
            slot_ -= step;
            if (slot_ < 0)
                slot_ += kHashSize;
        }
        return std::nullopt;
    }

    // Gives the string of the last unsuccessful find() the code `code`.
    void add(int code) {
        keys_[slot_] = key_;
        codes_[slot_] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr std::int32_t kEmpty = -1;
    std::array<std::int32_t, kHashSize> keys_;
    std::array<std::uint16_t, kHashSize> codes_{};
    std::int32_t key_ = 0;
    int slot_ = 0;
};

void compress(const std::vector<std::uint8_t>& pixels, CodeWriter& codes) {
    StringTable table;
    int width = kMinCodeSize + 1;
    int nextCode = kFirstFreeCode;

    // Widening right after a write keeps step with a decoder, which adds each string one
    // code later than we do.
    auto put = [&](int code) {
        codes.write(code, width);
        const int largest = width == kMaxCodeBits ? kCodeLimit : (1 << width) - 1;
        if (nextCode > largest)
            ++width;
    };

    put(kClearCode);
    if (!pixels.empty()) {
        int prefix = pixels[0];
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const std::uint8_t pixel = pixels[i];
            if (std::optional<int> code = table.find(prefix, pixel)) {
                prefix = *code;
                continue;
            }
            put(prefix);
            if (nextCode < kCodeLimit) {
                table.add(nextCode++);
            } else {
                put(kClearCode);
                table.clear();
                nextCode = kFirstFreeCode;
                width = kMinCodeSize + 1;
            }
            prefix = pixel;
        }
        put(prefix);
    }
    put(kEndCode);
    codes.finish();
}

} // namespace

std::vector<std::uint8_t> encodeGif87a(const IndexedPicture& picture) {
    const auto width = static_cast<std::uint16_t>(picture.width);
    const auto height = static_cast<std::uint16_t>(picture.height);

    ByteWriter out;
    for (char c : {'G', 'I', 'F', '8', '7', 'a'})
        out.u8(static_cast<std::uint8_t>(c));
    out.u16(width);
    out.u16(height);
    out.u8(0xE7); // global table of 256 entries, 8-bit colour resolution
    out.u8(0);    // background colour
    out.u8(0);    // no aspect ratio
    for (const Rgb& colour : picture.colours) {
        out.u8(colour.r);
        out.u8(colour.g);
        out.u8(colour.b);
    }

    out.u8(',');
    out.u16(0);
    out.u16(0);
    out.u16(width);
    out.u16(height);
    out.u8(0); // no local table, not interlaced
    out.u8(kMinCodeSize);

    CodeWriter codes(out);
    compress(picture.pixels, codes);

    out.u8(0);
    out.u8(';');
    return out.take();
}

} // namespace pud
