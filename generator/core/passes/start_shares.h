#pragma once

#include "common/map_check/passability.h"
#include "common/map_check/walk_distance.h"

#include <cstdint>
#include <span>
#include <vector>

namespace forgemap {

// What each start gets of the land, by the walk of land units: the open cells it reaches
// before any other start (a tie belongs to no one) and the steps to its nearest other start
// (kUnreached when none is reached).
struct StartShares {
    std::vector<int> area;
    std::vector<int> nearestEnemy;
    std::vector<int> owner; // per cell: the start nearest it, or negative (tied, not reached)
    std::vector<int> steps; // per cell: steps from the nearest start, kUnreached when none
};

// The walks of land units over one state of a map, from many sets of starts in turn.
class StartWalk {
public:
    explicit StartWalk(const pud::Passability& walking);

    // One walk from every start at once. The nearest other start of a start is found where
    // its land meets another's: the shortest path to it crosses that border once. The
    // figures of each cell only when `perCell`.
    StartShares shares(std::span<const pud::Cell> starts, bool perCell = true);

private:
    int width_;
    int height_;
    int stride_;
    std::vector<std::uint8_t> open_; // the map with a closed border one cell wide
    std::vector<int> steps_, first_, owner_, queue_;
};

// How unequal the starts are, as the fairness spread of the map check measures land and
// enemy distance: the larger of (most - least) / mean over the two; 0 for equal starts.
// Starts some of which reach no other by land count as uneven (2) in enemy distance, so
// that starts joined by land are preferred.
double unevenness(const StartShares& shares);

} // namespace forgemap
