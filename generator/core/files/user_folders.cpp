/*
 * Builds the start-folder layout and tells an installed run from a local one by where forgemap.dat
 * lies.
 */
#include "generator/core/files/user_folders.h"

#include "common/command_line.h"

namespace forgemap {

namespace fs = std::filesystem;

UserFolders UserFolders::startFolder(const fs::path& startDir) {
    return {startDir, startDir, startDir, {}};
}

bool runsInstalled(const fs::path& programDir) {
    std::error_code error;
    // Both checks report an error as false.
    return !fs::exists(programDir / "forgemap.dat", error) &&
           fs::is_regular_file(pud::installedDataDir(programDir, "forgemap") / "forgemap.dat",
                               error);
}

} // namespace forgemap
