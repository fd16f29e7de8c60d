#pragma once

#include "common/message_dialog.h"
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
#include "generator/core/workspace/map_changes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forgemap {

// The generator without a front end, and the one place it is put together: the map, the
// settings and their sliders, the command state with the random source, and the command
// objects working on them. A front end brings the two ports (messages and file dialogs):
// the window its boxes, the command line the console, tests and benchmarks their fakes.
// Whether the map is unsaved follows from the changes recorded here, the versions the
// front end puts back and the outcomes of opening and saving; no command sets it.
struct GeneratorWorkspace {
    GeneratorWorkspace(pud::MessageDialog& messageDialog, FileDialog& fileDialog,
                       std::filesystem::path start, std::filesystem::path program);
    GeneratorWorkspace(const GeneratorWorkspace&) = delete;
    GeneratorWorkspace& operator=(const GeneratorWorkspace&) = delete;

    // The map of `seed` from the settings as they stand (see GenerationDriver::generate).
    bool generate(std::uint32_t seed) { return driver.generate(seed); }

    // The settings and sliders every start begins with, before any file is read.
    void applyStartValues() { forgemap::applyStartValues(settings, sliders); }
    // A change of the map, recorded by whoever records the steps of the map (the window's
    // undo record): a new version of the map, unsaved until it is saved.
    void recordChange() { changes_.record(); }
    // The version of the map on screen, kept with a recorded map, and the return to it when
    // that map is put back (Undo, Redo): back at the version of its file, the map is saved
    // and takes the file's name and path again (it may have been recorded before the save).
    MapChanges::Version mapVersion() const { return changes_.version(); }
    void returnToMapVersion(MapChanges::Version version);
    bool mapUnsaved() const { return changes_.unsaved(); }

    // Before the map on screen is put away (Open Map, Exit): while it is unsaved, asks "Do
    // you want to save your map?"; Yes runs `save`. True when the map may go: No, or Yes and
    // the map really saved (a cancelled save dialog or a failed save keeps it).
    bool mayPutAwayMap(const std::function<SaveOutcome()>& save);
    // Open Map: the file dialog, then openMapFile.
    OpenResult openMap();
    // Open Map with its file chosen: the question above (Yes is Save Map), then the file
    // read; the map opened is a new version, which matches its file.
    OpenResult openMapFile(const std::filesystem::path& path);
    // Save Map and Save Map As: a map saved as a scenario matches its file (a picture does
    // not save it).
    SaveOutcome saveMap();
    SaveOutcome saveMapAs();
    // Terrain Edit Mode: a change of the map when the mode changes (see EditModes).
    bool setTerrainEditMode(bool checked);

    // Where the template is looked for, in order.
    std::vector<std::filesystem::path> templateCandidates() const {
        return forgemap::templateCandidates(startDir, programDir);
    }

    pud::MessageDialog& messages;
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

private:
    SaveOutcome fileMatchesWhenSaved(SaveOutcome outcome);
    // The map on screen is the one of the file just opened or saved.
    void fileMatches();

    MapChanges changes_;
    // The name and path of the map's file, as they stood when it last matched it.
    struct {
        std::string shownName;
        std::string title;
        std::filesystem::path path;
    } file_;
};

} // namespace forgemap
