/*
 * Compresses a sprite sheet into one byte buffer. It starts with a 6-byte header holding the frame
 * count, frame width and frame height, each as 16 bits little-endian. Next comes an 8-byte entry
 * per frame, then each frame's data in turn. Each frame keeps only the box around its non-zero
 * pixels, and its entry records that box and where its data starts. The data opens with a 16-bit
 * offset per row, then the rows coded by packLine.
 */
#include "sprites.h"

namespace vornart {

namespace {

// The value is written little-endian, low byte first.
void put16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void packLine(std::vector<std::uint8_t>& out, const std::uint8_t* p, int width) {
    int x = 0;
    while (x < width) {
        int run = 1;
        // Each line uses three codes: 0x80|n skips n transparent pixels (n ≤ 127), 0x40|n repeats
        // the next byte n times (3 ≤ n ≤ 63), and a plain n copies the next n bytes (n ≤ 63).
        if (p[x] == 0) {
            while (x + run < width && p[x + run] == 0 && run < 0x7F)
                ++run;
            out.push_back(static_cast<std::uint8_t>(0x80 | run));
        } else {
            while (x + run < width && p[x + run] == p[x] && run < 0x3F)
                ++run;
            if (run >= 3) {
                out.push_back(static_cast<std::uint8_t>(0x40 | run));
                out.push_back(p[x]);
            } else {
                // Literal bytes up to the next transparent pixel or run of three.
                run = 0;
                // A literal stops just before three equal pixels so that they get a repeat code.
                // For example, 5 7 7 7 gives 1, 5 and then 0x43, 7.
                while (x + run < width && p[x + run] != 0 && run < 0x3F &&
                       !(x + run + 2 < width && p[x + run] == p[x + run + 1] &&
                         p[x + run] == p[x + run + 2]))
                    ++run;
                if (run == 0)
                    run = 1;
                out.push_back(static_cast<std::uint8_t>(run));
                out.insert(out.end(), p + x, p + x + run);
            }
        }
        x += run;
    }
}

} // namespace

std::vector<std::uint8_t> packSheet(const Sheet& sheet) {
    const std::size_t count = sheet.frames.size();
    std::vector<std::uint8_t> out(6 + 8 * count, 0);
    put16(out, 0, static_cast<unsigned>(count));
    put16(out, 2, static_cast<unsigned>(sheet.frameWidth));
    put16(out, 4, static_cast<unsigned>(sheet.frameHeight));
    for (std::size_t f = 0; f < count; ++f) {
        const Canvas& c = sheet.frames[f];
        // The frame keeps only the box around its opaque pixels.
        int x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (c.get(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        // A fully transparent frame gets x0 = y0 = 0 and x1 = y1 = −1, so its width and height are
        // 0 and no rows are written.
        if (x1 < 0)
            x0 = y0 = 0;
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        const std::size_t entry = 6 + 8 * f;
        const std::size_t start = out.size();
        out[entry] = static_cast<std::uint8_t>(x0);
        out[entry + 1] = static_cast<std::uint8_t>(y0);
        out[entry + 2] = static_cast<std::uint8_t>(w);
        out[entry + 3] = static_cast<std::uint8_t>(h);
        for (int i = 0; i < 4; ++i)
            out[entry + 4 + i] = static_cast<std::uint8_t>(start >> (8 * i));
        // This reserves the row-offset table first. Each row's offset, counted from start, is
        // filled in just before that row is packed.
        out.resize(start + 2 * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            put16(out, start + 2 * static_cast<std::size_t>(y),
                  static_cast<unsigned>(out.size() - start));
            std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
            for (int x = 0; x < w; ++x)
                row[static_cast<std::size_t>(x)] = c.get(x0 + x, y0 + y);
            packLine(out, row.data(), w);
        }
    }
    return out;
}

} // namespace vornart
