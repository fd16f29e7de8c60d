#pragma once

#include "generator/app/console_dialogs.h"
#include "generator/core/commands/generation_driver.h"
#include "generator/core/commands/map_file_commands.h"
#include "generator/core/commands/settings_commands.h"
#include "generator/core/model/slider_model.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace forgemap {

// What the window holds, without a window: the map, the settings and their sliders, the
// command state, and the commands working on them, answered on the console.
struct Session {
    GeneratorMap map;
    GeneratorSettings settings;
    SliderModel sliders;
    GeneratorState state;
    ConsoleMessages messages;
    NoFileDialog files;
    std::filesystem::path startDir;
    std::filesystem::path programDir;
    MapFileCommands mapCommands{map, settings, state, messages, files};
    SettingsCommands settingsCommands;
    GenerationDriver driver{map, settings, state, messages};
    bool builtInTemplate = false; // no template file was found

    Session();

    // The start of the program: start values, then the template. With `templateFile`, only
    // that file is tried. False when a template was found but cannot be used.
    bool start(const std::optional<std::filesystem::path>& templateFile = std::nullopt);
};

} // namespace forgemap
