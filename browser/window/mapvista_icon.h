#pragma once

#include <QIcon>

namespace mapvista {

// The program's icon: a small map with a gold mine and a start position.
QIcon mapvistaIcon();
// Toolbar images the style does not offer.
QIcon mapvistaPrintIcon();
QIcon mapvistaModeIcon(bool allUnits);

} // namespace mapvista
