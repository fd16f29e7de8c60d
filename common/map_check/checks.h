#pragma once

#include "common/map_check/finding.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"

#include <string>
#include <vector>

namespace pud {

// The passes of the check after the file's own findings, one file each.

// Tile numbers the era lacks, swamp-only tiles, wall movement codes under other tiles.
void checkTerrain(const ScenarioData& data, std::vector<Finding>& findings);

// Types, owners, placement on the map and on fitting terrain, shared cells, town halls by
// gold mines. `terrain` may be empty (no tile grid): the terrain is then not judged.
void checkUnits(const ScenarioData& data, const Passability& terrain,
                std::vector<Finding>& findings);

// Start positions against the players' units and races.
void checkPlayers(const ScenarioData& data, std::vector<Finding>& findings);

// "player 2 (Blue)", or "the neutral player", or "owner 9".
std::string ownerText(unsigned owner);

// "Peasant of player 1 (Red) at (3, 4)".
std::string unitText(const UnitRecord& unit);

} // namespace pud
