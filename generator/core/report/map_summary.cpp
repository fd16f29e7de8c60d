/*
 * Summarises a generated map and reports what placement fell short of. summariseMap writes the map
 * as a scenario file, reads it back, and derives per-start fairness figures from walking
 * passability; from these it counts gold mines, oil patches and starts with gold within 20 steps,
 * and builds a one-line text and a fairness table. placementShortfall compares the settings with
 * what the generator state records as placed.
 */
#include "generator/core/report/map_summary.h"

#include "common/map_check/check_report.h"
#include "common/map_check/fairness.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/unit_kinds.h"
#include "generator/core/files/scenario_file.h"

#include <algorithm>
#include <cstdio>

namespace forgemap {

MapSummary summariseMap(const GeneratorMap& map, const GeneratorSettings& settings,
                        const std::string& name) {
    // The check reads the file the map would be, so it sees what the game will.
    std::vector<pud::Finding> findings;
    const pud::ScenarioData data = pud::readScenarioData(writeScenario(map, settings), findings);
    const std::vector<pud::StartFigures> starts =
        pud::fairnessFigures(data, pud::walkingPassability(data));

    MapSummary summary;
    // The line shows starts against players, so a start missing from the file shows as "3 of 4
    // starts".
    summary.players = settings.playerCount();
    summary.starts = static_cast<int>(starts.size());
    for (const pud::UnitRecord& unit : data.units) {
        // Each comparison adds 1 when true and 0 otherwise.
        summary.goldMines += pud::unitKind(unit.type) == pud::UnitKind::GoldMine;
        summary.oilPatches += pud::unitKind(unit.type) == pud::UnitKind::OilPatch;
    }
    summary.startsGold20 = static_cast<int>(std::count_if(
        starts.begin(), starts.end(), [](const auto& s) { return s.goldWithin20 > 0; }));
    summary.spread = pud::fairnessSpread(starts);

    // snprintf cuts a line longer than 160 bytes short rather than writing past the buffer.
    char line[160];
    std::snprintf(line, sizeof line,
                  "%d of %d starts, %d mines, %d oil; gold within 20 steps: %d of %d starts; "
                  "spread %.2f",
                  summary.starts, summary.players, summary.goldMines, summary.oilPatches,
                  summary.startsGold20, summary.starts, summary.spread);
    summary.line = line;
    summary.fairnessTable = pud::fairnessTable(name, starts);
    return summary;
}

std::string placementShortfall(const GeneratorSettings& settings, const GeneratorState& state) {
    const int mines = settings.goldMineCount;
    const int players = settings.playerCount();
    std::string missing;
    // The mines part gives placed of wanted: 8 mines with 2 skipped gives "6 of 8 gold mines".
    if (state.goldMinesSkipped > 0)
        missing = std::to_string(mines - state.goldMinesSkipped) + " of " + std::to_string(mines) +
                  " gold mines";
    // The players part is joined with " and " when the mines part exists: "6 of 8 gold mines and 3
    // of 4 players".
    if (state.playersPlaced < players)
        missing += (missing.empty() ? "" : " and ") + std::to_string(state.playersPlaced) + " of " +
                   std::to_string(players) + " players";
    // Empty when nothing fell short; otherwise prefixed with "Placed only ".
    return missing.empty() ? missing : "Placed only " + missing;
}

} // namespace forgemap
