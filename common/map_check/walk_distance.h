#pragma once

#include "common/map_check/passability.h"
#include "common/map_check/walk_grid.h"

#include <span>
#include <vector>

namespace pud {

struct Cell {
    int x = 0;
    int y = 0;
};

// Steps from the nearest source to every cell for one kind of mover, by breadth-first search
// over the eight neighbours; a diagonal step between two closed cells is not taken. The
// sources count as open. Cells not reached, or farther than `limit` steps when it is not
// negative, hold kUnreached.
std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources, int limit = -1);

// The same into `distance`, which is resized to the map. The walk's own buffers stay with the
// thread from one walk to the next, so a run of walks asks the system for memory once.
// WalkGrid and Walker (walk_grid.h) make such walks without handing out a whole map.
void walkDistances(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   int limit, std::vector<int>& distance);

// How many cells walkDistances reaches, without handing out their distances.
std::size_t reachedCells(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                         int limit);

// One walk from every source at once: for each cell, the index in `sources` of the one source
// that reaches it in the fewest steps, kTied when two or more do, kUnreached when none does.
// The same as comparing one walk per source, cell by cell. At most Walker::kOwners sources.
void closestSource(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   std::vector<int>& owner);

// The connected parts of the cells open to `mover`, numbered from 0 in the order of their first
// cell, by the same steps as walkDistances; kUnreached for closed cells.
std::vector<int> connectedParts(const Passability& map, std::uint8_t mover);

} // namespace pud
