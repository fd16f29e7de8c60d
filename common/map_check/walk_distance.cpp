#include "walk_distance.h"

#include <algorithm>

namespace pud {

namespace {

// The walk runs on a copy with a closed border one cell wide, so that no step needs a bounds
// check. Between walks `open` is 0 and `steps` and `owner` kUnreached everywhere: a walk
// puts back only the cells it touched.
struct Scratch {
    std::vector<std::uint8_t> open;
    std::vector<int> steps;
    std::vector<int> owner;
    std::vector<int> queue;
};

Scratch& scratch(std::size_t size) {
    thread_local Scratch buffers;
    if (buffers.open.size() < size) {
        buffers.open.assign(size, 0);
        buffers.steps.assign(size, kUnreached);
        buffers.owner.assign(size, kUnreached);
    }
    return buffers;
}

// The cells a walk looks at: all the map, or those no farther than `limit` from a source.
struct Window {
    int left, top, right, bottom;
};

Window windowOf(const Passability& map, std::span<const Cell> sources, int limit) {
    Window w{0, 0, static_cast<int>(map.width) - 1, static_cast<int>(map.height) - 1};
    if (limit < 0 || sources.empty())
        return w;
    int left = sources[0].x, right = sources[0].x, top = sources[0].y, bottom = sources[0].y;
    for (const Cell& source : sources) {
        left = std::min(left, source.x);
        right = std::max(right, source.x);
        top = std::min(top, source.y);
        bottom = std::max(bottom, source.y);
    }
    return {std::max(w.left, left - limit), std::max(w.top, top - limit),
            std::min(w.right, right + limit), std::min(w.bottom, bottom + limit)};
}

// The window's cells open to `mover`.
void markOpen(Scratch& s, const Passability& map, std::uint8_t mover, const Window& w) {
    const int width = static_cast<int>(map.width);
    const int stride = width + 2;
    for (int y = w.top; y <= w.bottom; ++y)
        for (int x = w.left; x <= w.right; ++x)
            s.open[static_cast<std::size_t>((y + 1) * stride + x + 1)] =
                (map.cells[static_cast<std::size_t>(y * width + x)] & mover) != 0;
}

// Breadth-first from the sources over the window, steps in `s.steps`. `seed(index, source)`
// takes each source on the map, `reach(target, from, next)` each step onto an open cell.
template <typename Seed, typename Reach>
void walk(Scratch& s, const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
          int limit, const Window& w, Seed seed, Reach reach) {
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    const int stride = width + 2;
    markOpen(s, map, mover, w);
    s.queue.clear();
    s.queue.reserve(map.cells.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Cell& source = sources[i];
        if (source.x < 0 || source.y < 0 || source.x >= width || source.y >= height)
            continue;
        seed((source.y + 1) * stride + source.x + 1, static_cast<int>(i));
    }
    const int straight[4] = {-stride, -1, 1, stride};
    // Each diagonal with the two straight neighbours it passes between.
    const int diagonal[4][3] = {{-stride - 1, -stride, -1},
                                {-stride + 1, -stride, 1},
                                {stride - 1, stride, -1},
                                {stride + 1, stride, 1}};
    for (std::size_t head = 0; head < s.queue.size(); ++head) {
        const int index = s.queue[head];
        const int next = s.steps[static_cast<std::size_t>(index)] + 1;
        if (limit >= 0 && next > limit)
            break;
        for (int offset : straight)
            if (s.open[static_cast<std::size_t>(index + offset)])
                reach(index + offset, index, next);
        for (const auto& step : diagonal) {
            if ((s.open[static_cast<std::size_t>(index + step[1])] ||
                 s.open[static_cast<std::size_t>(index + step[2])]) &&
                s.open[static_cast<std::size_t>(index + step[0])])
                reach(index + step[0], index, next);
        }
    }
}

// Puts the buffers back as the next walk expects them.
void clear(Scratch& s, const Passability& map, const Window& w) {
    for (int index : s.queue) {
        s.steps[static_cast<std::size_t>(index)] = kUnreached;
        s.owner[static_cast<std::size_t>(index)] = kUnreached;
    }
    const std::size_t stride = map.width + 2;
    for (int y = w.top; y <= w.bottom; ++y) {
        const auto row = s.open.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride + 1);
        std::fill(row + w.left, row + w.right + 1, 0);
    }
}

// The walk's padded cells copied into `out`, row by row over the map.
void copyOut(const std::vector<int>& padded, const Passability& map, const Window& w,
             std::vector<int>& out) {
    out.assign(map.cells.size(), kUnreached);
    const std::size_t stride = map.width + 2;
    for (int y = w.top; y <= w.bottom; ++y) {
        const auto from = padded.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride + 1);
        std::copy(from + w.left, from + w.right + 1,
                  out.begin() + static_cast<std::ptrdiff_t>(y * map.width) + w.left);
    }
}

} // namespace

