#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/map_symmetry.h"

#include <cstdint>
#include <vector>

namespace forgemap {

// Cuts forest to grass and breaks rock to dirt in `cells`, with their copies under
// `symmetry`. A boundary cell the brush refuses at first (a neighbour of another kind in
// the way) is tried again once its neighbours are cleared.
void clearForestAndRock(GeneratorMap& map, const std::vector<MapPoint>& cells,
                        const MapSymmetry& symmetry);

} // namespace forgemap
