#include "common/export.h"
#include "common/file_io.h"
#include "picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

using namespace vornwc2;

namespace {

// Why the last save failed, for save_error.
thread_local std::string lastSaveError;

// Streams the picture through `body` with the suite's one writer: a temporary file beside
// the target (links followed), renamed over it only when complete; read-only files and
// anything but a regular file are refused, a replaced file keeps its mode. The file is
// streamed rather than built in memory: a full-scale picture is large.
bool writeAtomically(const char* path, const std::function<bool(std::FILE*)>& body) {
    const pud::FileResult result = pud::writeFileAtomically(path, body);
    lastSaveError = result.error;
    return static_cast<bool>(result);
}

void put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

// 8-bit pictures keep their palette, 32-bit ones are stored with 32 bits per pixel; rows
// bottom first.
bool writeBmp(std::FILE* file, const MIBMP& picture) {
    const bool indexed = picture.bits == 8;
    const std::uint32_t stride =
        (static_cast<std::uint32_t>(picture.width) * (indexed ? 1 : 4) + 3) & ~3u;
    const std::uint32_t offset = 54 + (indexed ? 1024 : 0);
    std::uint8_t header[54] = {'B', 'M'};
    put32(header + 2, offset + stride * static_cast<std::uint32_t>(picture.height));
    put32(header + 10, offset);
    put32(header + 14, 40);
    put32(header + 18, static_cast<std::uint32_t>(picture.width));
    put32(header + 22, static_cast<std::uint32_t>(picture.height));
    put16(header + 26, 1);
    put16(header + 28, indexed ? 8 : 32);
    put32(header + 34, stride * static_cast<std::uint32_t>(picture.height));
    put32(header + 38, 2835);
    put32(header + 42, 2835);
    put32(header + 46, indexed ? 256 : 0);
    if (std::fwrite(header, sizeof header, 1, file) != 1)
        return false;
    if (indexed) {
        std::uint8_t palette[1024];
        std::memcpy(palette, picture.palette, sizeof palette);
        for (int i = 0; i < 256; ++i)
            palette[4 * i + 3] = 0;
        if (std::fwrite(palette, sizeof palette, 1, file) != 1)
            return false;
    }
    std::vector<std::uint8_t> line(stride);
    for (std::int32_t y = picture.height - 1; y >= 0; --y) {
        const std::uint8_t* pixels = row(picture, y);
        std::memcpy(line.data(), pixels, rowBytes(picture));
        if (std::fwrite(line.data(), line.size(), 1, file) != 1)
            return false;
    }
    return true;
}

} // namespace

PUD_EXPORT std::int32_t save_bitmap(const char* path, hmibmp picture) {
    if (!path || !picture)
        return 0;
    return writeAtomically(path, [picture](std::FILE* file) { return writeBmp(file, *picture); });
}

