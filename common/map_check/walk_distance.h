#pragma once

#include "common/map_check/passability.h"

#include <span>
#include <vector>

namespace pud {

struct Cell {
    int x = 0;
    int y = 0;
};

inline constexpr int kUnreached = -1;

// Steps from the nearest source to every cell for one kind of mover, by breadth-first search
// over the eight neighbours; a diagonal step between two closed cells is not taken. The
// sources count as open. Cells not reached hold kUnreached.
std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources);

} // namespace pud
