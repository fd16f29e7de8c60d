#pragma once

#include "common/map_check/fairness.h"
#include "common/map_check/finding.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"

#include <cstdint>
#include <vector>

namespace pud {

// The land a unit could cross once trees are cut and rock is walked round: open land, walkable
// coast, forest and rock. Empty when the map has no tile grid.
Passability landPassability(const ScenarioData& data);

// The same from the terrain as terrainPassability gave it.
Passability landPassability(const ScenarioData& data, Passability terrain);

// The smallest landmass a start should stand on: 400 cells on a 128 x 128 map, scaled by area.
std::uint32_t landmassFloor(unsigned width, unsigned height);

// What the land gives one start position, beside its fairness figures.
struct StartLand {
    int landmass = -1;               // number of its landmass, -1 when it stands on none
    std::uint32_t landmassCells = 0; // size of that landmass
    std::uint32_t room = 0;          // open cells within 8 walking steps, its own included
    int edgeGap = 0;                 // cells between it and the nearest map edge
    bool mineByLand = false;         // a gold mine stands on its landmass
};

inline constexpr int kRoomSteps = 8;

// One row for each of `starts`, in their order. `walking` and `land` are the map as
// walkingPassability and landPassability give it.
std::vector<StartLand> startLand(const ScenarioData& data, const Passability& walking,
                                 const Passability& land, const std::vector<StartFigures>& starts);

// A warning for each start on land whose landmass holds no gold mine: its workers find none to
// mine without ships, even once trees are cut. `land` is the map as landPassability gives it.
// The same as startLand's mineByLand, but each walk ends at the first cell by a mine, and a
// start whose figures (fairnessFigures over the same map) have a nearest mine is not walked
// from: the land is open wherever the walking map is, so its walk gets there too.
void checkMinesByLand(const ScenarioData& data, const Passability& land,
                      const std::vector<StartFigures>& starts, std::vector<Finding>& findings);

} // namespace pud
