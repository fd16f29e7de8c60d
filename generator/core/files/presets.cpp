/*
 * Finds preset settings files by name, lists the names on offer, and sets the generation choices a
 * preset file cannot hold. presetNames checks each name it finds through findPreset, so listing
 * and loading accept the same names.
 */
#include "generator/core/files/presets.h"

#include "common/command_line.h"
#include "generator/core/model/landform.h"

#include <algorithm>
#include <system_error>

namespace forgemap {

namespace fs = std::filesystem;

void choosePresetGeneration(GeneratorSettings& settings, std::string_view name) {
    settings.landform = landformOfPreset(name);
    // Only the exact name "classic" keeps the old behaviour; the comparison is case-sensitive, so
    // "Classic" gets the finished choices.
    const bool finished = name != kClassicPreset;
    settings.cleanLand = finished;
    settings.deepWater = finished;
    settings.darkGround = finished;
}

std::vector<fs::path> presetFolders(const fs::path& startDir, const fs::path& programDir) {
    return {startDir / kPresetFolder, programDir / kPresetFolder,
            pud::installedDataDir(programDir, "forgemap") / kPresetFolder};
}

std::optional<fs::path> findPreset(std::string_view name, const std::vector<fs::path>& folders) {
    // A name reaches no other folder: no separators, no "." or "..".
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\:") != name.npos)
        return std::nullopt;
    std::error_code error;
    for (const fs::path& folder : folders) {
        fs::path file = folder / (std::string(name) + std::string(kPresetExtension));
        // An error here counts as no file, and the next folder is tried.
        if (fs::is_regular_file(file, error))
            return file;
    }
    return std::nullopt;
}

std::vector<std::string> presetNames(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path& file = it->path();
            if (file.extension() == kPresetExtension && it->is_regular_file(error) &&
                findPreset(file.stem().string(), {folder}))
                names.push_back(file.stem().string());
        }
    }
    // A name found in more than one folder is listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace forgemap
