#pragma once

#include "common/file_io.h"
#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/slider_model.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace forgemap {

// Which signature a written settings file carries: a settings file (".fgs") or a seed
// settings file (".fgd"). It follows the last Save Settings As, not the name written to.
enum class SaveKind { Settings, Seed };

inline constexpr std::string_view kSettingsSignature = "Forgemap Settings File";
inline constexpr std::string_view kSeedSignature = "Seed Generation File  ";
inline constexpr std::size_t kSettingsFileSize = 293; // version 3, the only one written

struct SettingsReadResult {
    bool opened = false;   // false: "Unable to open" was shown and nothing changed
    bool complete = false; // every field was read and the sliders show them
    bool seedFile = false; // carried the seed signature
    bool refused = false;  // carried neither signature: not a settings file, nothing read

    // A settings file read in full puts its display options into effect at once; a seed
    // settings file only changes the fields.
    bool appliesDisplayOptions() const { return complete && !seedFile; }
};

// Writes a version-3 file with the signature of `kind`, whole or not at all. A failure was
// shown.
pud::FileResult writeSettingsFile(const std::filesystem::path& path, SaveKind kind,
                                  const GeneratorSettings& settings, const GeneratorMap& map,
                                  pud::MessageDialog& messages);

// Reads a file of version 1, 2 or 3 into the record and the map's starting resources
// (players 1 to 8), and re-ranges the sliders. A file that ends early keeps what was read
// before the end, but for the sliders: they stay where they stood.
SettingsReadResult readSettingsFile(const std::filesystem::path& path, GeneratorSettings& settings,
                                    SliderModel& sliders, GeneratorMap& map,
                                    pud::MessageDialog& messages);

} // namespace forgemap
