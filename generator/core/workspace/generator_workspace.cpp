/*
 * Runs the workspace's file commands and keeps the saved state in step with them. Opening and
 * saving go through mapCommands, and each success calls fileMatches, which marks the current
 * MapChanges version as the file's and copies the shown name, title and path into file_.
 * returnToMapVersion moves the version back or forward, and when that lands on the file's version
 * it puts those three fields back into state. The constructor hands the same map, settings, state
 * and ports to every command object, so those members must be declared, and therefore built,
 * before the commands are.
 */
#include "generator/core/workspace/generator_workspace.h"

#include <utility>

namespace forgemap {

GeneratorWorkspace::GeneratorWorkspace(pud::MessageDialog& messageDialog, FileDialog& fileDialog,
                                       std::filesystem::path start, std::filesystem::path program)
    : messages(messageDialog), files(fileDialog), startDir(std::move(start)),
      programDir(std::move(program)), mapCommands(*map, settings, state, messages, files),
      settingsCommands(*map, settings, sliders, messages, files, startDir),
      driver(*map, settings, state, messages), operations(*map, settings, state, messages),
      editorHandOff(*map, state, settings, messages, files, mapCommands, startDir),
      editModes(*map, settings, state, messages) {}

bool GeneratorWorkspace::mayPutAwayMap(const std::function<SaveOutcome()>& save) {
    if (!mapUnsaved())
        return true;
    const pud::MessageAnswer answer =
        messages.show("Do you want to save your map?", "Warning", pud::MessageIcon::Question,
                      pud::MessageButtons::YesNoCancel);
    if (answer == pud::MessageAnswer::No)
        return true;
    if (answer == pud::MessageAnswer::Cancel)
        return false;
    return save() == SaveOutcome::Saved;
}

OpenResult GeneratorWorkspace::openMap() {
    const std::optional<std::filesystem::path> path = mapCommands.chooseMapToOpen();
    if (!path)
        return {.cancelled = true, .file = {}};
    return openMapFile(*path);
}

OpenResult GeneratorWorkspace::openMapFile(const std::filesystem::path& path) {
    // The question comes before any reading, and its Yes runs this workspace's own saveMap, so a
    // save made here also updates file_ before the new file replaces the map.
    if (!mayPutAwayMap([this] { return saveMap(); }))
        return {.cancelled = true, .file = {}};
    OpenResult result = mapCommands.openMapFile(path);
    if (result.opened()) {
        // Another map: undoing the open must not find the one before it saved.
        changes_.record();
        // Order matters: record gives the opened map a fresh version, then fileMatches marks that
        // version as the file's. For example, latest 3 and file at 1 become current 4 and file at
        // 4, so the map starts saved.
        fileMatches();
    }
    return result;
}

SaveOutcome GeneratorWorkspace::saveMap() {
    return fileMatchesWhenSaved(mapCommands.saveMapCommand());
}

SaveOutcome GeneratorWorkspace::saveMapAs() {
    return fileMatchesWhenSaved(mapCommands.saveMapAsCommand());
}

SaveOutcome GeneratorWorkspace::fileMatchesWhenSaved(SaveOutcome outcome) {
    // Only a real save marks the version; a cancelled or failed outcome leaves the map unsaved and
    // file_ as it was.
    if (outcome == SaveOutcome::Saved)
        fileMatches();
    return outcome;
}

void GeneratorWorkspace::fileMatches() {
    changes_.fileMatches();
    file_ = {state.shownName, state.mapFileTitle, state.mapFilePath};
}

void GeneratorWorkspace::returnToMapVersion(MapChanges::Version version) {
    changes_.returnTo(version);
    // Only a return to the file's own version restores the name and path; any other version
    // differs from the file and keeps what state shows.
    if (mapUnsaved())
        return;
    state.shownName = file_.shownName;
    state.mapFileTitle = file_.title;
    state.mapFilePath = file_.path;
}

bool GeneratorWorkspace::setTerrainEditMode(bool checked) {
    // EditModes reports whether the mode really changed; only then is a new version recorded, so
    // asking for the mode already set leaves the saved or unsaved state alone.
    const bool changed = editModes.setTerrainEditMode(checked);
    if (changed)
        recordChange();
    return changed;
}

} // namespace forgemap