// Quality is held to 1..100. 8-bit pictures go through their palette.
namespace {

// libjpeg reports errors through a callback that must not return: jump back to the caller.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

// Rows handed to the compressor at once: a whole band of 16 rows is what it works on with
// the chroma halved both ways.
constexpr int kBandRows = 16;

// An 8-bit picture goes in as the compressor's own luma and halved chroma planes, made
// here from the palette: the compressor would otherwise take the colours a pixel at a time,
// convert every pixel and halve the chroma itself. The planes are the ones it makes, to the
// bit: its integer colour conversion on each palette colour, its averaging of each 2 x 2
// block with the bias 1, 2, 1, 2 across a row, and its padding by the last column and row.
class PalettePlanes {
public:
    // A chroma row is as many blocks wide as 16 pixels go into the width, a luma row
    // twice that width covers its blocks.
    explicit PalettePlanes(const MIBMP& picture)
        : picture_(picture),
          chromaWidth_((static_cast<std::size_t>(picture.width) + 15) / 16 * DCTSIZE),
          luma_(kBandRows * 2 * chromaWidth_), cb_(kBandRows / 2 * chromaWidth_), cr_(cb_.size()) {
        // jccolor.c's fixed-point colour conversion.
        constexpr std::int64_t kHalf = 1 << 15, kOffset = std::int64_t{128} << 16;
        auto fix = [](double x) { return static_cast<std::int64_t>(x * 65536 + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const std::int64_t b = picture.palette[4 * i], g = picture.palette[4 * i + 1],
                               r = picture.palette[4 * i + 2];
            const std::int64_t y = (fix(0.299) * r + fix(0.587) * g + fix(0.114) * b + kHalf) >> 16;
            const std::int64_t cb =
                (-fix(0.16874) * r - fix(0.33126) * g + fix(0.5) * b + kOffset + kHalf - 1) >> 16;
            const std::int64_t cr =
                (fix(0.5) * r - fix(0.41869) * g - fix(0.08131) * b + kOffset + kHalf - 1) >> 16;
            ycc_[i] = static_cast<std::uint64_t>(y) | static_cast<std::uint64_t>(cb) << 16 |
                      static_cast<std::uint64_t>(cr) << 32;
        }
    }

    // The planes of the band starting at row `first`, which lies inside the picture.
    JSAMPIMAGE band(std::int32_t first) {
        const std::int32_t last = picture_.height - 1;
        for (int g = 0; g < kBandRows / 2; ++g) {
            const std::int32_t y = first + 2 * g;
            JSAMPROW& top = lumaRows_[2 * g];
            JSAMPROW& bottom = lumaRows_[2 * g + 1];
            if (y > last) { // below the picture: its last rows again
                top = bottom = lumaRows_[2 * g - 1];
                cbRows_[g] = cbRows_[g - 1];
                crRows_[g] = crRows_[g - 1];
                continue;
            }
            top = luma_.data() + 2 * g * rowLength();
            bottom = y < last ? top + rowLength() : top;
            cbRows_[g] = cb_.data() + g * chromaWidth_;
            crRows_[g] = cr_.data() + g * chromaWidth_;
            convert(row(picture_, y), row(picture_, std::min(y + 1, last)), top, top + rowLength(),
                    cbRows_[g], crRows_[g]);
        }
        return planes_;
    }

private:
    std::size_t rowLength() const { return 2 * chromaWidth_; }

    // Two rows of indices into two luma rows and one row of each chroma plane.
    void convert(const std::uint8_t* __restrict top, const std::uint8_t* __restrict bottom,
                 std::uint8_t* __restrict lumaTop, std::uint8_t* __restrict lumaBottom,
                 std::uint8_t* __restrict cb, std::uint8_t* __restrict cr) const {
        const auto width = static_cast<std::size_t>(picture_.width);
        // The rounding bias of each chroma lane, 1 in even columns and 2 in odd ones.
        constexpr std::uint64_t kBias[2] = {(std::uint64_t{1} << 32) | (1 << 16),
                                            (std::uint64_t{2} << 32) | (2 << 16)};
        auto block = [&](std::size_t j, std::size_t left, std::size_t right) {
            const std::uint64_t a = ycc_[top[left]], b = ycc_[top[right]], c = ycc_[bottom[left]],
                                d = ycc_[bottom[right]];
            lumaTop[2 * j] = static_cast<std::uint8_t>(a);
            lumaTop[2 * j + 1] = static_cast<std::uint8_t>(b);
            lumaBottom[2 * j] = static_cast<std::uint8_t>(c);
            lumaBottom[2 * j + 1] = static_cast<std::uint8_t>(d);
            const std::uint64_t sum = a + b + c + d + kBias[j & 1];
            cb[j] = static_cast<std::uint8_t>(sum >> 18);
            cr[j] = static_cast<std::uint8_t>(sum >> 34);
        };
        std::size_t j = 0;
        for (; 2 * j + 3 < width; j += 2) {
            block(j, 2 * j, 2 * j + 1);
            block(j + 1, 2 * j + 2, 2 * j + 3);
        }
        for (; j < chromaWidth_; ++j) // past the right edge: the last column again
            block(j, std::min(2 * j, width - 1), std::min(2 * j + 1, width - 1));
    }

    const MIBMP& picture_;
    std::size_t chromaWidth_;
    std::uint64_t ycc_[256];
    std::vector<std::uint8_t> luma_, cb_, cr_;
    JSAMPROW lumaRows_[kBandRows], cbRows_[kBandRows / 2], crRows_[kBandRows / 2];
    JSAMPARRAY planes_[3] = {lumaRows_, cbRows_, crRows_};
};

// Compresses with libjpeg-turbo's vector code throughout: 32-bit rows go in as they are,
// as blue-green-red-pad, and 8-bit pictures as planes (above). The DCT is the exact integer
// one.
bool writeJpeg(std::FILE* file, const MIBMP& picture, int quality) {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    const bool indexed = picture.bits == 8;
    std::unique_ptr<PalettePlanes> planes;
    if (indexed)
        planes = std::make_unique<PalettePlanes>(picture);
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    info.dct_method = JDCT_ISLOW;
    info.raw_data_in = indexed;
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (indexed) {
        while (info.next_scanline < info.image_height)
            jpeg_write_raw_data(&info, planes->band(static_cast<std::int32_t>(info.next_scanline)),
                                kBandRows);
    } else {
        JSAMPROW rows[kBandRows];
        while (info.next_scanline < info.image_height) {
            const auto first = static_cast<std::int32_t>(info.next_scanline);
            const int count = std::min<int>(kBandRows, picture.height - first);
            for (int i = 0; i < count; ++i)
                rows[i] = row(picture, first + i);
            jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
        }
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::ferror(file) == 0;
}

} // namespace

PUD_EXPORT const char* save_error() {
    return lastSaveError.c_str();
}

PUD_EXPORT std::int32_t save_jpeg(const char* path, hmibmp picture, std::int32_t quality) {
    if (!path || !picture || picture->width <= 0 || picture->height <= 0)
        return 0;
    const int clamped = std::clamp(quality, 1, 100);
    return writeAtomically(path,
                           [&](std::FILE* file) { return writeJpeg(file, *picture, clamped); });
}
