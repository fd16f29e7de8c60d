#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pud {

// The figures of one map that a survey of many sums up, by the check's walking rules.
struct MapSurveyRow {
    int players = 0;           // players the map was made for
    int starts = 0;            // start positions on it
    int startsGold20 = 0;      // starts with gold within 20 steps
    int startsGold40 = 0;      // within 40
    bool split = false;        // its starts stand on more than one landmass
    int startsOnSmallLand = 0; // starts on a landmass under the floor (landmassFloor)
    int startsNearEdge = 0;    // starts within 3 cells of the map's edge
    std::vector<int> rooms;    // open cells within 8 steps, per start
    double spread = 0.0;       // fairnessSpread
    int goldMines = 0;
};

// Surveys a scenario file's bytes made for `players` players.
MapSurveyRow surveyMap(std::span<const std::uint8_t> file, int players);

// What a survey of many maps says.
struct SurveySummary {
    int maps = 0;
    int starts = 0;
    double gold20Share = 0.0; // of the starts
    double gold40Share = 0.0;
    int mapsWithoutEveryPlayer = 0;
    int mapsSplit = 0;
    int startsOnSmallLand = 0;
    int startsNearEdge = 0;
    int roomMedian = 0;
    int roomMin = 0;
    double spreadMedian = 0.0;
    double spreadP90 = 0.0;
    double minesPerStart = 0.0; // median over the maps of gold mines per player
};

SurveySummary summarise(const std::vector<MapSurveyRow>& rows);

} // namespace pud
