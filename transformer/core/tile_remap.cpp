/*
 * Remaps tile numbers for a quarter turn or a mirror by passing the upper nibble of the low byte
 * through a 16-entry table, chosen by the move and by whether the high byte marks a wall; the high
 * byte and the low nibble are kept. A compact run list is also expanded at compile time into a
 * per-type table of unit sides.
 */
#include "tile_remap.h"

#include <array>

namespace rotamap {

namespace {

using NibbleTable = std::array<std::uint8_t, 16>;

constexpr NibbleTable kQuarterTurnBoundary = {0x1, 0x7, 0x9, 0x0, 0x2, 0x8, 0xA, 0x3,
                                              0x5, 0xB, 0xD, 0x4, 0x6, 0xC, 0xE, 0xF};
constexpr NibbleTable kQuarterTurnWall = {0x7, 0x0, 0x8, 0x1, 0x9, 0x2, 0xA, 0x3,
                                          0xB, 0x4, 0xC, 0x5, 0xD, 0x6, 0xE, 0xF};
constexpr NibbleTable kFlipXBoundary = {0x1, 0x0, 0x2, 0x7, 0x9, 0x8, 0xA, 0x3,
                                        0x5, 0x4, 0x6, 0xB, 0xD, 0xC, 0xE, 0xF};
constexpr NibbleTable kFlipXWall = {0x0, 0x7, 0x8, 0x3, 0x4, 0xB, 0xC, 0x1,
                                    0x2, 0x9, 0xA, 0x5, 0x6, 0xD, 0xE, 0xF};
constexpr NibbleTable kFlipYBoundary = {0x3, 0x7, 0xB, 0x0, 0x4, 0x8, 0xC, 0x1,
                                        0x5, 0x9, 0xD, 0x2, 0x6, 0xA, 0xE, 0xF};
constexpr NibbleTable kFlipYWall = {0x3, 0x1, 0x5, 0x0, 0x4, 0x2, 0x6, 0x7,
                                    0xB, 0x9, 0xD, 0x8, 0xC, 0xA, 0xE, 0xF};

std::uint8_t replaceShape(std::uint8_t low, const NibbleTable& table) {
    // The upper nibble indexes the table and the entry takes its place. Example: low 0x25 through
    // kQuarterTurnBoundary reads entry 2, 0x9, giving 0x95.
    return static_cast<std::uint8_t>(table[low >> 4] << 4 | (low & 0x0F));
}

// Side per type 0..127 as runs of {first type, side}; types of 128 and more are 1. Each
// program keeps its own footprint table on purpose: they are keyed by the same unit ids and
// need not agree.
struct FootprintRun {
    std::uint8_t first;
    std::uint8_t side;
};
// Each run covers types from its first up to the next run's first minus one; the closing {0x80, 1}
// only ends the last real run and is never filled in.
constexpr FootprintRun kFootprintRuns[] = {{0x00, 1}, {0x1A, 2}, {0x22, 1}, {0x26, 2}, {0x2C, 1},
                                           {0x38, 2}, {0x3C, 3}, {0x40, 2}, {0x42, 3}, {0x4A, 4},
                                           {0x4C, 3}, {0x56, 2}, {0x58, 4}, {0x5C, 3}, {0x5E, 1},
                                           {0x60, 2}, {0x65, 4}, {0x66, 2}, {0x67, 1}, {0x80, 1}};

constexpr std::array<std::uint8_t, 128> makeFootprints() {
    std::array<std::uint8_t, 128> sides{};
    // Stops one short of the end because each run needs its successor's start. Example: the run
    // {0x3C, 3} fills 0x3C..0x3F.
    for (std::size_t run = 0; run + 1 < std::size(kFootprintRuns); ++run)
        for (int type = kFootprintRuns[run].first; type < kFootprintRuns[run + 1].first; ++type)
            sides[static_cast<std::size_t>(type)] = kFootprintRuns[run].side;
    return sides;
}
constexpr std::array<std::uint8_t, 128> kFootprints = makeFootprints();

} // namespace

std::uint8_t QuarterTurnBoundaryTile(std::uint8_t low) {
    return replaceShape(low, kQuarterTurnBoundary);
}
std::uint8_t QuarterTurnWallTile(std::uint8_t low) {
    return replaceShape(low, kQuarterTurnWall);
}
std::uint8_t FlipXBoundaryTile(std::uint8_t low) {
    return replaceShape(low, kFlipXBoundary);
}
std::uint8_t FlipXWallTile(std::uint8_t low) {
    return replaceShape(low, kFlipXWall);
}
std::uint8_t FlipYBoundaryTile(std::uint8_t low) {
    return replaceShape(low, kFlipYBoundary);
}
std::uint8_t FlipYWallTile(std::uint8_t low) {
    return replaceShape(low, kFlipYWall);
}

std::uint16_t remapTile(std::uint16_t tile, TileMove move) {
    const std::uint8_t high = static_cast<std::uint8_t>(tile >> 8);
    const std::uint8_t low = static_cast<std::uint8_t>(tile);
    // High byte 0x00 returns the tile untouched for every move.
    if (high == 0x00)
        return tile;
    const bool wall = high == 0x08 || high == 0x09;
    std::uint8_t remapped = low;
    switch (move) {
    case TileMove::QuarterTurn:
        remapped = wall ? QuarterTurnWallTile(low) : QuarterTurnBoundaryTile(low);
        break;
    case TileMove::FlipX:
        remapped = wall ? FlipXWallTile(low) : FlipXBoundaryTile(low);
        break;
    case TileMove::FlipY:
        remapped = wall ? FlipYWallTile(low) : FlipYBoundaryTile(low);
        break;
    }
    return static_cast<std::uint16_t>(high << 8 | remapped);
}

int UnitFootprint(std::uint8_t type) {
    // Only types below 128 use the table; every higher type gets side 1.
    return type < 128 ? kFootprints[type] : 1;
}

} // namespace rotamap
