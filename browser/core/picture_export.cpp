/*
 * Produces the exported picture file of a map. exportPicture draws the map in its era's colours
 * and maps every pixel to the nearest entry of the picture palette. It encodes the indexes as PNG
 * when the path ends in ".png", or as GIF87a otherwise, and hands the bytes to
 * writeFileAtomically. exportSide turns a save-dialog choice or a requested size into the square's
 * side.
 */
#include "picture_export.h"

#include "browser/core/draw_picture.h"
#include "common/command_line.h"
#include "common/file_io.h"
#include "common/gif_encoder.h"

#include <png.h>

#include <algorithm>

namespace mapvista {

namespace {

// Indexed by ExportResolution in its declared order. ScreenSize lies past the end and is handled
// before any indexing.
constexpr int kFixedSides[] = {128, 256, 512, 768, 1024};

// Squared RGB distance: only the order matters, so no root is taken. The largest value, 3 * 255 *
// 255 = 195075, fits in an int.
int distance(Argb a, Argb b) {
    int dr = redOf(a) - redOf(b);
    int dg = greenOf(a) - greenOf(b);
    int db = blueOf(a) - blueOf(b);
    return dr * dr + dg * dg + db * db;
}

bool isPng(const std::filesystem::path& path) {
    return pud::hasExtension(path, ".png");
}

// libpng's write callback appends each chunk of output to the vector given as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector, so there is nothing to flush.
void noFlush(png_structp) {}

} // namespace

int exportSide(ExportResolution resolution, int paneWidth, int paneHeight) {
    if (resolution == ExportResolution::ScreenSize)
        return std::min(paneWidth, paneHeight) & ~1;
    return kFixedSides[static_cast<int>(resolution)];
}

int exportSide(int requestedSide) {
    if (std::find(std::begin(kFixedSides), std::end(kFixedSides), requestedSide) !=
        std::end(kFixedSides))
        return requestedSide;
    // Any other size is treated as a square pane of that size and made even, so 301 becomes 300.
    return exportSide(ExportResolution::ScreenSize, requestedSide, requestedSide);
}

RgbPicture composePicture(const CPudInfo& info, DisplayMode mode, int side) {
    const ColourScheme scheme = eraColours(info.era);
    RgbPicture composed(side, side, argb(0, 0, 0));
    DrawPicture(composed, info, scheme, mode, side, 0, 0);
    return composed;
}

pud::IndexedPicture toIndexedPicture(const RgbPicture& picture,
                                     const std::array<Argb, kPaletteSize>& palette) {
    pud::IndexedPicture indexed;
    indexed.width = picture.width;
    indexed.height = picture.height;
    indexed.pixels.resize(picture.pixels.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        indexed.colours[i] = {static_cast<std::uint8_t>(redOf(palette[i])),
                              static_cast<std::uint8_t>(greenOf(palette[i])),
                              static_cast<std::uint8_t>(blueOf(palette[i]))};
    // The last colour and its index are cached, so a run of one colour costs a single palette
    // search; only a change of colour searches again.
    Argb last = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Alpha is forced to opaque so that pixels differing only in alpha share the cached index.
        const Argb colour = picture.pixels[i] | 0xFF000000u;
        if (!haveLast || colour != last) {
            // min_element keeps the first of equal distances, so a tie goes to the lower palette
            // index.
            auto nearest =
                std::min_element(palette.begin(), palette.end(), [colour](Argb a, Argb b) {
                    return distance(a, colour) < distance(b, colour);
                });
            lastIndex = static_cast<std::uint8_t>(nearest - palette.begin());
            last = colour;
            haveLast = true;
        }
        indexed.pixels[i] = lastIndex;
    }
    return indexed;
}

std::vector<std::uint8_t> encodePng(const pud::IndexedPicture& picture, int colours) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If either allocation fails the result is empty, which callers take as failure.
    png_infop pngInfo = png ? png_create_info_struct(png) : nullptr;
    if (!pngInfo) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back here; nothing below owns memory of its own.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &pngInfo);
        return {};
    }
    // Output goes to `out` through appendBytes rather than to a file, so the caller chooses how
    // the bytes are written.
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, pngInfo, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> table{};
    // Only the first `colours` entries are filled and declared, inside a table sized for the 256
    // that an 8-bit index can reach.
    for (int i = 0; i < colours; ++i)
        table[static_cast<std::size_t>(i)] = {picture.colours[i].r, picture.colours[i].g,
                                              picture.colours[i].b};
    png_set_PLTE(png, pngInfo, table.data(), colours);
    // 100 pixels an inch, as the files this program wrote before have always said.
    png_set_pHYs(png, pngInfo, 3937, 3937, PNG_RESOLUTION_METER);
    png_write_info(png, pngInfo);
    // Rows are written top to bottom from the row-major index buffer, one byte per pixel.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &pngInfo);
    return out;
}

pud::FileResult exportPicture(const CPudInfo& info, const std::filesystem::path& path,
                              DisplayMode mode, int side) {
    // The palette comes from the same era scheme that composePicture draws in.
    const auto palette = picturePalette(eraColours(info.era));
    const pud::IndexedPicture indexed = toIndexedPicture(composePicture(info, mode, side), palette);
    std::vector<std::uint8_t> encoded;
    if (isPng(path)) {
        encoded = encodePng(indexed, kPaletteSize);
        // Only the PNG path checks for an encoder failure here; the GIF bytes are written as
        // returned.
        if (encoded.empty())
            return {pud::FileResult::Failure::Io, path.string() + ": Error Creating Picture", path};
    } else {
        encoded = pud::encodeGif87a(indexed);
    }
    // The result of writeFileAtomically is returned as it stands, so its failure message reaches
    // the caller.
    return pud::writeFileAtomically(path, encoded);
}

} // namespace mapvista
