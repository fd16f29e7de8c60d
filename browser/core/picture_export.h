#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/marker_shapes.h"
#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"
#include "common/indexed_picture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mapvista {

// The export resolutions in the order the save dialog lists them.
enum class ExportResolution { Side128, Side256, Side512, Side768, Side1024, ScreenSize };

// Side of the exported square; for ScreenSize the pane's smaller side, rounded down to
// an even number.
int exportSide(ExportResolution resolution, int paneWidth, int paneHeight);

// A resolution asked for by its side: one of the fixed sides, else a screen of that size.
int exportSide(int requestedSide);

// The map as the map pane shows it, markers included, in a square of `side` pixels.
RgbPicture composePicture(const CPudInfo& info, DisplayMode mode, int side);

// `picture` as indexes into `palette` (each pixel takes its nearest entry), the colour table
// padded with black to 256 entries.
pud::IndexedPicture toIndexedPicture(const RgbPicture& picture,
                                     const std::array<Argb, kPaletteSize>& palette);

// The PNG file of `picture`: 8-bit palette indexes, the first `colours` entries of its
// colour table. Empty when the encoder fails.
std::vector<std::uint8_t> encodePng(const pud::IndexedPicture& picture, int colours);

// Writes the picture to `path` as GIF87a, or as PNG when `path` ends in ".png". A failure's
// reason is the message to show.
pud::FileResult exportPicture(const CPudInfo& info, const std::filesystem::path& path,
                              DisplayMode mode, int side);

} // namespace mapvista
