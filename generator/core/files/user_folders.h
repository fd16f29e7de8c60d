#pragma once

#include <filesystem>

namespace forgemap {

// Where forgemap keeps the files it writes while it runs. Run from the build, or from any
// folder that holds its data beside it, all of them stay in the start folder. Installed,
// they go to the user's own folders, and a file the user put in the start folder is still
// read first.
struct UserFolders {
    std::filesystem::path settings; // "Editor.dat", and "default.fgs" of Save As Default
    std::filesystem::path state;    // "current.fgd"
    std::filesystem::path handOff;  // "Forgemap.pud", the map handed to the editor
    std::filesystem::path shipped;  // the installed read-only data (empty: none)

    // Every file in `startDir`, nothing shipped.
    static UserFolders startFolder(const std::filesystem::path& startDir);
};

// True when forgemap runs installed: its data lies in "../share/forgemap/", none beside it.
bool runsInstalled(const std::filesystem::path& programDir);

} // namespace forgemap
