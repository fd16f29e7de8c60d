#include "walk_distance.h"

#include <algorithm>

namespace pud {

std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources, int limit) {
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    std::vector<int> distance(map.cells.size(), kUnreached);
    if (distance.empty())
        return distance;
    // The search runs on a copy with a closed border one cell wide, so that no step needs a
    // bounds check.
    const int stride = width + 2;
    std::vector<std::uint8_t> open(static_cast<std::size_t>(stride) * (height + 2), 0);
    std::vector<int> steps(open.size(), kUnreached);
    // A walk of at most `limit` steps sees only the cells that near its sources.
    int left = 0, top = 0, right = width - 1, bottom = height - 1;
    if (limit >= 0 && !sources.empty()) {
        left = right = sources[0].x;
        top = bottom = sources[0].y;
        for (const Cell& source : sources) {
            left = std::min(left, source.x);
            right = std::max(right, source.x);
            top = std::min(top, source.y);
            bottom = std::max(bottom, source.y);
        }
        left = std::max(0, left - limit);
        top = std::max(0, top - limit);
        right = std::min(width - 1, right + limit);
        bottom = std::min(height - 1, bottom + limit);
    }
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            open[static_cast<std::size_t>((y + 1) * stride + x + 1)] =
                (map.cells[static_cast<std::size_t>(y * width + x)] & mover) != 0;
    std::vector<int> queue;
    queue.reserve(map.cells.size());
    for (const Cell& source : sources) {
        if (source.x < 0 || source.y < 0 || source.x >= width || source.y >= height)
            continue;
        const int index = (source.y + 1) * stride + source.x + 1;
        if (steps[static_cast<std::size_t>(index)] == kUnreached) {
            steps[static_cast<std::size_t>(index)] = 0;
            queue.push_back(index);
        }
    }
    const int straight[4] = {-stride, -1, 1, stride};
    // Each diagonal with the two straight neighbours it passes between.
    const int diagonal[4][3] = {{-stride - 1, -stride, -1},
                                {-stride + 1, -stride, 1},
                                {stride - 1, stride, -1},
                                {stride + 1, stride, 1}};
    auto visit = [&](int target, int next) {
        if (open[static_cast<std::size_t>(target)] &&
            steps[static_cast<std::size_t>(target)] == kUnreached) {
            steps[static_cast<std::size_t>(target)] = next;
            queue.push_back(target);
        }
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int index = queue[head];
        const int next = steps[static_cast<std::size_t>(index)] + 1;
        if (limit >= 0 && next > limit)
            break;
        for (int offset : straight)
            visit(index + offset, next);
        for (const auto& step : diagonal) {
            if (open[static_cast<std::size_t>(index + step[1])] ||
                open[static_cast<std::size_t>(index + step[2])])
                visit(index + step[0], next);
        }
    }
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            distance[static_cast<std::size_t>(y * width + x)] =
                steps[static_cast<std::size_t>((y + 1) * stride + x + 1)];
    return distance;
}

std::vector<int> connectedParts(const Passability& map, std::uint8_t mover) {
    const long width = map.width;
    std::vector<int> part(map.cells.size(), kUnreached);
    std::vector<long> stack;
    int count = 0;
    for (std::size_t first = 0; first < part.size(); ++first) {
        if (part[first] != kUnreached || !(map.cells[first] & mover))
            continue;
        part[first] = count;
        stack.push_back(static_cast<long>(first));
        while (!stack.empty()) {
            const long at = stack.back();
            stack.pop_back();
            const long x = at % width;
            const long y = at / width;
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx) {
                    if (!map.allows(x + dx, y + dy, mover))
                        continue;
                    if (dx != 0 && dy != 0 && !map.allows(x + dx, y, mover) &&
                        !map.allows(x, y + dy, mover))
                        continue;
                    const std::size_t next = static_cast<std::size_t>((y + dy) * width + x + dx);
                    if (part[next] == kUnreached) {
                        part[next] = count;
                        stack.push_back(static_cast<long>(next));
                    }
                }
        }
        ++count;
    }
    return part;
}

} // namespace pud
