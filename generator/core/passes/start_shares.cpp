#include "generator/core/passes/start_shares.h"

#include <algorithm>

namespace forgemap {

namespace {

constexpr int kTiedStart = -2;

double spread(const std::vector<int>& values) {
    if (values.empty())
        return 0.0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    double sum = 0.0;
    for (int v : values)
        sum += v;
    return sum == 0.0 ? 0.0 : (*high - *low) * static_cast<double>(values.size()) / sum;
}

} // namespace

StartShares startShares(const pud::Passability& walking, std::span<const pud::Cell> starts) {
    const int width = static_cast<int>(walking.width);
    const int height = static_cast<int>(walking.height);
    StartShares shares;
    shares.area.assign(starts.size(), 0);
    shares.nearestEnemy.assign(starts.size(), pud::kUnreached);
    shares.owner.assign(walking.cells.size(), pud::kUnreached);
    shares.steps.assign(walking.cells.size(), pud::kUnreached);
    // The walk runs on a copy with a closed border one cell wide. `first` is one nearest start
    // of each cell, passed on along the walk; `owner` is that start, or kTiedStart where
    // another is as near.
    const int stride = width + 2;
    const auto padded = static_cast<std::size_t>(stride * (height + 2));
    thread_local std::vector<std::uint8_t> open;
    thread_local std::vector<int> steps, first, owner, queue;
    open.assign(padded, 0);
    steps.assign(padded, pud::kUnreached);
    first.assign(padded, pud::kUnreached);
    owner.assign(padded, pud::kUnreached);
    queue.clear();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            open[static_cast<std::size_t>((y + 1) * stride + x + 1)] =
                walking.cells[static_cast<std::size_t>(y * width + x)] & pud::kLandMove;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const pud::Cell& start = starts[i];
        if (start.x < 0 || start.y < 0 || start.x >= width || start.y >= height)
            continue;
        const auto cell = static_cast<std::size_t>((start.y + 1) * stride + start.x + 1);
        if (steps[cell] == pud::kUnreached) {
            steps[cell] = 0;
            first[cell] = owner[cell] = static_cast<int>(i);
            queue.push_back(static_cast<int>(cell));
        } else {
            owner[cell] = kTiedStart;
        }
    }
    const int straight[4] = {-stride, -1, 1, stride};
    // Each diagonal with the two straight neighbours it passes between.
    const int diagonal[4][3] = {{-stride - 1, -stride, -1},
                                {-stride + 1, -stride, 1},
                                {stride - 1, stride, -1},
                                {stride + 1, stride, 1}};
    // A cell one step on: taken when first reached; tied when reached again as soon from
    // another start; where two starts' cells meet, a path between them is measured.
    auto reach = [&](std::size_t from, std::size_t to) {
        if (steps[to] == pud::kUnreached) {
            steps[to] = steps[from] + 1;
            first[to] = first[from];
            owner[to] = owner[from] == kTiedStart ? kTiedStart : first[from];
            queue.push_back(static_cast<int>(to));
            return;
        }
        if (steps[to] == steps[from] + 1 && owner[to] != kTiedStart && owner[to] != owner[from])
            owner[to] = kTiedStart;
        if (first[to] == first[from])
            return;
        const int through = steps[from] + 1 + steps[to];
        for (int start : {first[from], first[to]}) {
            int& nearest = shares.nearestEnemy[static_cast<std::size_t>(start)];
            if (nearest == pud::kUnreached || through < nearest)
                nearest = through;
        }
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto cell = static_cast<std::size_t>(queue[head]);
        for (int offset : straight)
            if (open[cell + offset])
                reach(cell, cell + offset);
        for (const auto& step : diagonal)
            if (open[cell + step[0]] && (open[cell + step[1]] || open[cell + step[2]]))
                reach(cell, cell + step[0]);
    }
    for (int index : queue) {
        const auto cell = static_cast<std::size_t>(index);
        const auto onMap =
            static_cast<std::size_t>((index / stride - 1) * width + index % stride - 1);
        shares.steps[onMap] = steps[cell];
        shares.owner[onMap] = owner[cell];
        if (owner[cell] >= 0)
            ++shares.area[static_cast<std::size_t>(owner[cell])];
    }
    return shares;
}

double unevenness(const StartShares& shares) {
    return std::max(spread(shares.area), spread(shares.nearestEnemy));
}

} // namespace forgemap
