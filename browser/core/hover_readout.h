#pragma once

#include "browser/core/pud_info.h"

#include <optional>
#include <string>

namespace mapvista {

struct Cell {
    int x = 0;
    int y = 0;
};

// The map cell under the pixel (px, py) when the map is drawn as the square of `side`
// pixels at (x, y); nothing off the map.
std::optional<Cell> cellAt(const CPudInfo& info, int side, int x, int y, int px, int py);

// What the status bar says about a cell: "Cell 12,34  Tile 0x0051", then the unit standing
// on it and its owner, e.g. "  Peasant (Red)" or "  Start Location (Blue)"; a gold mine or
// oil patch is "(Neutral)".
std::string cellReadout(const CPudInfo& info, Cell cell);

} // namespace mapvista
