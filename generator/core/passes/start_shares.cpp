#include "generator/core/passes/start_shares.h"

#include <algorithm>

namespace forgemap {

namespace {

constexpr int kTiedStart = -2;
// The enemy spread of starts some of which reach no other by land: worse than most.
constexpr double kNoEnemyByLand = 2.0;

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
    // The eight steps, straight ones first; a diagonal one with the two straight cells it
    // passes between, one of which must be open.
    const int step[8] = {-stride_,     -1,           1,           stride_,
                         -stride_ - 1, -stride_ + 1, stride_ - 1, stride_ + 1};
    const int beside[8][2] = {{0, 0},         {0, 0},        {0, 0},        {0, 0},
                              {-stride_, -1}, {-stride_, 1}, {stride_, -1}, {stride_, 1}};
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int from = queue_[head];
        const int next = steps[from] + 1;
        const int mine = first[from];
        const int mineOwner = owner[from];
        for (int k = 0; k < 8; ++k) {
            const int to = from + step[k];
            if (!open[to] || (k >= 4 && !open[from + beside[k][0]] && !open[from + beside[k][1]]))
                continue;
            // A cell first reached takes the start; reached again as soon from another
            // start, it is tied; where two starts' cells meet, a path between them is
            // measured.
            if (steps[to] == pud::kUnreached) {
                steps[to] = next;
                first[to] = mine;
                owner[to] = mineOwner == kTiedStart ? kTiedStart : mine;
                queue_.push_back(to);
                continue;
            }
            if (steps[to] == next && owner[to] != kTiedStart && owner[to] != mineOwner)
                owner[to] = kTiedStart;
            const int theirs = first[to];
            if (theirs == mine)
                continue;
            const int through = next + steps[to];
            if (nearest[mine] == pud::kUnreached || through < nearest[mine])
                nearest[mine] = through;
            if (nearest[theirs] == pud::kUnreached || through < nearest[theirs])
                nearest[theirs] = through;
        }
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
    const bool allMeet = std::none_of(shares.nearestEnemy.begin(), shares.nearestEnemy.end(),
                                      [](int steps) { return steps == pud::kUnreached; });
    return std::max(spread(shares.area), allMeet ? spread(shares.nearestEnemy) : kNoEnemyByLand);
}

} // namespace forgemap
