#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"

#include <string>
#include <vector>

namespace forgemap {

// What the map check says of the map in memory, in the words the window shows after each
// Generate: one line of figures, and the fairness table of its starts.
struct MapSummary {
    int players = 0;      // players the settings ask for
    int starts = 0;       // players with a start position on the map
    int goldMines = 0;    // on the map (every mine of a symmetrical group)
    int oilPatches = 0;   // on the map
    int startsGold20 = 0; // starts with gold within 20 walking steps
    double spread = 0.0;  // the check's fairness spread, 0 for equal starts
    // "4 of 4 starts, 8 mines, 6 oil; gold within 20 steps: 4 of 4 starts; spread 0.21"
    std::string line;
    // The check's fairness table under the heading "NAME: fairness"; empty without starts.
    std::vector<std::string> fairnessTable;
};

// Checks the map as it would be saved, by the walking rules of the map check. `name` heads
// the fairness table.
MapSummary summariseMap(const GeneratorMap& map, const GeneratorSettings& settings,
                        const std::string& name);

// What the last generation could not place, as the status line says it: "Placed only 2 of
// 16 gold mines and 3 of 8 players" (mines counted as the slider counts them: groups on a
// symmetrical map); empty when everything was placed.
std::string placementShortfall(const GeneratorSettings& settings, const GeneratorState& state);

} // namespace forgemap
