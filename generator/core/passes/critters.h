#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/map_symmetry.h"
#include "generator/core/model/random_source.h"

namespace forgemap {

// Scatters the critters of `crittersLevel` (0 None .. 4 Ultra) over plain grass and dirt,
// away from every unit; the units already there stay. Under an exact symmetry each critter
// comes with its images, all or none of them.
void placeCritters(GeneratorMap& map, int crittersLevel, RandomSource& random,
                   const MapSymmetry& symmetry = {});

// 0 when a critter was added at (x, y), 1 otherwise.
int placeCritter(GeneratorMap& map, int x, int y);

// Deals the critters out in turn to the human players, and with `keepNeutralCritters` to the
// neutral player too, so each human sees around them from the start.
void makeSpotters(GeneratorMap& map, bool keepNeutralCritters);

} // namespace forgemap
