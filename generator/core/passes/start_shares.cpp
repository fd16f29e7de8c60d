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

StartWalk::StartWalk(const pud::Passability& walking)
    : width_(static_cast<int>(walking.width)), height_(static_cast<int>(walking.height)),
      stride_(width_ + 2) {
    const auto padded = static_cast<std::size_t>(stride_ * (height_ + 2));
    open_.assign(padded, 0);
    steps_.assign(padded, pud::kUnreached);
    first_.assign(padded, pud::kUnreached);
    owner_.assign(padded, pud::kUnreached);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            open_[static_cast<std::size_t>((y + 1) * stride_ + x + 1)] =
                walking.cells[static_cast<std::size_t>(y * width_ + x)] & pud::kLandMove;
}

StartShares StartWalk::shares(std::span<const pud::Cell> starts, bool perCell) {
    const auto cells = static_cast<std::size_t>(width_ * height_);
    StartShares shares;
    shares.area.assign(starts.size(), 0);
    shares.nearestEnemy.assign(starts.size(), pud::kUnreached);
    if (perCell) {
        shares.owner.assign(cells, pud::kUnreached);
        shares.steps.assign(cells, pud::kUnreached);
    }
    // `first` is one nearest start of each cell, passed on along the walk; `owner` is that
    // start, or kTiedStart where another is as near.
    int* const steps = steps_.data();
    int* const first = first_.data();
    int* const owner = owner_.data();
    const std::uint8_t* const open = open_.data();
    int* const nearest = shares.nearestEnemy.data();
    queue_.clear();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const pud::Cell& start = starts[i];
        if (start.x < 0 || start.y < 0 || start.x >= width_ || start.y >= height_)
            continue;
        const int cell = (start.y + 1) * stride_ + start.x + 1;
        if (steps[cell] == pud::kUnreached) {
            steps[cell] = 0;
            first[cell] = owner[cell] = static_cast<int>(i);
            queue_.push_back(cell);
        } else {
            owner[cell] = kTiedStart;
        }
    }
    const int straight[4] = {-stride_, -1, 1, stride_};
    // Each diagonal with the two straight neighbours it passes between.
    const int diagonal[4][3] = {{-stride_ - 1, -stride_, -1},
                                {-stride_ + 1, -stride_, 1},
                                {stride_ - 1, stride_, -1},
                                {stride_ + 1, stride_, 1}};
    // A cell one step on: taken when first reached; tied when reached again as soon from
    // another start; where two starts' cells meet, a path between them is measured.
    const auto reach = [&](int from, int to) {
        if (steps[to] == pud::kUnreached) {
            steps[to] = steps[from] + 1;
            first[to] = first[from];
            owner[to] = owner[from] == kTiedStart ? kTiedStart : first[from];
            queue_.push_back(to);
            return;
        }
        if (steps[to] == steps[from] + 1 && owner[to] != kTiedStart && owner[to] != owner[from])
            owner[to] = kTiedStart;
        if (first[to] == first[from])
            return;
        const int through = steps[from] + 1 + steps[to];
        for (const int start : {first[from], first[to]})
            if (nearest[start] == pud::kUnreached || through < nearest[start])
                nearest[start] = through;
    };
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int cell = queue_[head];
        for (const int offset : straight)
            if (open[cell + offset])
                reach(cell, cell + offset);
        for (const auto& step : diagonal)
            if (open[cell + step[0]] && (open[cell + step[1]] || open[cell + step[2]]))
                reach(cell, cell + step[0]);
    }
    // Hands out the figures and puts the buffers back for the next walk.
    for (const int cell : queue_) {
        if (perCell) {
            const auto onMap =
                static_cast<std::size_t>((cell / stride_ - 1) * width_ + cell % stride_ - 1);
            shares.steps[onMap] = steps[cell];
            shares.owner[onMap] = owner[cell];
        }
        if (owner[cell] >= 0)
            ++shares.area[static_cast<std::size_t>(owner[cell])];
        steps[cell] = first[cell] = owner[cell] = pud::kUnreached;
    }
    return shares;
}

double unevenness(const StartShares& shares) {
    return std::max(spread(shares.area), spread(shares.nearestEnemy));
}

} // namespace forgemap
