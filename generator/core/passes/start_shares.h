#pragma once

#include "common/map_check/passability.h"
#include "common/map_check/walk_distance.h"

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

// One walk from every start at once. The nearest other start of a start is found where its
// land meets another's: the shortest path to it crosses that border once.
StartShares startShares(const pud::Passability& walking, std::span<const pud::Cell> starts);

// How unequal the starts are, as the fairness spread of the map check measures land and
// enemy distance: the larger of (most - least) / mean over the two; 0 for equal starts.
double unevenness(const StartShares& shares);

} // namespace forgemap
