#include "bmp_writer.h"

#include "byte_writer.h"

namespace pud {

std::vector<std::uint8_t> encodeBmp24(int width, int height, std::span<const Rgb> pixels) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t padding = rowSize - static_cast<std::uint32_t>(width) * 3;
    ByteWriter out;
    constexpr std::uint32_t kHeaderBytes = 14 + 40; // file header, then the info header
    out.u8('B');
    out.u8('M');
    out.u32(kHeaderBytes + static_cast<std::uint32_t>(height) * rowSize); // file size
    out.u32(0);                                                           // reserved
    out.u32(kHeaderBytes);                                                // pixel data offset
    out.u32(40);                                                          // info header size
    out.u32(static_cast<std::uint32_t>(width));                           // width
    out.u32(static_cast<std::uint32_t>(height)); // height, positive: rows bottom first
    out.u16(1);                                  // planes
    out.u16(24);                                 // bits per pixel
    out.u32(0);                                  // no compression
    out.u32(0);                                  // image size, may be 0 uncompressed
    out.u32(4800);                               // horizontal pixels per metre
    out.u32(4800);                               // vertical pixels per metre
    out.u32(0);                                  // palette colours
    out.u32(0);                                  // important colours
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& pixel = pixels[static_cast<std::size_t>(y) * width + x];
            out.u8(pixel.b);
            out.u8(pixel.g);
            out.u8(pixel.r);
        }
        for (std::uint32_t i = 0; i < padding; ++i)
            out.u8(0);
    }
    return out.take();
}

} // namespace pud
