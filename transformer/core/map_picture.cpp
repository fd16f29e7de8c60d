/*
 * Turns a loaded scenario into a picture with one pixel per map cell and writes it as a 24-bit
 * bitmap. TileColour picks a colour by tile number from the era's tables, and OwnerColour picks
 * one by player. BuildPicture paints the tile grid and then paints each unit's square over it.
 * ExportBitmap builds the picture if none exists yet, then writes it through WriteBitmapFile
 * unless pictureRefusal finds the file unfit or the bitmap path names the input itself.
 */
#include "map_picture.h"

#include "common/bmp_writer.h"
#include "common/byte_reader.h"
#include "common/command_line.h"
#include "common/file_io.h"
#include "common/unit_record.h"
#include "transformer/core/rotamap_doc.h"
#include "transformer/core/tile_remap.h"

#include <algorithm>
#include <array>

namespace rotamap {

namespace {

using pud::Rgb;

// Era values outside 0 to kEras minus 1 are clamped into that range before indexing.
constexpr int kEras = 4;

// Rotamap's own colours, apart on purpose from the other programs' tables: each program
// draws its maps its own way.
// By era, then by the solid tile's kind (low byte / 16) 0..8. Era 3 (swamp) is ours: mossy
// ground, murky green-blue water, brown mud, olive grass and dark swamp trees.
constexpr std::array<std::array<Rgb, 9>, kEras> kSolidColour = {{
    {{{32, 112, 0},
      {0, 32, 128},
      {0, 16, 112},
      {128, 80, 0},
      {112, 64, 0},
      {32, 96, 0},
      {16, 80, 0},
      {16, 64, 0},
      {48, 48, 48}}},
    {{{160, 160, 176},
      {0, 32, 128},
      {0, 16, 112},
      {192, 192, 224},
      {144, 144, 208},
      {160, 160, 176},
      {144, 144, 160},
      {64, 96, 64},
      {112, 64, 32}}},
    {{{128, 80, 0},
      {0, 32, 128},
      {0, 16, 112},
      {112, 48, 0},
      {96, 32, 0},
      {128, 80, 0},
      {112, 48, 0},
      {16, 64, 0},
      {48, 48, 48}}},
    {{{80, 96, 40},
      {24, 56, 64},
      {16, 48, 56},
      {96, 72, 40},
      {80, 60, 32},
      {64, 96, 32},
      {48, 80, 24},
      {24, 56, 24},
      {56, 56, 48}}},
}};

// By era, then by the high byte 1..10 of boundary and wall tiles (10 stands for 10..15).
constexpr std::array<std::array<Rgb, 10>, kEras> kPairColour = {{
    {{{0, 32, 128},
      {0, 32, 128},
      {96, 32, 0},
      {48, 48, 48},
      {128, 80, 0},
      {16, 96, 0},
      {16, 64, 0},
      {144, 144, 144},
      {144, 144, 144},
      {0, 32, 112}}},
    {{{0, 32, 128},
      {0, 32, 128},
      {160, 160, 176},
      {48, 48, 48},
      {144, 144, 160},
      {160, 160, 176},
      {80, 112, 80},
      {144, 144, 144},
      {144, 144, 144},
      {0, 32, 112}}},
    {{{0, 32, 128},
      {128, 80, 0},
      {128, 80, 0},
      {48, 48, 48},
      {128, 80, 0},
      {128, 80, 0},
      {16, 64, 0},
      {144, 144, 144},
      {144, 144, 144},
      {0, 32, 112}}},
    {{{24, 56, 64},
      {24, 56, 64},
      {96, 72, 40},
      {56, 56, 48},
      {96, 72, 40},
      {64, 96, 32},
      {24, 56, 24},
      {144, 144, 144},
      {144, 144, 144},
      {16, 48, 56}}},
}};

} // namespace

Rgb TileColour(std::uint8_t low, std::uint8_t high, int era) {
    // For example, era 7 uses row 3 and era -1 uses row 0.
    const auto& solid = kSolidColour[static_cast<std::size_t>(std::clamp(era, 0, kEras - 1))];
    const auto& pair = kPairColour[static_cast<std::size_t>(std::clamp(era, 0, kEras - 1))];
    // Tiles with a zero high byte take the solid table by low / 16. For example, low 0x23 gives
    // kind 2, so solid[2].
    if (high == 0) {
        const int family = low / 16;
        // Low bytes of 0x90 and above fall outside the nine kinds and reuse solid[5].
        if (family >= 9)
            return solid[5];
        // 0x81 has kind 8, so it passes the check above and gets a fixed colour in every era.
        if (low == 0x81)
            return {192, 176, 176};
        return solid[static_cast<std::size_t>(family)];
    }
    if (high < 16)
        return pair[static_cast<std::size_t>(std::min<int>(high, 10) - 1)];
    return solid[5];
}

Rgb OwnerColour(std::uint8_t owner) {
    static constexpr std::array<Rgb, 8> kPlayers = {{{192, 0, 0},
                                                     {0, 0, 192},
                                                     {0, 255, 0},
                                                     {128, 0, 192},
                                                     {255, 128, 0},
                                                     {0, 0, 0},
                                                     {255, 255, 255},
                                                     {255, 208, 0}}};
    // Owners 0 to 7 index the table, 15 has its own colour, and any other owner is grey.
    if (owner < kPlayers.size())
        return kPlayers[owner];
    if (owner == 15)
        return {255, 255, 0};
    return {128, 128, 128};
}

void CRotamapDoc::BuildPicture() {
    // The buffer is sized only on the first call, from width_ and height_ clamped to 0 to 1024.
    // Later calls repaint into that same size.
    if (!pictureCreated_) {
        picture_.width = std::clamp(width_, 0, kMaxPictureSide);
        picture_.height = std::clamp(height_, 0, kMaxPictureSide);
        picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * picture_.height, {});
        pictureCreated_ = true;
    }
    auto tiles = sectionNamed("MTXM");
    // Without tiles the call returns early, so pixels keep whatever they held (value-initialized
    // on the first call) and pictureValid_ is not set.
    if (tiles.empty())
        return;
    pictureValid_ = true;
    for (int y = 0; y < picture_.height; ++y)
        for (int x = 0; x < picture_.width; ++x) {
            // The byte offset uses the map's width_ as the row stride, not the picture's width, so
            // maps wider than 1024 still read the right rows. For example, width_ 2000, x 0, y 1
            // gives at = 4000.
            const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 2;
            // A short section leaves its missing cells unpainted.
            if (at + 2 <= tiles.size())
                picture_.at(x, y) = TileColour(tiles[at], tiles[at + 1], pictureEra_);
        }
    auto units = sectionNamed("UNIT");
    // Records are 8 bytes. A partial record at the end is ignored, and later units are painted
    // over earlier ones.
    for (std::size_t at = 0; at + 8 <= units.size(); at += 8) {
        const std::uint8_t* record = units.data() + at;
        // Positions are signed 16-bit values, so a negative one is clipped by the loops below
        // rather than wrapping.
        const int x = static_cast<std::int16_t>(pud::le16(record));
        const int y = static_cast<std::int16_t>(pud::le16(record + 2));
        const int side = UnitFootprint(record[4]);
        // An oil patch is painted black whatever its owner byte holds.
        const Rgb colour = record[4] == pud::kOilPatchType ? Rgb{0, 0, 0} : OwnerColour(record[5]);
        for (int j = std::max(0, y); j < std::min(y + side, picture_.height); ++j)
            for (int i = std::max(0, x); i < std::min(x + side, picture_.width); ++i)
                picture_.at(i, j) = colour;
    }
}

