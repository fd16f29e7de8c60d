#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/map_symmetry.h"
#include "generator/core/model/random_source.h"

namespace forgemap {

// Sets every plain tile and every straight boundary tile back to variant 0, so that the
// brush recognises the tiles again before the map is edited.
void stripTileVariants(GeneratorMap& map);

// Picks a picture variant for every plain tile and straight boundary tile; `fillerTilesLevel`
// (0 None .. 4 Ultra) sets how often dirt and grass get a decorated filler variant. Under an
// exact symmetry the images of a cell then take its variant, so the picture repeats too
// (the draws are the same either way).
void addTileVariants(GeneratorMap& map, int fillerTilesLevel, RandomSource& random,
                     const MapSymmetry& symmetry = {});

} // namespace forgemap
