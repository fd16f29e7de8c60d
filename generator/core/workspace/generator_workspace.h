#pragma once

#include "generator/core/commands/edit_modes.h"
#include "generator/core/commands/editor_handoff.h"
#include "generator/core/commands/generation_driver.h"
#include "generator/core/commands/map_file_commands.h"
#include "generator/core/commands/map_operations.h"
#include "generator/core/commands/settings_commands.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/ports/file_dialog.h"
#include "generator/core/ports/message_dialog.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace forgemap {

// The generator without a front end, and the one place it is put together: the map, the
// settings and their sliders, the command state with the random source, and the command
// objects working on them. A front end brings the two ports (messages and file dialogs):
// the window its boxes, the command line the console, tests and benchmarks their fakes.
struct GeneratorWorkspace {
    GeneratorWorkspace(MessageDialog& messageDialog, FileDialog& fileDialog,
                       std::filesystem::path start, std::filesystem::path program);
    GeneratorWorkspace(const GeneratorWorkspace&) = delete;
    GeneratorWorkspace& operator=(const GeneratorWorkspace&) = delete;

    // The map of `seed` from the settings as they stand (see GenerationDriver::generate).
    bool generate(std::uint32_t seed) { return driver.generate(seed); }

    // The settings and sliders every start begins with, before any file is read.
    void applyStartValues() { forgemap::applyStartValues(settings, sliders); }
    // Where the template is looked for, in order.
    std::vector<std::filesystem::path> templateCandidates() const {
        return forgemap::templateCandidates(startDir, programDir);
    }

    MessageDialog& messages;
    FileDialog& files;
    const std::filesystem::path startDir;
    const std::filesystem::path programDir;

    // The map's fixed-size grids are too large for the stack.
    const std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    SliderModel sliders;
    GeneratorState state;

    MapFileCommands mapCommands;
    SettingsCommands settingsCommands;
    GenerationDriver driver;
    MapOperations operations;
    EditorHandOff editorHandOff;
    EditModes editModes;
};

} // namespace forgemap
