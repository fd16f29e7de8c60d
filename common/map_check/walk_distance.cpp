/*
 * The public walks run on this thread's WalkGrid and Walker, which are reused from call to call.
 * Each call first builds the grid for the mover, then starts the walker on it. It seeds only the
 * sources inside the grid and steps until done. Results are read back through grid.at(x, y) in row
 * order, so they line up with the map's cells. Any earlier walk's state in these objects is
 * overwritten.
 */
#include "walk_distance.h"

namespace pud {

namespace {

// The grid and the walker of this thread, kept from one call to the next.
struct Scratch {
    // References, not copies, so every call on one thread works in the same buffers.
    WalkGrid& grid;
    Walker& walker;
};

Scratch scratch() {
    return {threadGrid(), threadWalker()};
}

// A walk from `sources` no farther than `limit` steps (all the way when negative), left in
// `s.walker`.
void walkFrom(const Scratch& s, const Passability& map, std::uint8_t mover,
              std::span<const Cell> sources, int limit) {
    // The walker starts from the freshly built grid, so build must come first. Sources off the
    // grid are skipped without a word.
    s.grid.build(map, mover);
    s.walker.begin(s.grid);
    for (const Cell& source : sources)
        if (source.x >= 0 && source.y >= 0 && source.x < s.grid.width() &&
            source.y < s.grid.height())
            s.walker.seed(s.grid.at(source.x, source.y));
    // A negative limit walks until step() finds nothing left. Otherwise it stops once the walker's
    // level reaches the limit.
    while ((limit < 0 || s.walker.level() < limit) && s.walker.step()) {
    }
}

} // namespace

void walkDistances(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   int limit, std::vector<int>& distance) {
    // Cleared first, so an empty map leaves no stale distances from an earlier call.
    distance.clear();
    if (map.cells.empty())
        return;
    Scratch s = scratch();
    walkFrom(s, map, mover, sources, limit);
    distance.resize(map.cells.size());
    auto out = distance.begin();
    for (int y = 0; y < s.grid.height(); ++y)
        for (int x = 0; x < s.grid.width(); ++x)
            *out++ = s.walker.steps(s.grid.at(x, y));
}

std::size_t reachedCells(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                         int limit) {
    if (map.cells.empty())
        return 0;
    Scratch s = scratch();
    walkFrom(s, map, mover, sources, limit);
    // Counts the cells the walker recorded without copying any distances.
    return s.walker.cells().size();
}

std::vector<int> walkDistances(const Passability& map, std::uint8_t mover,
                               std::span<const Cell> sources, int limit) {
    std::vector<int> distance;
    walkDistances(map, mover, sources, limit, distance);
    return distance;
}

void closestSource(const Passability& map, std::uint8_t mover, std::span<const Cell> sources,
                   std::vector<int>& owner) {
    owner.clear();
    if (map.cells.empty())
        return;
    Scratch s = scratch();
    s.grid.build(map, mover);
    s.walker.begin(s.grid);
    // Each source keeps its position in `sources` as its owner tag, even when an earlier source
    // was skipped.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Cell& source = sources[i];
        if (source.x >= 0 && source.y >= 0 && source.x < s.grid.width() &&
            source.y < s.grid.height())
            s.walker.seedOwned(s.grid.at(source.x, source.y), static_cast<int>(i));
    }
    // No limit here: ownership is settled only once the walk runs out.
    while (s.walker.stepOwned()) {
    }
    owner.resize(map.cells.size());
    auto out = owner.begin();
    for (int y = 0; y < s.grid.height(); ++y)
        for (int x = 0; x < s.grid.width(); ++x) {
            // Cells the walk never reached report kUnreached instead of an owner.
            const int at = s.grid.at(x, y);
            *out++ = s.walker.reached(at) ? s.walker.owner(at) : kUnreached;
        }
}

std::vector<int> connectedParts(const Passability& map, std::uint8_t mover) {
    std::vector<int> part;
    if (map.cells.empty())
        return part;
    Scratch s = scratch();
    s.grid.build(map, mover);
    // Kept with the thread, like the grid. Labels are stored by grid index and read back through
    // grid.at.
    thread_local std::vector<int> padded;
    labelParts(s.grid, padded);
    part.resize(map.cells.size());
    auto out = part.begin();
    for (int y = 0; y < s.grid.height(); ++y)
        for (int x = 0; x < s.grid.width(); ++x)
            *out++ = padded[static_cast<std::size_t>(s.grid.at(x, y))];
    return part;
}

} // namespace pud
