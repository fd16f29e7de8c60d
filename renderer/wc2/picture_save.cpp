#include "common/export.h"
#include "common/file_io.h"
#include "picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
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

// Compresses the picture through libjpeg-turbo's own blue-green-red-pad input, which it
// converts to YCbCr with its vector code: 32-bit rows go in as they are, 8-bit ones are
// looked up a band at a time.
bool writeJpeg(std::FILE* file, const MIBMP& picture, int quality) {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    const bool indexed = picture.bits == 8;
    std::vector<std::uint32_t> band(indexed ? kBandRows * static_cast<std::size_t>(picture.width)
                                            : 0);
    std::uint32_t colours[256];
    std::memcpy(colours, picture.palette, sizeof colours);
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
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPROW rows[kBandRows];
    while (info.next_scanline < info.image_height) {
        const auto first = static_cast<std::int32_t>(info.next_scanline);
        const int count = std::min<int>(kBandRows, picture.height - first);
        for (int i = 0; i < count; ++i) {
            if (!indexed) {
                rows[i] = row(picture, first + i);
                continue;
            }
            const std::uint8_t* source = row(picture, first + i);
            std::uint32_t* target = band.data() + static_cast<std::size_t>(i) * picture.width;
            for (std::int32_t x = 0; x < picture.width; ++x)
                target[x] = colours[source[x]];
            rows[i] = reinterpret_cast<JSAMPROW>(target);
        }
        jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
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
