/*
 * Builds a PNG file for an indexed picture and writes the map picture as one. encodePng writes the
 * signature, then the IHDR, PLTE, IDAT and IEND chunks through chunk, which frames each with its
 * length and a CRC-32 that crc32 computes over type and data. The pixel rows, enlarged by
 * repeating each pixel and each row, are compressed by zlibCompress. writePngPicture builds the
 * map picture, encodes it, writes it atomically and reports a failure the way the GIF export does.
 */
#include "generator/core/picture/png_picture.h"

#include "generator/core/picture/deflate.h"
#include "generator/core/picture/map_picture.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace forgemap {

namespace {

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    // The byte table of the reflected CRC-32 with polynomial 0xEDB88320, built once on the first
    // call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones and inverting at the end is what PNG's CRC requires.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores every integer most significant byte first.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers type and data but not the length field, so it starts after it.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(std::span(out).subspan(start)));
}

} // namespace

std::vector<std::uint8_t> encodePng(const pud::IndexedPicture& picture, int scale) {
    // Out-of-range scales are clamped rather than refused: 0 becomes 1 and 9 becomes 4.
    scale = std::clamp(scale, kMinPngScale, kMaxPngScale);
    // A 64 x 64 picture at scale 3 becomes 192 x 192.
    const std::uint32_t width = static_cast<std::uint32_t>(picture.width * scale);
    const std::uint32_t height = static_cast<std::uint32_t>(picture.height * scale);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit palette, deflate, no interlace
    chunk(out, "IHDR", header);

    std::vector<std::uint8_t> palette;
    // PLTE gets three bytes for each entry of the picture's colour table.
    for (const pud::Rgb& colour : picture.colours)
        palette.insert(palette.end(), {colour.r, colour.g, colour.b});
    chunk(out, "PLTE", palette);

    // Each row: filter type 0, then its pixels, each repeated `scale` times.
    std::vector<std::uint8_t> rows;
    // Each output row is one filter byte plus width pixel bytes.
    rows.reserve(static_cast<std::size_t>(height) * (width + 1));
    std::vector<std::uint8_t> row;
    for (int y = 0; y < picture.height; ++y) {
        row.assign(1, 0);
        for (int x = 0; x < picture.width; ++x)
            row.insert(row.end(), static_cast<std::size_t>(scale), picture.at(x, y));
        // Appending the finished row scale times repeats it vertically.
        for (int copy = 0; copy < scale; ++copy)
            rows.insert(rows.end(), row.begin(), row.end());
    }
    // All rows go into a single IDAT chunk.
    chunk(out, "IDAT", zlibCompress(rows));
    // IEND carries no data; its CRC covers only the type.
    chunk(out, "IEND", {});
    return out;
}

pud::FileResult writePngPicture(const std::filesystem::path& path, const GeneratorMap& map,
                                const GeneratorSettings& settings, int scale,
                                pud::MessageDialog& messages) {
    const std::vector<std::uint8_t> file =
        encodePng(buildMapPicture(map, settings.terrainTypeIndex), scale);
    pud::FileResult result = pud::writeFileAtomically(path, file);
    if (!result) {
        // An open failure gets its own message; every other failure reads as a write error.
        const bool opened = result.failure != pud::FileResult::Failure::Open;
        messages.showFileFailure(opened ? "Write Error in PNG file" : "Can't open PNG for writing",
                                 {}, pud::MessageIcon::Exclamation, result);
    }
    return result;
}

} // namespace forgemap
