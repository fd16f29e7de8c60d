#pragma once

#include "browser/core/pud_info.h"
#include "browser/picture/map_colors.h"

#include <QImage>

namespace mapvista {

inline constexpr int kPictureSide = 768;

// The 768 x 768 tile picture of a map in the colours of `scheme`, rendered once per map
// and stretched for every display.
QImage RenderPicture(const CPudInfo& info, ColourScheme scheme);

} // namespace mapvista
