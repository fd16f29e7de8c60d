#pragma once

#include "common/map_check/finding.h"
#include "common/map_check/unit_kinds.h"
#include "common/unit_record.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pud {

// What the check reads of a scenario file, found by walking it by section name (a later
// section of a name replaces an earlier one).
struct ScenarioData {
    bool scenario = false; // "TYPE" says "WAR2 MAP"
    unsigned width = 0;    // 0 without "DIM "
    unsigned height = 0;
    unsigned era = 0; // "ERAX" before "ERA "
    bool hasEra = false;
    int plainEra = -1; // what "ERA " says, -1 without it
    // Each grid is width x height or empty: a grid that does not fit "DIM " is left out.
    std::vector<std::uint16_t> tiles;
    std::vector<std::uint16_t> movement;
    std::array<std::uint8_t, 16> owners{}; // "OWNR" controller codes
    bool hasOwners = false;
    std::array<std::uint8_t, 16> races{};
    bool hasRaces = false;
    std::vector<UnitRecord> units;

    std::size_t cellCount() const { return std::size_t{width} * height; }
    bool onMap(long x, long y) const {
        return x >= 0 && y >= 0 && x < static_cast<long>(width) && y < static_cast<long>(height);
    }
};

// Calls `visit(x, y, cell)` for each cell of the unit's square that lies on the map.
template <typename Visit>
void forEachCell(const ScenarioData& data, const UnitRecord& unit, Visit visit) {
    const unsigned side = unitFootprint(unit.type);
    for (unsigned dy = 0; dy < side; ++dy) {
        for (unsigned dx = 0; dx < side; ++dx) {
            const long x = long{unit.x} + dx;
            const long y = long{unit.y} + dy;
            if (data.onMap(x, y))
                visit(x, y, static_cast<std::size_t>(y) * data.width + static_cast<std::size_t>(x));
        }
    }
}

// The largest side the check analyses; bigger maps get their file findings only.
inline constexpr unsigned kLargestSide = 256;

// Reads the file and adds the findings about its sections: missing, cut short, unknown,
// grids of the wrong size, map size and era.
ScenarioData readScenarioData(std::span<const std::uint8_t> file, std::vector<Finding>& findings);

} // namespace pud