namespace {

// One walk as walkDistances makes it, its cells left in `s.queue` and `s.steps`.
void walkFrom(Scratch& s, const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
              int limit, const Window& w) {
    walk(
        s, map, mover, sources, limit, w,
        [&](int index, int) {
            if (s.steps[static_cast<std::size_t>(index)] == kUnreached) {
                s.steps[static_cast<std::size_t>(index)] = 0;
                s.queue.push_back(index);
            }
        },
        [&](int target, int, int next) {
            if (s.steps[static_cast<std::size_t>(target)] == kUnreached) {
                s.steps[static_cast<std::size_t>(target)] = next;
                s.queue.push_back(target);
            }
        });
}

} // namespace

void walkDistances(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   int limit, std::vector<int>& distance) {
    distance.clear();
    if (map.cells.empty())
        return;
    Scratch& s = scratch(static_cast<std::size_t>(map.width + 2) * (map.height + 2));
    const Window w = windowOf(map, sources, limit);
    walkFrom(s, map, mover, sources, limit, w);
    copyOut(s.steps, map, w, distance);
    clear(s, map, w);
}

std::size_t reachedCells(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                         int limit) {
    if (map.cells.empty())
        return 0;
    Scratch& s = scratch(static_cast<std::size_t>(map.width + 2) * (map.height + 2));
    const Window w = windowOf(map, sources, limit);
    walkFrom(s, map, mover, sources, limit, w);
    // Every cell reached, and only those, went through the queue.
    const std::size_t reached = s.queue.size();
    clear(s, map, w);
    return reached;
}

std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources, int limit) {
    std::vector<int> distance;
    walkDistances(map, mover, sources, limit, distance);
    return distance;
}

void closestSource(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   std::vector<int>& owner) {
    owner.clear();
    if (map.cells.empty())
        return;
    Scratch& s = scratch(static_cast<std::size_t>(map.width + 2) * (map.height + 2));
    const Window w = windowOf(map, sources, -1);
    // A cell first reached from one source takes its owner; reached again in as few steps
    // from a cell of another owner, it is tied. A cell's owner is settled before it is taken
    // from the queue, since every cell one step nearer is taken first.
    auto meet = [&](int target, int from) {
        int& mine = s.owner[static_cast<std::size_t>(target)];
        if (mine != from)
            mine = kTied;
    };
    walk(
        s, map, mover, sources, -1, w,
        [&](int index, int source) {
            if (s.steps[static_cast<std::size_t>(index)] == kUnreached) {
                s.steps[static_cast<std::size_t>(index)] = 0;
                s.owner[static_cast<std::size_t>(index)] = source;
                s.queue.push_back(index);
            } else {
                meet(index, source);
            }
        },
        [&](int target, int from, int next) {
            const int reached = s.steps[static_cast<std::size_t>(target)];
            if (reached == kUnreached) {
                s.steps[static_cast<std::size_t>(target)] = next;
                s.owner[static_cast<std::size_t>(target)] = s.owner[static_cast<std::size_t>(from)];
                s.queue.push_back(target);
            } else if (reached == next) {
                meet(target, s.owner[static_cast<std::size_t>(from)]);
            }
        });
    copyOut(s.owner, map, w, owner);
    clear(s, map, w);
}

std::vector<int> connectedParts(const Passability& map, std::uint8_t mover) {
    std::vector<int> part;
    if (map.cells.empty())
        return part;
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    const int stride = width + 2;
    Scratch& s = scratch(static_cast<std::size_t>(stride) * (height + 2));
    const Window w = windowOf(map, {}, -1);
    markOpen(s, map, mover, w);
    const int straight[4] = {-stride, -1, 1, stride};
    const int diagonal[4][3] = {{-stride - 1, -stride, -1},
                                {-stride + 1, -stride, 1},
                                {stride - 1, stride, -1},
                                {stride + 1, stride, 1}};
    // Each part is numbered from its first open cell, row by row, with a stack in `queue`.
    int count = 0;
    auto take = [&](int target) {
        if (s.open[static_cast<std::size_t>(target)] &&
            s.owner[static_cast<std::size_t>(target)] == kUnreached) {
            s.owner[static_cast<std::size_t>(target)] = count;
            s.queue.push_back(target);
        }
    };
    s.queue.clear();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int first = (y + 1) * stride + x + 1;
            if (!s.open[static_cast<std::size_t>(first)] ||
                s.owner[static_cast<std::size_t>(first)] != kUnreached)
                continue;
            take(first);
            while (!s.queue.empty()) {
                const int at = s.queue.back();
                s.queue.pop_back();
                for (int offset : straight)
                    take(at + offset);
                for (const auto& step : diagonal)
                    if (s.open[static_cast<std::size_t>(at + step[1])] ||
                        s.open[static_cast<std::size_t>(at + step[2])])
                        take(at + step[0]);
            }
            ++count;
        }
    copyOut(s.owner, map, w, part);
    for (int y = w.top; y <= w.bottom; ++y) {
        const auto row = static_cast<std::ptrdiff_t>((y + 1) * stride + 1);
        std::fill(s.owner.begin() + row, s.owner.begin() + row + width, kUnreached);
        std::fill(s.open.begin() + row, s.open.begin() + row + width, 0);
    }
    return part;
}

} // namespace pud
