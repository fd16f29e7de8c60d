#include "map_check.h"

#include "common/map_check/checks.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"

#include <algorithm>
#include <utility>

namespace pud {

bool CheckResult::hasError() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Severity::Error; });
}

CheckResult checkMap(std::span<const std::uint8_t> file) {
    CheckResult result;
    const ScenarioData data = readScenarioData(file, result.findings);
    if (!data.scenario)
        return result;
    checkTerrain(data, result.findings);
    // The tiles are read once; the walking and the land maps start from the same terrain, the
    // land map in its memory, as the last to need it.
    Passability terrain = terrainPassability(data);
    checkUnits(data, terrain, result.findings);
    checkPlayers(data, result.findings);
    const Passability walking = walkingPassability(data, terrain);
    result.starts = fairnessFigures(data, walking);
    checkMinesByLand(data, landPassability(data, std::move(terrain)), result.starts,
                     result.findings);
    checkFairness(result.starts, result.findings);
    return result;
}

} // namespace pud
