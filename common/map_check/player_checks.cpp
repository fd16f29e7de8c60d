#include "checks.h"

#include "common/map_check/unit_kinds.h"
#include "common/names.h"

#include <array>

namespace pud {

namespace {

constexpr unsigned kMaxPlayers = 8;
std::string capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

std::string raceText(unsigned race) {
    const std::string_view name = raceName(race);
    return name.empty() ? "race code " + std::to_string(race) : std::string(name);
}

constexpr std::uint8_t kComputerOwner = 0x04;
constexpr std::uint8_t kPersonOwner = 0x05;

// A seat the game fills with a player, person or computer, that has no start position. A
// person seat with nothing on the map is an error: a melee game hands each seated player a
// town hall and a worker at its start, and with neither a start nor units the seat's player
// has nothing and the game cannot be played from it. A computer seat in that state only
// drops out, and a seat with units plays from them (the view opens at the map's corner):
// warnings.
void checkMissingStarts(const ScenarioData& data,
                        const std::array<const UnitRecord*, kMaxPlayers>& start,
                        const std::array<unsigned, kMaxPlayers>& units, unsigned starts,
                        std::vector<Finding>& findings) {
    if (!data.hasOwners)
        return;
    for (unsigned player = 0; player < kMaxPlayers; ++player) {
        const std::uint8_t owner = data.owners[player];
        if (start[player] || (owner != kPersonOwner && owner != kComputerOwner))
            continue;
        const std::string who = capitalised(ownerText(player)) +
                                (owner == kPersonOwner ? ", a person," : ", a computer,");
        if (units[player] > 0)
            findings.push_back({code::kMissingStart, Severity::Warning, static_cast<int>(player),
                                -1, -1, who + " has units but no start position."});
        else if (starts > 0)
            findings.push_back(
                {code::kMissingStart, owner == kPersonOwner ? Severity::Error : Severity::Warning,
                 static_cast<int>(player), -1, -1,
                 who + " has neither units nor a start position while other players have starts."});
    }
}

} // namespace

void checkPlayers(const ScenarioData& data, std::vector<Finding>& findings) {
    std::array<const UnitRecord*, kMaxPlayers> start{};
    std::array<unsigned, kMaxPlayers> units{};
    unsigned starts = 0;
    for (const UnitRecord& unit : data.units) {
        if (unit.owner >= kMaxPlayers)
            continue;
        if (unitKind(unit.type) != UnitKind::Start) {
            ++units[unit.owner];
            continue;
        }
        if (start[unit.owner]) {
            findings.push_back({code::kTwoStarts, Severity::Warning, unit.owner, unit.x, unit.y,
                                capitalised(ownerText(unit.owner)) +
                                    " has a second start position here; the game uses one."});
            continue;
        }
        start[unit.owner] = &unit;
        ++starts;
    }
    if (starts < 2)
        findings.push_back({code::kTooFewStarts, Severity::Warning, -1, -1, -1,
                            "The map has " + std::to_string(starts) + " start position" +
                                (starts == 1 ? "" : "s") +
                                ": a game between players needs at least two."});
    checkMissingStarts(data, start, units, starts, findings);
    for (unsigned player = 0; player < kMaxPlayers; ++player) {
        const UnitRecord* marker = start[player];
        const std::string who = capitalised(ownerText(player));
        if (!marker) {
            if (units[player] > 0)
                findings.push_back(
                    {code::kNoStart, Severity::Warning, static_cast<int>(player), -1, -1,
                     who + " has " + std::to_string(units[player]) +
                         (units[player] == 1 ? " unit" : " units") + " but no start position."});
            continue;
        }
        if (units[player] == 0)
            findings.push_back({code::kStartWithoutUnits, Severity::Warning,
                                static_cast<int>(player), marker->x, marker->y,
                                who + " has a start position but no units to begin with."});
        const unsigned race = marker->type - kHumanStartType;
        if (data.hasRaces && data.races[player] != race)
            findings.push_back({code::kRaceMismatch, Severity::Warning, static_cast<int>(player),
                                marker->x, marker->y,
                                who + " plays " + raceText(data.races[player]) + " but has a " +
                                    std::string(unitTypeName(marker->type)) + " position."});
    }
}

} // namespace pud
