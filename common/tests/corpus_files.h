#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pud::testing {

// The scenario files (".pud") of the folder that PUD_CORPUS names, sorted; none when it is
// unset or names no folder. Tests over real files skip when there are none.
inline std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    const char* folder = std::getenv("PUD_CORPUS");
    if (!folder || !*folder || !std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pud")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pud::testing
