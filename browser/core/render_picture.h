#pragma once

#include "browser/core/map_colors.h"
#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"

namespace mapvista {

inline constexpr int kPictureSide = 768;

// The 768 x 768 tile picture of a map in the colours of `scheme`, rendered once per map
// and stretched for every display.
RgbPicture RenderPicture(const CPudInfo& info, ColourScheme scheme);

// The same tile picture stretched onto `target` of `picture` and cut at `clip`, each pixel
// worked out from the map itself, as the stretch of RenderPicture would give it, without
// drawing the 768 x 768 picture first.
void StretchTiles(RgbPicture& picture, const CPudInfo& info, ColourScheme scheme, const Box& target,
                  const Box& clip);

} // namespace mapvista
