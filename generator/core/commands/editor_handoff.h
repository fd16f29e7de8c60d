#pragma once

#include "common/message_dialog.h"
#include "generator/core/commands/editor_command.h"
#include "generator/core/commands/map_file_commands.h"
#include "generator/core/files/user_folders.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"
#include "generator/core/ports/file_dialog.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace forgemap {

// What a hand-off did, for the window to show.
struct HandOffOutcome {
    std::string locatedEditor; // file name of an editor the user has just located
    bool started = false;
    // The map was made ready for the editor (its tile variants laid anew) and written, or
    // tried to be: a change of the map, so that leaving asks about the user's own file.
    bool changedMap = false;
};

// The Edit button: the map goes to the game's map editor as "Forgemap.pud" in the start
// folder. Where the editor lives is asked once and kept in "Editor.dat" beside it: a
// program's path, or a command template in which "%s" stands for the scenario (`wine
// "%s"`, see editorCommand). The path always reaches the editor as (part of) one argument
// and is never run through a shell. Installed, both go to the user's folders instead; an
// "Editor.dat" in the start folder is still read first.
class EditorHandOff {
public:
    // Starts the command without waiting for it. Returns why it could not be started (the
    // system's words), or nothing when it started.
    using StartProgram = std::function<std::string(const EditorCommand& command)>;

    EditorHandOff(GeneratorMap& map, GeneratorState& state, const GeneratorSettings& settings,
                  pud::MessageDialog& messages, FileDialog& files, MapFileCommands& mapCommands,
                  std::filesystem::path startDir);

    void useFolders(const UserFolders& folders) { folders_ = folders; }

    HandOffOutcome handOffToEditor(const StartProgram& start);

private:
    std::optional<std::string> recordedEditor(const std::filesystem::path& dir) const;
    std::optional<std::string> locateEditor(HandOffOutcome& outcome);

    GeneratorMap& map_;
    GeneratorState& state_;
    const GeneratorSettings& settings_;
    pud::MessageDialog& messages_;
    FileDialog& files_;
    MapFileCommands& mapCommands_;
    std::filesystem::path startDir_;
    UserFolders folders_;
};

// True for a regular file (links followed) that someone may execute.
bool isProgramFile(const std::filesystem::path& path);

} // namespace forgemap
