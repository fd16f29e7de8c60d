#pragma once

#include "generator/core/generator_map.h"

namespace forgemap {

// Sets every plain tile and every straight boundary tile back to variant 0, so that the
// brush recognises the tiles again before the map is edited.
void stripTileVariants(GeneratorMap& map);

} // namespace forgemap
