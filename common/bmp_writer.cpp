#include "bmp_writer.h"

#include "byte_writer.h"

namespace pud {

std::vector<std::uint8_t> encodeBmp24(int width, int height, std::span<const Rgb> pixels) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t padding = rowSize - static_cast<std::uint32_t>(width) * 3;
    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(54 + static_cast<std::uint32_t>(height) * rowSize);
    out.u32(0);
    out.u32(54);
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(0);
    out.u32(4800);
    out.u32(4800);
    out.u32(0);
    out.u32(0);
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
