/*
 * Encodes whole frames of palette indexes into a sheet. build writes a header of frame count,
 * width and height, then reserves an 8-byte entry per frame. It then appends each frame as a table
 * of line offsets followed by the lines that encodeLine packs. Every frame shares the sheet's
 * width and height.
 */
#pragma once

// Builds sprite sheets in the resource library's layout from whole-box pixel grids, with
// every packet kind: skips for runs of 0, repeats for runs of one colour, literals.

#include <cstdint>
#include <vector>

namespace sheet_builder {

using Frame = std::vector<std::uint8_t>; // box width x box height, row by row

// Writes the low 16 bits, low byte first, so anything above 0xFFFF is dropped.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline std::vector<std::uint8_t> encodeLine(const std::uint8_t* pixels, int width) {
    std::vector<std::uint8_t> line;
    for (int x = 0; x < width;) {
        // A run counts the pixels equal to the one at x. A run of 0 becomes one skip byte of at
        // most 0x7F, so a gap of 200 zeros takes 0xFF (127) and then 0xC9 (73).
        int run = 1;
        while (x + run < width && pixels[x + run] == pixels[x])
            ++run;
        if (pixels[x] == 0) {
            run = run > 0x7F ? 0x7F : run;
            line.push_back(static_cast<std::uint8_t>(0x80 | run));
        } else if (run >= 3) {
            run = run > 0x3F ? 0x3F : run;
            line.push_back(static_cast<std::uint8_t>(0x40 | run));
            line.push_back(pixels[x]);
        } else {
            // Runs of one or two equal non-zero pixels go out as a literal: a count byte, then the
            // pixels. So 5, 5, 7 gives 02 05 05 01 07.
            line.push_back(static_cast<std::uint8_t>(run));
            line.insert(line.end(), pixels + x, pixels + x + run);
        }
        x += run;
    }
    return line;
}

inline std::vector<std::uint8_t> build(int width, int height, const std::vector<Frame>& frames) {
    std::vector<std::uint8_t> sheet;
    put16(sheet, static_cast<std::uint32_t>(frames.size()));
    put16(sheet, static_cast<std::uint32_t>(width));
    put16(sheet, static_cast<std::uint32_t>(height));
    const std::size_t entries = sheet.size();
    sheet.resize(entries + 8 * frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::size_t offset = sheet.size();
        // The entry is filled before this frame's bytes are inserted, because inserting can move
        // the sheet's storage and leave the pointer behind. Width and height take only one byte
        // each here.
        std::uint8_t* entry = &sheet[entries + 8 * f];
        entry[0] = 0, entry[1] = 0;
        entry[2] = static_cast<std::uint8_t>(width), entry[3] = static_cast<std::uint8_t>(height);
        for (int i = 0; i < 4; ++i)
            entry[4 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        std::vector<std::uint8_t> lines;
        std::vector<std::uint8_t> table;
        for (int y = 0; y < height; ++y) {
            // Table values count from the frame's start, past the table's own 2 * height bytes.
            // With height 2 and a first line of 3 bytes, the table holds 4 and 7.
            put16(table, static_cast<std::uint32_t>(2 * height + lines.size()));
            const std::vector<std::uint8_t> line = encodeLine(&frames[f][y * width], width);
            lines.insert(lines.end(), line.begin(), line.end());
        }
        sheet.insert(sheet.end(), table.begin(), table.end());
        sheet.insert(sheet.end(), lines.begin(), lines.end());
    }
    return sheet;
}

} // namespace sheet_builder
