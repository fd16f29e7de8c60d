#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forgemap {

// A preset is an ordinary settings file "NAME.fgs" in a "presets" folder, offered by its
// name: forgemap ships "classic" and "land", and a user adds more by putting files there.
inline constexpr std::string_view kPresetFolder = "presets";
inline constexpr std::string_view kPresetExtension = ".fgs";

// The preset of the default settings: its maps are made as they always were.
inline constexpr std::string_view kClassicPreset = "classic";

// Whether a preset's maps are made with the land cleaned (GeneratorSettings::cleanLand):
// every preset but classic.
inline bool presetCleansLand(std::string_view name) {
    return name != kClassicPreset;
}

// The folders searched, first first: the start folder's, the one beside the program, then
// the installed one, as "default.fgs" is found.
std::vector<std::filesystem::path> presetFolders(const std::filesystem::path& startDir,
                                                 const std::filesystem::path& programDir);

// The file of the preset `name` in the first folder that holds one; nothing for a name
// that is no plain file name.
std::optional<std::filesystem::path> findPreset(std::string_view name,
                                                const std::vector<std::filesystem::path>& folders);

// The names of every preset found in `folders`, sorted, each once.
std::vector<std::string> presetNames(const std::vector<std::filesystem::path>& folders);

} // namespace forgemap
