/*
 * Sums up one scenario's start positions into a row of counts, and many such rows into a summary.
 * surveyMap reads the file, builds the terrain, walking and land maps, and takes fairnessFigures
 * and startLand over the same walking map, so their rows pair by index. summarise adds the counts
 * and takes medians and a 90th percentile through rank.
 */
#include "map_survey.h"

#include "common/map_check/fairness.h"
#include "common/map_check/land_figures.h"
#include "common/map_check/passability.h"
#include "common/map_check/scenario_data.h"
#include "common/map_check/unit_kinds.h"

#include <algorithm>
#include <cmath>

namespace pud {

namespace {

// A start counts as near the edge when edgeGap is 0, 1 or 2.
constexpr int kEdgeCells = 3;

// The value at `share` of the sorted values (nearest rank), 0 for none.
template <typename T> T rank(std::vector<T> values, double share) {
    if (values.empty())
        return T{};
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(
        std::max(0.0, std::ceil(share * static_cast<double>(values.size())) - 1));
    return values[std::min(index, values.size() - 1)];
}

} // namespace

MapSurveyRow surveyMap(std::span<const std::uint8_t> file, int players) {
    MapSurveyRow row;
    row.players = players;
    std::vector<Finding> findings;
    // The file findings are not part of a survey and are dropped.
    const ScenarioData data = readScenarioData(file, findings);
    const Passability terrain = terrainPassability(data);
    // walkingPassability takes its terrain by value, so the const terrain is copied and stays
    // whole for landPassability below.
    const Passability walking = walkingPassability(data, terrain);
    const std::vector<StartFigures> starts = fairnessFigures(data, walking);
    const std::vector<StartLand> land =
        startLand(data, walking, landPassability(data, terrain), starts);
    const std::uint32_t floor = landmassFloor(data.width, data.height);
    row.starts = static_cast<int>(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        row.startsGold20 += starts[i].goldWithin20 > 0;
        row.startsGold40 += starts[i].goldWithin40 > 0;
        // A map is split when any start stands on no landmass or on a different one from the first
        // start.
        row.split = row.split || land[i].landmass < 0 || land[i].landmass != land[0].landmass;
        row.startsOnSmallLand += land[i].landmassCells < floor;
        row.startsNearEdge += land[i].edgeGap < kEdgeCells;
        row.rooms.push_back(static_cast<int>(land[i].room));
    }
    row.spread = fairnessSpread(starts);
    row.goldMines = static_cast<int>(
        std::count_if(data.units.begin(), data.units.end(),
                      [](const UnitRecord& unit) { return unit.type == kGoldMineType; }));
    return row;
}

SurveySummary summarise(const std::vector<MapSurveyRow>& rows) {
    SurveySummary summary;
    summary.maps = static_cast<int>(rows.size());
    int gold20 = 0, gold40 = 0;
    std::vector<int> rooms;
    std::vector<double> spreads, mines;
    for (const MapSurveyRow& row : rows) {
        summary.starts += row.starts;
        gold20 += row.startsGold20;
        gold40 += row.startsGold40;
        // A map is counted when it has fewer start positions than the players it was made for.
        summary.mapsWithoutEveryPlayer += row.starts < row.players;
        summary.mapsSplit += row.split;
        summary.startsOnSmallLand += row.startsOnSmallLand;
        summary.startsNearEdge += row.startsNearEdge;
        rooms.insert(rooms.end(), row.rooms.begin(), row.rooms.end());
        spreads.push_back(row.spread);
        // A map with no players counts as 0 mines per player instead of dividing by zero.
        mines.push_back(row.players > 0 ? static_cast<double>(row.goldMines) / row.players : 0.0);
    }
    if (summary.starts > 0) {
        summary.gold20Share = static_cast<double>(gold20) / summary.starts;
        summary.gold40Share = static_cast<double>(gold40) / summary.starts;
    }
    // Rooms from every start of every map are pooled, so the median is over starts, not over maps.
    summary.roomMedian = rank(rooms, 0.5);
    summary.roomMin = rooms.empty() ? 0 : *std::min_element(rooms.begin(), rooms.end());
    summary.spreadMedian = rank(spreads, 0.5);
    summary.spreadP90 = rank(spreads, 0.9);
    summary.minesPerStart = rank(mines, 0.5);
    return summary;
}

} // namespace pud
