#include "walk_grid.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pud {

namespace {

// Bytes the cell loops may read or write past the last cell, eight at a time.
constexpr std::size_t kSlack = 16;

std::uint64_t load8(const std::uint8_t* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// 1 in each byte that is not 0, else 0.
std::uint64_t nonZeroBytes(std::uint64_t bytes) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    return ((((bytes & kLow7) + kLow7) | bytes) >> 7) & 0x0101010101010101;
}

} // namespace

void WalkGrid::build(const Passability& map, std::uint8_t mover) {
    width_ = static_cast<int>(map.width);
    height_ = static_cast<int>(map.height);
    const int s = stride();
    // Straight steps in bits 0-3, diagonals in bits 4-7.
    const int offsets[8] = {-s, -1, 1, s, -s - 1, -s + 1, s - 1, s + 1};
    std::copy(std::begin(offsets), std::end(offsets), offsets_);
    mover_ = mover;
    cells_ = map.cells.empty() ? nullptr : map.cells.data();
    // Every cell's steps are written below; the border's are never read.
    moves_.resize(size() + kSlack);
    if (!cells_)
        return;
    // The open cells of the rows above, at and below the one whose steps are written, each
    // with the border's closed cell on either side: a row of the map is looked at once.
    const auto rowBytes = static_cast<std::size_t>(s) + kSlack;
    rows_.assign(3 * rowBytes, 0);
    // Locals and plain pointers: a store of a byte could change any member as far as the
    // compiler knows, and it would read them again for every cell.
    const int width = width_;
    const int height = height_;
    const std::uint64_t movers = 0x0101010101010101 * mover;
    const std::uint8_t* cells = cells_;
    std::uint8_t* rows = rows_.data();
    // Row y of the grid (y - 1 of the map) into the ring of rows; the border rows are closed.
    auto fill = [&](int y) {
        std::uint8_t* to = rows + static_cast<std::size_t>(y % 3) * rowBytes + 1;
        if (y < 1 || y > height) {
            std::memset(to, 0, static_cast<std::size_t>(width));
            return;
        }
        const std::uint8_t* from = cells + static_cast<std::ptrdiff_t>(y - 1) * width;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const std::uint64_t bytes = nonZeroBytes(load8(from + x) & movers);
            std::memcpy(to + x, &bytes, sizeof bytes);
        }
        for (; x < width; ++x)
            to[x] = (from[x] & mover) != 0;
    };
    fill(1);
    std::uint8_t* moves = moves_.data();
    for (int y = 1; y <= height; ++y) {
        fill(y + 1);
        const std::uint8_t* above = rows + static_cast<std::size_t>((y - 1) % 3) * rowBytes;
        const std::uint8_t* here = rows + static_cast<std::size_t>(y % 3) * rowBytes;
        const std::uint8_t* below = rows + static_cast<std::size_t>((y + 1) % 3) * rowBytes;
        std::uint8_t* out = moves + static_cast<std::ptrdiff_t>(y) * s;
        // Eight cells at a time, each byte 0 or 1, so no bit leaves its byte. The last run
        // writes past the row, onto the border and the start of the next row, which is
        // written after it.
        for (int x = 1; x <= width; x += 8) {
            const std::uint64_t n = load8(above + x);
            const std::uint64_t w = load8(here + x - 1);
            const std::uint64_t e = load8(here + x + 1);
            const std::uint64_t so = load8(below + x);
            const std::uint64_t nw = load8(above + x - 1) & (n | w);
            const std::uint64_t ne = load8(above + x + 1) & (n | e);
            const std::uint64_t sw = load8(below + x - 1) & (so | w);
            const std::uint64_t se = load8(below + x + 1) & (so | e);
            const std::uint64_t steps =
                n | w << 1 | e << 2 | so << 3 | nw << 4 | ne << 5 | sw << 6 | se << 7;
            std::memcpy(out + x, &steps, sizeof steps);
        }
    }
}

void Walker::begin(const WalkGrid& grid) {
    grid_ = &grid;
    const std::size_t size = grid.size();
    if (capacity_ < size) {
        // Zeroed here: a page a walk first reads and then writes would be faulted in twice.
        cells_ = std::make_unique<std::uint32_t[]>(size);
        queue_ = std::make_unique_for_overwrite<int[]>(size);
        capacity_ = size;
        top_ = 0;
    }
    // A walk's stamps run from its base to at most the base plus the cells of the grid.
    if (top_ > kLastStamp - size - 2) {
        std::fill(cells_.get(), cells_.get() + capacity_, 0);
        top_ = 0;
    }
    base_ = top_ + 1;
    meeting_.clear();
    owned_.clear();
    level_ = 0;
    levelStart_ = levelEnd_ = 0;
}

