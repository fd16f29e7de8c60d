#pragma once

#include <string>
#include <string_view>

namespace pud {

enum class Severity { Error, Warning, Note };

// "error", "warning", "note".
std::string_view severityName(Severity severity);

// One thing the check found in a map. `code` never changes once given out, so that scripts
// and the window can key on it; the sentence is for people.
struct Finding {
    std::string_view code;
    Severity severity = Severity::Note;
    int player = -1; // player slot 0..7 (15 neutral), -1 when no player is concerned
    int x = -1;      // cell, -1 when the finding concerns no one cell
    int y = -1;
    std::string sentence;
};

// The codes, by group.
namespace code {
inline constexpr std::string_view kNotScenario = "file.not-scenario";
inline constexpr std::string_view kMissingSection = "file.missing-section";
inline constexpr std::string_view kGridSize = "file.grid-size";
inline constexpr std::string_view kCutShort = "file.cut-short";
inline constexpr std::string_view kUnknownSection = "file.unknown-section";
inline constexpr std::string_view kMapSize = "file.map-size";
inline constexpr std::string_view kUnknownEra = "file.unknown-era";
inline constexpr std::string_view kUnknownTile = "terrain.unknown-tile";
inline constexpr std::string_view kWallMovement = "terrain.wall-movement";
inline constexpr std::string_view kSwampCounterpart = "terrain.swamp-counterpart";
inline constexpr std::string_view kOffMap = "units.off-map";
inline constexpr std::string_view kOverlap = "units.overlap";
inline constexpr std::string_view kBadTerrain = "units.bad-terrain";
inline constexpr std::string_view kBadOwner = "units.bad-owner";
inline constexpr std::string_view kUnknownType = "units.unknown-type";
inline constexpr std::string_view kHallNearMine = "units.hall-near-mine";
inline constexpr std::string_view kTooFewStarts = "players.too-few-starts";
inline constexpr std::string_view kNoStart = "players.no-start";
inline constexpr std::string_view kStartWithoutUnits = "players.start-without-units";
inline constexpr std::string_view kTwoStarts = "players.two-starts";
inline constexpr std::string_view kRaceMismatch = "players.race-mismatch";
inline constexpr std::string_view kMissingStart = "players.missing-start";
inline constexpr std::string_view kNoMineByLand = "players.no-mine-by-land";
inline constexpr std::string_view kGoldSpread = "fairness.gold";
inline constexpr std::string_view kAreaSpread = "fairness.area";
inline constexpr std::string_view kEnemySpread = "fairness.enemy-distance";
} // namespace code

} // namespace pud
