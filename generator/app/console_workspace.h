#pragma once

#include "generator/app/console_dialogs.h"
#include "generator/core/workspace/generator_workspace.h"

#include <filesystem>
#include <optional>

namespace forgemap {

// The command line's generator: the workspace with its messages on the console and no file
// dialogs, started in the current folder.
struct ConsoleWorkspace {
    ConsoleMessages messages;
    NoFileDialog files;
    GeneratorWorkspace workspace;
    bool builtInTemplate = false; // no template file was found

    ConsoleWorkspace();

    // The start of a command: start values, then the template. With `templateFile`, only
    // that file is tried. False when a template was found but cannot be used.
    bool start(const std::optional<std::filesystem::path>& templateFile = std::nullopt);
};

} // namespace forgemap
