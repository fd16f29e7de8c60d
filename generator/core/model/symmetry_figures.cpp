/*
 * Measures how closely a generated map repeats itself under a symmetry. Every cell is compared
 * with each of its images, both by tile class and by the cell's tile transformed for that image.
 * Every unit is checked for a unit of the same kind at each image of its anchor, computed for its
 * footprint size. Each count becomes a share of the pairs examined. The evenness of the starts is
 * measured whether or not the symmetry has any images.
 */
#include "generator/core/model/symmetry_figures.h"

#include "common/map_check/tile_kinds.h"
#include "common/map_check/unit_kinds.h"
#include "common/unit_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace forgemap {

namespace {

// Start markers and workers of either race are one kind each: a start's image may be
// another race's.
unsigned kindOf(unsigned type) {
    if (type == pud::kOrcStartType)
        return pud::kHumanStartType;
    return type == 0x03 ? 0x02 : type;
}

// With nothing compared the share is 1.0, so a map without units or images counts as matching
// fully.
double share(long long matched, long long all) {
    return all == 0 ? 1.0 : static_cast<double>(matched) / static_cast<double>(all);
}

// Start markers of both races are gathered, so a map with none, or with one or two, keeps 1.0.
double startsEvenness(const GeneratorMap& map) {
    std::vector<MapPoint> starts;
    for (std::size_t i = 0; i < map.unitCount; ++i) {
        const auto& u = map.units[i];
        if (u.type == pud::kHumanStartType || u.type == pud::kOrcStartType)
            starts.push_back({u.x, u.y});
    }
    double least = 1.0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Each start is swapped to the front in turn and then swapped back, so the ratio is taken
        // once for every start and the least is kept.
        std::swap(starts[0], starts[i]);
        least = std::min(least, nearestOverSecond(starts.data(), static_cast<int>(starts.size())));
        std::swap(starts[0], starts[i]);
    }
    return least;
}

} // namespace

SymmetryFigures symmetryFigures(const GeneratorMap& map, const MapSymmetry& symmetry) {
    SymmetryFigures figures;
    // This is computed before the early return, so it is filled even without symmetry.
    figures.startsEvenness = startsEvenness(map);
    if (!symmetry.any())
        return figures;
    const int s = map.mapSize;
    long long classes = 0, tiles = 0, pairs = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            MapPoint images[8];
            const int count = symmetry.images(x, y, s - 1, images);
            const std::uint16_t tile = map.tiles[map.cellIndex(x, y)];
            // The first entry from images is skipped, and each other entry is compared once.
            for (int i = 1; i < count; ++i) {
                const std::uint16_t image = map.tiles[map.cellIndex(images[i].x, images[i].y)];
                classes += pud::tileClass(tile) == pud::tileClass(image);
                // tileImage turns the cell's tile the way the i-th mapping moves it, so a
                // transformed tile counts as a match.
                tiles += tileImage(tile, symmetry.map(i)) == image;
                ++pairs;
            }
        }
    long long unitsMatched = 0, unitPairs = 0;
    for (std::size_t u = 0; u < map.unitCount; ++u) {
        const pud::UnitRecord& unit = map.units[u];
        const int size = static_cast<int>(pud::unitFootprint(unit.type));
        MapPoint images[8];
        // The bound s - size (61 for a three-cell footprint on a 64-cell map) makes each image the
        // anchor of a block the unit's size.
        const int count = symmetry.images(unit.x, unit.y, s - size, images);
        for (int i = 1; i < count; ++i) {
            ++unitPairs;
            // This is a linear search over all units for every image; the break keeps any image
            // from counting more than one match.
            for (std::size_t v = 0; v < map.unitCount; ++v) {
                const pud::UnitRecord& other = map.units[v];
                if (kindOf(other.type) == kindOf(unit.type) && other.x == images[i].x &&
                    other.y == images[i].y) {
                    ++unitsMatched;
                    break;
                }
            }
        }
    }
    figures.tileClasses = share(classes, pairs);
    figures.tiles = share(tiles, pairs);
    figures.units = share(unitsMatched, unitPairs);
    return figures;
}

} // namespace forgemap
