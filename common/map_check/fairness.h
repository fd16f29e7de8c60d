#pragma once

#include "common/map_check/finding.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"

#include <cstdint>
#include <vector>

namespace pud {

// How a start reaches its nearest enemy start.
enum class EnemyReach {
    Land,        // by walking; the distance is in steps
    SeaOnly,     // only over water
    Unreachable, // neither: only flyers get there
    NoEnemy      // the only start
};

// The figures of one player's start position, by the paths land units walk.
struct StartFigures {
    int player = 0;
    int x = 0;
    int y = 0;
    std::uint32_t goldWithin20 = 0; // gold of the mines reached within 20 steps
    std::uint32_t goldWithin40 = 0;
    int nearestMine = -1; // steps to stand beside the nearest gold mine, -1 none reached
    EnemyReach enemyReach = EnemyReach::NoEnemy;
    int nearestEnemy = -1;  // steps, for EnemyReach::Land
    std::uint32_t area = 0; // open cells closer to this start than to any other
};

// One row per player with a start position, in player order. `walking` is the map as
// walkingPassability gives it; no rows without it.
std::vector<StartFigures> fairnessFigures(const ScenarioData& data, const Passability& walking);

// Warnings when the best start has more than 1.5 times the worst's gold within 40 steps or
// area, or the nearest enemy is at less than half the distance the farthest one is.
void checkFairness(const std::vector<StartFigures>& rows, std::vector<Finding>& findings);

// One number for how unequal the starts are, 0 for equal ones: the largest of
// (best - worst) / mean over gold within 40 steps, area, and walking distance to the nearest
// enemy (when every start reaches one by land).
double fairnessSpread(const std::vector<StartFigures>& rows);

} // namespace pud
