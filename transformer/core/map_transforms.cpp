// The five transformations: every grid is moved in place, one pass per grid, and tile
// shapes are remapped in the same pass that moves them.

#include "rotamap_doc.h"

#include "common/byte_reader.h"
#include "transformer/core/tile_remap.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rotamap {

namespace {

// Every transform visits the grids in this order. Each name's bytes per cell sit at the same index
// of kCellSizes, so "OILM" has 1-byte cells and the rest have 2.
constexpr std::array<std::string_view, 4> kGridSections = {"MTXM", "SQM ", "OILM", "REGM"};
constexpr std::array<int, 4> kCellSizes = {2, 2, 1, 2};

// Reads a single byte, or a little-endian 16-bit value for 2-byte cells.
template <int CellSize> std::uint16_t load(const std::uint8_t* cell) {
    if constexpr (CellSize == 1)
        return *cell;
    else
        return pud::le16(cell);
}

// A 1-byte cell keeps only the low 8 bits of value.
template <int CellSize> void store(std::uint8_t* cell, std::uint16_t value) {
    cell[0] = static_cast<std::uint8_t>(value);
    if constexpr (CellSize == 2)
        cell[1] = static_cast<std::uint8_t>(value >> 8);
}

// Reads and writes the cells of one grid section; only "MTXM" holds tile numbers.
template <int CellSize> struct Grid {
    std::uint8_t* data;
    // Cells per row, which every caller sets to the map width.
    std::size_t stride;
    bool tiles;

    std::uint8_t* at(int x, int y) const {
        // For example, stride 64, x 3, y 2 with 2-byte cells gives (2 * 64 + 3) * 2 = 262 bytes
        // in.
        return data +
               (static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)) * CellSize;
    }
    std::uint16_t take(const std::uint8_t* cell, TileMove move) const {
        const std::uint16_t value = load<CellSize>(cell);
        // Tile numbers are remapped as they are read for the move, so a moved tile gets its new
        // shape exactly once.
        return tiles ? remapTile(value, move) : value;
    }
};

// The rect is a copy, so advancing it here leaves the caller's rect unchanged for the next
// section.
template <int CellSize> void rotateRings(const Grid<CellSize>& grid, MapRect rect) {
    // n is the current ring's side minus 1, and each ring is one cell in and two shorter. A 4 x 4
    // rect runs n = 3 (12 cells) and then n = 1 (4 cells). On an odd side, the loop stops at n = 0
    // and the centre cell is left as it is.
    for (int n = rect.right - rect.left; n >= 1; n -= 2) {
        for (int i = 0; i < n; ++i) {
            std::uint8_t* p0 = grid.at(rect.left + i, rect.top);
            std::uint8_t* p1 = grid.at(rect.left, rect.top + n - i);
            std::uint8_t* p2 = grid.at(rect.left + n - i, rect.top + n);
            std::uint8_t* p3 = grid.at(rect.left + n, rect.top + i);
            const std::uint16_t v0 = grid.take(p0, TileMove::QuarterTurn);
            // The top edge takes the left edge read bottom-up, so with y pointing down the grid
            // turns a quarter clockwise. This matches the unit move below.
            store<CellSize>(p0, grid.take(p1, TileMove::QuarterTurn));
            store<CellSize>(p1, grid.take(p2, TileMove::QuarterTurn));
            store<CellSize>(p2, grid.take(p3, TileMove::QuarterTurn));
            // v0 was already remapped when it was taken, so it is stored directly.
            store<CellSize>(p3, v0);
        }
        ++rect.left;
        ++rect.top;
    }
}

template <int CellSize>
void swapCells(const Grid<CellSize>& grid, std::uint8_t* a, std::uint8_t* b, TileMove move) {
    const std::uint16_t va = grid.take(a, move);
    store<CellSize>(a, grid.take(b, move));
    store<CellSize>(b, va);
}

template <int CellSize> void mirrorColumns(const Grid<CellSize>& grid, const MapRect& rect) {
    // Columns swap from both ends inward while a < b, so the middle column of an odd width is not
    // touched.
    for (int a = rect.left, b = rect.right; a < b; ++a, --b)
        for (int y = rect.top; y <= rect.bottom; ++y)
            swapCells(grid, grid.at(a, y), grid.at(b, y), TileMove::FlipX);
}

