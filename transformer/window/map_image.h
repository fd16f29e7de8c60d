/*
 * Declares the conversion from a map picture into a Qt image.
 */
#pragma once

#include "transformer/core/map_picture.h"

#include <QImage>

namespace rotamap {

QImage toImage(const MapPicture& picture);

} // namespace rotamap
