#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/random_source.h"
#include "generator/core/passes/terrain_brush.h"

namespace forgemap {

// Grows `pair.newCode` over `pair.oldCode` by random walks of the brush, as many and as long
// as the terrain's two sliders say, mirrored on a symmetrical map; then cleans pinches.
void growTerrain(GeneratorMap& map, const GeneratorSettings& settings, RandomSource& random,
                 TerrainPair pair);

// Closes spots where the old terrain reaches into the new one only through the shared
// bottom corners of two or three cells in a row, which the tileset cannot show well.
void cleanPinches(GeneratorMap& map, TerrainPair pair, const MapSymmetry& symmetry = {});

} // namespace forgemap
