/*
 * Lists the folders searched for data files, in search order: the current folder, the program's
 * folder, then the installed data folder under the program's folder.
 */
#include "transformer/window/data_folders.h"

#include "common/command_line.h"

#include <QDir>

namespace rotamap {

QStringList dataFolders() {
    const std::filesystem::path programDir = pud::programDir();
    return {QDir::currentPath(), QString::fromStdString(programDir.string()),
            QString::fromStdString(pud::installedDataDir(programDir, "rotamap").string())};
}

} // namespace rotamap
