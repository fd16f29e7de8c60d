#pragma once

#include "browser/core/rgb_picture.h"

#include <QImage>

namespace mapvista {

// A copy of `picture` as an RGB32 image, which stores its pixels the same way.
QImage toQImage(const RgbPicture& picture);

} // namespace mapvista
