#include "generator/core/workspace/generator_workspace.h"

#include <utility>

namespace forgemap {

GeneratorWorkspace::GeneratorWorkspace(MessageDialog& messageDialog, FileDialog& fileDialog,
                                       std::filesystem::path start, std::filesystem::path program)
    : messages(messageDialog), files(fileDialog), startDir(std::move(start)),
      programDir(std::move(program)), mapCommands(*map, settings, state, messages, files),
      settingsCommands(*map, settings, sliders, messages, files, startDir),
      driver(*map, settings, state, messages), operations(*map, settings, state, messages),
      editorHandOff(*map, state, settings, messages, files, mapCommands, startDir),
      editModes(*map, settings, state, messages) {}

} // namespace forgemap
