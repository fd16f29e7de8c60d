#pragma once

#include "common/indexed_picture.h"
#include "generator/core/model/generator_map.h"

#include <cstdint>

namespace forgemap {

// The map as a picture of one pixel per cell in the map colours of `terrainTypeIndex`:
// tiles first, then the units in table order. Cells no tile colour paints, and colour
// table entries past the palette, are black. Critters are drawn only when `withCritters`
// asks for them (the large mini-map's "Show critters").
pud::IndexedPicture buildMapPicture(const GeneratorMap& map, std::int32_t terrainTypeIndex,
                                    bool withCritters = false);

} // namespace forgemap
