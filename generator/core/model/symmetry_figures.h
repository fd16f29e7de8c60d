#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/map_symmetry.h"

namespace forgemap {

// How well a map repeats itself under a symmetry, each a share from 0 to 1 (1 without
// symmetry): over every cell and each of its images, the tile classes that match (water,
// coast, land, forest, rock) and the tiles that show the cell's tile moved with it; over
// every unit and each of its images, those with a unit of the same type (start markers and
// workers of either race alike) whose footprint covers the image of its own.
struct SymmetryFigures {
    double tileClasses = 1.0;
    double tiles = 1.0;
    double units = 1.0;
    // Of every start, its nearest other start as far as its second nearest, at least (1 when
    // the two are as far): how evenly the starts sit round the map. 1 with fewer than three.
    double startsEvenness = 1.0;
};

SymmetryFigures symmetryFigures(const GeneratorMap& map, const MapSymmetry& symmetry);

} // namespace forgemap
