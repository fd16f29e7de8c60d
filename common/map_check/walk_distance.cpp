#include "walk_distance.h"

namespace pud {

std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources) {
    const int width = static_cast<int>(map.width);
    const int height = static_cast<int>(map.height);
    std::vector<int> distance(map.cells.size(), kUnreached);
    std::vector<int> queue;
    queue.reserve(map.cells.size());
    for (const Cell& source : sources) {
        if (source.x < 0 || source.y < 0 || source.x >= width || source.y >= height)
            continue;
        const int index = source.y * width + source.x;
        if (distance[static_cast<std::size_t>(index)] == kUnreached) {
            distance[static_cast<std::size_t>(index)] = 0;
            queue.push_back(index);
        }
    }
    static constexpr int kSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int index = queue[head];
        const int x = index % width;
        const int y = index / width;
        const int next = distance[static_cast<std::size_t>(index)] + 1;
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (!map.allows(nx, ny, mover))
                continue;
            if (step[0] != 0 && step[1] != 0 && !map.allows(nx, y, mover) &&
                !map.allows(x, ny, mover))
                continue;
            const int target = ny * width + nx;
            if (distance[static_cast<std::size_t>(target)] == kUnreached) {
                distance[static_cast<std::size_t>(target)] = next;
                queue.push_back(target);
            }
        }
    }
    return distance;
}

} // namespace pud
