#pragma once

#include "generator/core/model/generator_settings.h"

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

// The choices of the generation a preset makes besides its file, which cannot hold them:
// the landform of its name (landformOfPreset), and for every preset but classic, whose maps
// are made as they always were, the land cleaned, deep water offshore and dark ground, so
// that its maps are played and look as they come.
void choosePresetGeneration(GeneratorSettings& settings, std::string_view name);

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
