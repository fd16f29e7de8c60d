#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"

namespace mapvista {

inline constexpr int kPictureSide = 768;

// The 768 x 768 tile picture of a map in the colours of `scheme`, rendered once per map
// and stretched for every display.
RgbPicture RenderPicture(const CPudInfo& info, ColourScheme scheme);

} // namespace mapvista
