#pragma once

#include <QStringList>

namespace rotamap {

// Where the window looks for the files it reads but does not own (sounds, tips), in order:
// the current folder, the program's folder (the build puts them there), then
// "../share/rotamap" from it (installed).
QStringList dataFolders();

} // namespace rotamap