template <int CellSize> void mirrorRows(const Grid<CellSize>& grid, const MapRect& rect) {
    // Rows swap from both ends inward while a < b, so the middle row of an odd height is not
    // touched.
    for (int a = rect.top, b = rect.bottom; a < b; ++a, --b)
        for (int x = rect.left; x <= rect.right; ++x)
            swapCells(grid, grid.at(x, a), grid.at(x, b), TileMove::FlipY);
}

// Only one unit turn exists, because half and three-quarter turns repeat the quarter turn.
enum class UnitMove { QuarterTurn, FlipX, FlipY };

// Moves every unit whose upper-left cell is on the map, keeping its square on the same
// cells; a square that reached past the edge (corrupted data) is pulled back onto the map.
int moveUnits(std::span<std::uint8_t> records, const MapRect& rect, UnitMove move) {
    // Width and height come from rect.right and rect.bottom, which assumes the rect starts at 0, 0
    // as every caller here passes it.
    const int width = rect.right + 1;
    const int height = rect.bottom + 1;
    const std::size_t count = records.size() / 8;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* record = records.data() + i * 8;
        const int x = static_cast<std::int16_t>(pud::le16(record));
        const int y = static_cast<std::int16_t>(pud::le16(record + 2));
        // A unit whose upper-left corner is off the map keeps its record unchanged.
        if (x < 0 || x > rect.right || y < 0 || y > rect.bottom)
            continue;
        const int side = UnitFootprint(record[4]);
        int newX = x;
        int newY = y;
        switch (move) {
        case UnitMove::QuarterTurn:
            // For example, width 64, side 2 at (10, 5) gives (57, 10). The square on columns 10 to
            // 11, rows 5 to 6 moves to columns 57 to 58, rows 10 to 11.
            newX = width - y - side;
            newY = x;
            break;
        case UnitMove::FlipX:
            newX = width - x - side;
            break;
        case UnitMove::FlipY:
            newY = height - y - side;
            break;
        }
        // For example, side 4 at x 62 on width 64 flips to 64 - 62 - 4 = -2, which is clamped to
        // 0. The max keeps the upper bound at 0 or more even when side exceeds the map.
        newX = std::clamp(newX, 0, std::max(0, width - side));
        newY = std::clamp(newY, 0, std::max(0, height - side));
        store<2>(record, static_cast<std::uint16_t>(newX));
        store<2>(record + 2, static_cast<std::uint16_t>(newY));
    }
    // Counts every whole record, including the ones skipped for lying off the map.
    return static_cast<int>(count);
}

} // namespace

std::string CRotamapDoc::transformRefusal() const {
    if (!loaded_)
        return "no scenario is open";
    if (width_ <= 0 || height_ <= 0)
        return "no map size (\"DIM \" section)";
    // Quarter turns map width onto height, so only square maps of side 2 or more are accepted.
    if (width_ != height_ || width_ < 2)
        return "the map is not square (" + std::to_string(width_) + " x " +
               std::to_string(height_) + ")";
    // Every grid must hold exactly the cells "DIM" gives: turning a part of a grid, or the
    // units without their terrain, would corrupt the map.
    const std::int64_t cells = static_cast<std::int64_t>(width_) * height_;
    for (std::size_t i = 0; i < kGridSections.size(); ++i) {
        const std::optional<int> index = FindSection(kGridSections[i]);
        if (!index) {
            if (i == 0)
                return "the map has no \"MTXM\" section";
            continue;
        }
        // "MTXM" is required, while the other grids may be absent. Any grid present must match
        // exactly: a 128 x 128 map needs 32768 bytes of "MTXM" and 16384 of "OILM".
        if (SectionLength(*index) != cells * kCellSizes[i])
            return "the \"" + std::string(kGridSections[i]) + "\" section holds " +
                   std::to_string(SectionLength(*index)) + " bytes, not the " +
                   std::to_string(cells * kCellSizes[i]) + " of a " + std::to_string(width_) +
                   " x " + std::to_string(height_) + " map";
    }
    return {};
}

bool CRotamapDoc::transformable() const {
    // A map whose grids could not all follow is left whole.
    return transformRefusal().empty();
}

