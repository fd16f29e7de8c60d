#pragma once

#include "common/file_io.h"
#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"
#include "generator/core/ports/file_dialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace forgemap {

// Open Map's outcome: cancelled by the user, or the file read, or why it was not (the
// message was shown).
struct OpenResult {
    bool cancelled = false;
    pud::FileResult file;
    bool opened() const { return !cancelled && file; }
};

// What Save Map and Save Map As came to. `Picture`: Save Map As wrote a GIF picture, and
// the map itself is no more saved than it was.
enum class SaveOutcome { Saved, Picture, Cancelled, Failed };

// The File menu's map commands: Open Map, Save Map, Save Map As, and the template read at
// start. The user is reached only through the two dialog interfaces.
class MapFileCommands {
public:
    MapFileCommands(GeneratorMap& map, GeneratorSettings& settings, GeneratorState& state,
                    pud::MessageDialog& messages, FileDialog& files);

    // Reads the first template that can be opened; says so when none can. True when one
    // of the candidates was read as a scenario.
    bool loadTemplate(const std::vector<std::filesystem::path>& candidates);

    // Open Map's file dialog; nothing when it was cancelled.
    std::optional<std::filesystem::path> chooseMapToOpen();
    SaveOutcome saveMapCommand();
    SaveOutcome saveMapAsCommand();

    // Reads a scenario file into the map; the file becomes the map's. Whether an unsaved map
    // may go is the caller's question (GeneratorWorkspace::openMapFile).
    OpenResult openMapFile(const std::filesystem::path& path);
    // Writes the scenario, whole or not at all; a failure was shown.
    pud::FileResult saveMapFile(const std::filesystem::path& path);

    // What the file last opened lacked or had cut (see ReadOutcome::damage).
    const std::vector<std::string>& openedDamage() const { return openedDamage_; }

private:
    void applyOpenedFile(const std::filesystem::path& path);
    void refuseFile(const std::string& reason, const std::filesystem::path& path);

    GeneratorMap& map_;
    GeneratorSettings& settings_;
    GeneratorState& state_;
    pud::MessageDialog& messages_;
    FileDialog& files_;
    std::vector<std::string> openedDamage_;
};

// Where the template "forgemap.dat" is looked for: the start folder first, then beside the
// program (the build), then in the installed data folder "../share/forgemap/".
std::vector<std::filesystem::path> templateCandidates(const std::filesystem::path& startDir,
                                                      const std::filesystem::path& programDir);

} // namespace forgemap