bool Walker::seed(int index) {
    std::uint32_t& cell = cells_[static_cast<std::size_t>(index)];
    if (cell >= base_ << kOwnerBits)
        return false;
    cell = base_ << kOwnerBits;
    top_ = std::max(top_, base_);
    queue_[levelEnd_++] = index;
    return true;
}

void Walker::seedOwned(int index, int owner) {
    if (static_cast<std::size_t>(owner) >= meeting_.size()) {
        meeting_.resize(static_cast<std::size_t>(owner) + 1, kUnreached);
        owned_.resize(static_cast<std::size_t>(owner) + 1, 0);
    }
    std::uint32_t& cell = cells_[static_cast<std::size_t>(index)];
    const auto code = static_cast<std::uint32_t>(owner) + 1;
    if (seed(index)) {
        cell |= code;
        ++owned_[static_cast<std::size_t>(owner)];
    } else if ((cell & kOwnerMask) != code) {
        if (const int mine = ownerOf(cell & kOwnerMask); mine >= 0)
            --owned_[static_cast<std::size_t>(mine)];
        cell &= ~kOwnerMask;
    }
}

template <bool Owned> bool Walker::expand() {
    const std::uint8_t* moves = grid_->moveData();
    int offsets[8];
    std::copy_n(grid_->offsets(), 8, offsets);
    std::uint32_t* cells = cells_.get();
    int* queue = queue_.get();
    const std::uint32_t base = base_;
    const std::uint32_t reached = base << kOwnerBits;
    const std::uint32_t mark = base + static_cast<std::uint32_t>(level_) + 1;
    const std::uint32_t marked = mark << kOwnerBits;
    std::size_t tail = levelEnd_;
    for (std::size_t head = levelStart_; head < levelEnd_; ++head) {
        const int from = queue[head];
        const std::uint32_t own = Owned ? cells[from] & kOwnerMask : 0;
        const std::uint32_t claim = marked | own;
        const std::size_t before = tail;
        // A cell not reached yet is taken without a branch: which are is hard to foretell.
        for (unsigned m = moves[from]; m != 0; m &= m - 1) {
            const int to = from + offsets[std::countr_zero(m)];
            const std::uint32_t cell = cells[to];
            const bool fresh = cell < reached;
            cells[to] = fresh ? claim : cell;
            queue[tail] = to;
            tail += fresh;
            if constexpr (Owned) {
                const std::uint32_t theirs = cell & kOwnerMask;
                if (!fresh && theirs != own) [[unlikely]] {
                    if (cell >> kOwnerBits == mark) {
                        // Reached in as few steps from another owner: the cell is tied.
                        if (theirs != 0)
                            --owned_[theirs - 1];
                        cells[to] = marked;
                    } else {
                        // Both owners settled: a path between two sources by this step.
                        meet(ownerOf(own), ownerOf(theirs),
                             level_ + 1 + static_cast<int>((cell >> kOwnerBits) - base));
                    }
                }
            }
        }
        if constexpr (Owned)
            if (own != 0)
                owned_[own - 1] += static_cast<std::uint32_t>(tail - before);
    }
    if (tail == levelEnd_)
        return false;
    levelStart_ = levelEnd_;
    levelEnd_ = tail;
    ++level_;
    top_ = mark;
    return true;
}

void Walker::meet(int a, int b, int steps) {
    for (int owner : {a, b})
        if (owner >= 0 && (meeting_[static_cast<std::size_t>(owner)] == kUnreached ||
                           steps < meeting_[static_cast<std::size_t>(owner)]))
            meeting_[static_cast<std::size_t>(owner)] = steps;
}

bool Walker::step() {
    return expand<false>();
}

bool Walker::stepOwned() {
    return expand<true>();
}

Walker& threadWalker() {
    thread_local Walker walker;
    return walker;
}

WalkGrid& threadGrid() {
    thread_local WalkGrid grid;
    return grid;
}

int labelParts(const WalkGrid& grid, std::vector<int>& part) {
    part.assign(grid.size(), kUnreached);
    thread_local std::vector<int> stack;
    if (stack.size() < grid.size())
        stack.resize(grid.size());
    const int* offsets = grid.offsets();
    int count = 0;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            const int first = grid.at(x, y);
            if (!grid.open(first) || part[static_cast<std::size_t>(first)] != kUnreached)
                continue;
            // Each cell goes on the stack once, when it is labelled.
            part[static_cast<std::size_t>(first)] = count;
            std::size_t top = 0;
            stack[top++] = first;
            while (top > 0) {
                const int at = stack[--top];
                for (unsigned m = grid.moves(at); m != 0; m &= m - 1) {
                    const int to = at + offsets[std::countr_zero(m)];
                    if (part[static_cast<std::size_t>(to)] == kUnreached) {
                        part[static_cast<std::size_t>(to)] = count;
                        stack[top++] = to;
                    }
                }
            }
            ++count;
        }
    return count;
}

} // namespace pud
