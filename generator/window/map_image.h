#pragma once

#include "generator/core/model/generator_map.h"

#include <QImage>

#include <cstdint>

namespace forgemap {

// The map picture of the core (one pixel per cell) as an image to paint.
QImage mapImage(const GeneratorMap& map, std::int32_t terrainTypeIndex, bool withCritters = false);

} // namespace forgemap
