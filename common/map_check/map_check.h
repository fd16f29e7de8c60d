#pragma once

#include "common/map_check/fairness.h"
#include "common/map_check/finding.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pud {

// Everything the check says about one scenario file.
struct CheckResult {
    std::vector<Finding> findings; // file, terrain, units, players, fairness, in that order
    std::vector<StartFigures> starts;

    bool hasError() const;
};

// Checks a scenario file's bytes: whether the game will load and play it, and how fair its
// start positions are.
CheckResult checkMap(std::span<const std::uint8_t> file);

} // namespace pud
