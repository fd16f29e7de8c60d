#pragma once

#include "browser/core/pud_info.h"
#include "common/indexed_picture.h"
#include "draw_markers.h"

#include <QImage>

#include <array>
#include <filesystem>
#include <string>

namespace mapvista {

// The export resolutions in the order the save dialog lists them.
enum class ExportResolution { Side128, Side256, Side512, Side768, Side1024, ScreenSize };

// Side of the exported square; for ScreenSize the pane's smaller side, rounded down to
// an even number.
int exportSide(ExportResolution resolution, int paneWidth, int paneHeight);

// A resolution asked for by its side: one of the fixed sides, else a screen of that size.
int exportSide(int requestedSide);

// The map as the map pane shows it, markers included, in a square of `side` pixels.
QImage composePicture(const CPudInfo& info, DisplayMode mode, int side);

// `image` as indexes into `palette` (each pixel takes its nearest entry), the colour table
// padded with black to 256 entries.
pud::IndexedPicture toIndexedPicture(const QImage& image, const std::array<QRgb, 14>& palette);

// Writes the picture to `path` as GIF87a, or as PNG when `path` ends in ".png". On failure
// gives the message to show.
bool exportPicture(const CPudInfo& info, const std::filesystem::path& path, DisplayMode mode,
                   int side, std::string& message);

} // namespace mapvista
