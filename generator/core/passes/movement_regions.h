#pragma once

#include "generator/core/model/generator_map.h"

namespace forgemap {

// Fills the "SQM " and "REGM" grids from the tiles. Tiles the generator does not draw
// (a wall from an opened file, say) keep their values.
void deriveMovementAndRegions(GeneratorMap& map);

} // namespace forgemap