std::span<std::uint8_t> CRotamapDoc::gridData(std::string_view name, const MapRect& rect,
                                              int cellSize) {
    const std::optional<int> found = FindSection(name);
    if (!found)
        return {};
    const int index = *found;
    const std::int64_t offset = SectionOffset(index);
    const std::int64_t length = static_cast<std::int64_t>(image_.size());
    const std::int64_t declared = SectionLength(index);
    const std::int64_t cells = static_cast<std::int64_t>(width_) * height_;
    // Yields data only when offset + 8 and offset + 8 + declared both fall inside the image. The
    // rect must also be a square within the map, the cell size must be 1 or 2, and the section
    // must hold at least a full grid of cells.
    const bool usable = offset + 8 < length && offset + 8 + declared < length && rect.left >= 0 &&
                        rect.top >= 0 && rect.right - rect.left == rect.bottom - rect.top &&
                        rect.right < width_ && rect.bottom < height_ && width_ >= 2 &&
                        (cellSize == 1 || cellSize == 2) && declared >= cells * cellSize;
    return usable ? sectionData(index) : std::span<std::uint8_t>();
}

void CRotamapDoc::RotateGridSection(std::string_view name, MapRect& rect, int cellSize) {
    auto data = gridData(name, rect, cellSize);
    if (data.empty())
        return;
    const auto stride = static_cast<std::size_t>(width_);
    if (cellSize == 1)
        rotateRings(Grid<1>{data.data(), stride, false}, rect);
    else
        rotateRings(Grid<2>{data.data(), stride, name == "MTXM"}, rect);
}

void CRotamapDoc::MirrorGridColumns(std::string_view name, const MapRect& rect, int cellSize) {
    auto data = gridData(name, rect, cellSize);
    if (data.empty())
        return;
    const auto stride = static_cast<std::size_t>(width_);
    if (cellSize == 1)
        mirrorColumns(Grid<1>{data.data(), stride, false}, rect);
    else
        mirrorColumns(Grid<2>{data.data(), stride, name == "MTXM"}, rect);
}

void CRotamapDoc::MirrorGridRows(std::string_view name, const MapRect& rect, int cellSize) {
    auto data = gridData(name, rect, cellSize);
    if (data.empty())
        return;
    const auto stride = static_cast<std::size_t>(width_);
    if (cellSize == 1)
        mirrorRows(Grid<1>{data.data(), stride, false}, rect);
    else
        mirrorRows(Grid<2>{data.data(), stride, name == "MTXM"}, rect);
}

int CRotamapDoc::RotateUnits(std::string_view name, const MapRect& rect) {
    // Works on whichever section is named and returns the number of records it considered.
    return moveUnits(sectionNamed(name), rect, UnitMove::QuarterTurn);
}

int CRotamapDoc::MirrorUnitsX(std::string_view name, const MapRect& rect) {
    return moveUnits(sectionNamed(name), rect, UnitMove::FlipX);
}

int CRotamapDoc::MirrorUnitsY(std::string_view name, const MapRect& rect) {
    return moveUnits(sectionNamed(name), rect, UnitMove::FlipY);
}

void CRotamapDoc::Rotate90() {
    if (!loaded_)
        return;
    // A map that is not transformable is left unchanged, yet it is still flagged as modified.
    if (transformable()) {
        MapRect rect{0, 0, width_ - 1, height_ - 1};
        for (std::size_t i = 0; i < kGridSections.size(); ++i)
            RotateGridSection(kGridSections[i], rect, kCellSizes[i]);
        // Units are moved after all grids, using the same full-map rect as the grids.
        RotateUnits("UNIT", rect);
    }
    SetModifiedFlag(true);
}

void CRotamapDoc::Rotate180() {
    // Each quarter turn repeats the checks and sets the modified flag again.
    Rotate90();
    Rotate90();
}

void CRotamapDoc::Rotate270() {
    Rotate90();
    Rotate90();
    Rotate90();
}

void CRotamapDoc::FlipX() {
    if (!loaded_)
        return;
    if (transformable()) {
        // Swaps left and right: columns are mirrored and unit x positions are reflected by their
        // side.
        const MapRect rect{0, 0, width_ - 1, height_ - 1};
        for (std::size_t i = 0; i < kGridSections.size(); ++i)
            MirrorGridColumns(kGridSections[i], rect, kCellSizes[i]);
        MirrorUnitsX("UNIT", rect);
    }
    SetModifiedFlag(true);
}

void CRotamapDoc::FlipY() {
    if (!loaded_)
        return;
    if (transformable()) {
        // Swaps top and bottom: rows are mirrored and unit y positions are reflected by their
        // side.
        const MapRect rect{0, 0, width_ - 1, height_ - 1};
        for (std::size_t i = 0; i < kGridSections.size(); ++i)
            MirrorGridRows(kGridSections[i], rect, kCellSizes[i]);
        MirrorUnitsY("UNIT", rect);
    }
    SetModifiedFlag(true);
}

} // namespace rotamap
