#include "map_check.h"

#include "common/map_check/checks.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/walk_grid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pud {

bool CheckResult::hasError() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Severity::Error; });
}

CheckResult checkMap(std::span<const std::uint8_t> file) {
    CheckResult result;
    ScenarioData data = readScenarioData(file, result.findings);
    if (!data.scenario)
        return result;
    checkTerrain(data, result.findings);
    Passability terrain = terrainPassability(data);
    checkUnits(data, terrain, result.findings);
    checkPlayers(data, result.findings);
    // The tile grids are done with, and the walks' buffers take their memory. The land map is
    // made only for a start whose walk reached no mine, from the tiles read again, since few
    // maps have one.
    std::vector<std::uint16_t>().swap(data.tiles);
    std::vector<std::uint16_t>().swap(data.movement);
    const Passability walking = walkingPassability(data, std::move(terrain));
    result.starts = fairnessFigures(data, walking);
    if (std::any_of(result.starts.begin(), result.starts.end(),
                    [](const StartFigures& start) { return start.nearestMine == kUnreached; })) {
        std::vector<Finding> again;
        checkMinesByLand(data, landPassability(readScenarioData(file, again)), result.starts,
                         result.findings);
    }
    checkFairness(result.starts, result.findings);
    return result;
}

} // namespace pud
