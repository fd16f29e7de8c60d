#pragma once

#include "generator/core/commands/map_file_commands.h"
#include "generator/core/files/user_folders.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"
#include "generator/core/ports/file_dialog.h"
#include "generator/core/ports/message_dialog.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace forgemap {

// What a hand-off did, for the window to show.
struct HandOffOutcome {
    std::string locatedEditor; // file name of an editor the user has just located
    bool started = false;
};

// The Edit button: the map goes to the game's map editor as "Forgemap.pud" in the start
// folder. Where the editor lives is asked once and kept in "Editor.dat" beside it. The
// editor gets the scenario's path as one argument and is never run through a shell.
// Installed, both go to the user's folders instead; an "Editor.dat" in the start folder is
// still read first.
class EditorHandOff {
public:
    // Starts `program` with `scenario` as its only argument, without waiting for it; false
    // when it could not be started.
    using StartProgram = std::function<bool(const std::filesystem::path& program,
                                            const std::filesystem::path& scenario)>;

    EditorHandOff(GeneratorMap& map, GeneratorState& state, const GeneratorSettings& settings,
                  MessageDialog& messages, FileDialog& files, MapFileCommands& mapCommands,
                  std::filesystem::path startDir);

    void useFolders(const UserFolders& folders) { folders_ = folders; }

    HandOffOutcome handOffToEditor(const StartProgram& start);

private:
    std::optional<std::filesystem::path> recordedEditor(const std::filesystem::path& dir) const;
    std::optional<std::filesystem::path> locateEditor(HandOffOutcome& outcome);

    GeneratorMap& map_;
    GeneratorState& state_;
    const GeneratorSettings& settings_;
    MessageDialog& messages_;
    FileDialog& files_;
    MapFileCommands& mapCommands_;
    std::filesystem::path startDir_;
    UserFolders folders_;
};

// True for a regular file (links followed) that someone may execute.
bool isProgramFile(const std::filesystem::path& path);

} // namespace forgemap