std::string CRotamapDoc::pictureRefusal() const {
    constexpr std::string_view kType = "TYPE", kSignature = "WAR2 MAP";
    const std::span<const std::uint8_t> bytes = image();
    // The first 16 bytes must hold "TYPE", a length of at least 8, and "WAR2 MAP".
    if (bytes.size() < 16 || !std::equal(kType.begin(), kType.end(), bytes.begin()) ||
        pud::le32(bytes.data() + 4) < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin() + 8))
        return "not a scenario file (no \"TYPE\" section saying \"WAR2 MAP\" at its start), so "
               "no picture";
    if (width_ <= 0 || height_ <= 0)
        return "no map size (\"DIM \" section), so no picture";
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const std::size_t held = sectionNamed("MTXM").size() / 2;
    // Each tile takes 2 bytes. For example, a 64 x 64 map needs 4096 tiles, which is 8192 bytes.
    if (held < cells)
        return "the \"MTXM\" section holds " + std::to_string(held) + " of the " +
               std::to_string(cells) + " tiles of a " + std::to_string(width_) + " x " +
               std::to_string(height_) + " map, so no picture";
    return {};
}

pud::FileResult CRotamapDoc::ExportBitmap() {
    // The picture is built before the refusal check, so a refused file still leaves a picture
    // behind.
    if (!pictureCreated_)
        BuildPicture();
    if (std::string refusal = pictureRefusal(); !refusal.empty())
        return {pud::FileResult::Failure::Format, pathName_.string() + ": " + refusal, pathName_};
    const std::filesystem::path bitmap = bitmapPathFor(pathName_);
    // This catches a scenario already named with ".bmp", whose bitmap path would be its own.
    if (pathName_.empty() || pud::sameFile(pathName_, bitmap))
        return {pud::FileResult::Failure::Open,
                bitmap.string() + ": the output must not be the input file", bitmap};
    return WriteBitmapFile(bitmap, picture_);
}

pud::FileResult WriteBitmapFile(const std::filesystem::path& path, const MapPicture& picture) {
    return pud::writeFileAtomically(
        path, pud::encodeBmp24(picture.width, picture.height, picture.pixels));
}

std::filesystem::path bitmapPathFor(const std::filesystem::path& scenario) {
    // For example, "a/b.pud" gives "a/b.bmp", and "a/b" also gives "a/b.bmp".
    std::filesystem::path bitmap = scenario;
    return bitmap.replace_extension(".bmp");
}

} // namespace rotamap
