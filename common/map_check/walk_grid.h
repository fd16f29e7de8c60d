#pragma once

#include "common/map_check/passability.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pud {

inline constexpr int kUnreached = -1;
inline constexpr int kTied = -2;

// A map made ready for breadth-first walks of one mover. The cells lie row by row with a closed
// border one cell wide, so that no step needs a bounds check, and each cell holds the steps a
// walker may take from it, a bit per direction: onto an open cell, and diagonally only when one
// of the two straight cells it passes between is open too. Whether the cell itself is open does
// not matter, so a walk may start on a closed cell.
class WalkGrid {
public:
    // Made again for another map or mover, in the memory of the last one. The grid looks at
    // `map` for whether a cell is open: the map stays while the grid is used.
    void build(const Passability& map, std::uint8_t mover);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ + 2; }
    std::size_t size() const { return static_cast<std::size_t>(stride()) * (height_ + 2); }

    // The index of a cell of the map, and back.
    int at(int x, int y) const { return (y + 1) * stride() + x + 1; }
    int xOf(int index) const { return index % stride() - 1; }
    int yOf(int index) const { return index / stride() - 1; }

    // False for the border.
    bool open(int index) const {
        const int x = xOf(index);
        const int y = yOf(index);
        return cells_ && x >= 0 && y >= 0 && x < width_ && y < height_ &&
               (cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)] &
                mover_) != 0;
    }
    unsigned moves(int index) const { return moves_[static_cast<std::size_t>(index)]; }
    // How far the index moves in each direction of `moves`.
    const int* offsets() const { return offsets_; }
    const std::uint8_t* moveData() const { return moves_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    int offsets_[8] = {};
    const std::uint8_t* cells_ = nullptr; // the map's
    std::uint8_t mover_ = 0;
    std::vector<std::uint8_t> rows_; // three rows of open cells, 1 or 0, while building
    std::vector<std::uint8_t> moves_;
};

// Breadth-first walks over a WalkGrid, one level of steps at a time, so that the caller decides
// when to stop. Each walk stamps the cells it reaches with numbers above those of every walk
// before it: nothing is cleared between walks, and the buffers serve walk after walk.
class Walker {
public:
    // Owners of a walk with owners are numbers below this.
    static constexpr int kOwners = 255;

    // A new walk over `grid`, with no cell reached.
    void begin(const WalkGrid& grid);

    // Adds a source at 0 steps, before the first step; false when its cell is reached already.
    bool seed(int index);
    // The same with an owner below kOwners: a cell reached at the same steps from two owners is
    // tied, and the cells reached from a tied cell are tied.
    void seedOwned(int index, int owner);

    // Reaches every cell one step farther than the last level; false when there was none.
    bool step();
    // The same, handing on owners.
    bool stepOwned();

    // The steps of the farthest level reached so far.
    int level() const { return level_; }
    bool reached(int index) const { return cell(index) >= base_ << kOwnerBits; }
    int steps(int index) const {
        const std::uint32_t stamp = cell(index) >> kOwnerBits;
        return stamp >= base_ ? static_cast<int>(stamp - base_) : kUnreached;
    }
    // For walks with owners: the owner of a reached cell, or kTied.
    int owner(int index) const { return ownerOf(cell(index) & kOwnerMask); }
    // For walks with owners: how many cells reached have `owner`.
    std::uint32_t ownedCells(int owner) const {
        return static_cast<std::size_t>(owner) < owned_.size()
                   ? owned_[static_cast<std::size_t>(owner)]
                   : 0;
    }
    // For walks with owners, when every source stands on an open cell: the fewest steps from
    // the source of `owner` to another source, or kUnreached when it reaches none. A shortest
    // path to the nearest other source leaves the cells of `owner` by a step onto a cell
    // nearer to another source, so the least of (steps to one end + 1 + steps from the other
    // end) over the steps between cells of different owners is its length. Cells' owners are
    // settled a level after they are reached; each such step is looked at once both ends are.
    int meeting(int owner) const {
        return static_cast<std::size_t>(owner) < meeting_.size()
                   ? meeting_[static_cast<std::size_t>(owner)]
                   : kUnreached;
    }

    // Every cell reached so far, nearest first, and those of the last level alone.
    std::span<const int> cells() const { return {queue_.get(), levelEnd_}; }
    std::span<const int> lastLevel() const {
        return {queue_.get() + levelStart_, levelEnd_ - levelStart_};
    }

private:
    // Each cell holds its stamp above the owner's code in the low bits (0 for a tie or a walk
    // without owners), so that a step looks at one number.
    static constexpr int kOwnerBits = 8;
    static constexpr std::uint32_t kOwnerMask = (1u << kOwnerBits) - 1;
    static constexpr std::uint32_t kLastStamp = 0xFFFFFFFFu >> kOwnerBits;
    static int ownerOf(std::uint32_t code) {
        return code == 0 ? kTied : static_cast<int>(code) - 1;
    }

    std::uint32_t cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    template <bool Owned> bool expand();
    void meet(int a, int b, int steps);

    const WalkGrid* grid_ = nullptr;
    std::size_t capacity_ = 0;
    std::unique_ptr<std::uint32_t[]> cells_;
    std::unique_ptr<int[]> queue_;
    std::vector<int> meeting_;         // per owner
    std::vector<std::uint32_t> owned_; // per owner
    std::uint32_t base_ = 1;           // stamps below it belong to earlier walks
    std::uint32_t top_ = 0;            // the highest stamp written
    int level_ = 0;
    std::size_t levelStart_ = 0;
    std::size_t levelEnd_ = 0;
};

// The walker of the calling thread: one set of buffers serves every walk the thread makes.
Walker& threadWalker();

// A grid of the calling thread, for the functions that build it when they start and are done
// with it when they return: they share its memory.
WalkGrid& threadGrid();

// The connected parts of the grid's open cells, numbered from 0 in the order of their first
// cell row by row, into `part` (the grid's layout); kUnreached for closed cells. The count.
int labelParts(const WalkGrid& grid, std::vector<int>& part);

} // namespace pud
