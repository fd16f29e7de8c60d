/*
 * Wraps the generator workspace as a Qt object that the window's widgets drive. Each command that
 * may change the map goes through recordChange. That takes a snapshot before and after the command
 * and pushes a MapChange onto the undo stack only when sameMap finds the two differ. refresh then
 * re-emits the title, summary, slider, check box and map signals. Painting works differently:
 * beginStroke keeps a snapshot in strokeStart_, and endStroke records the whole stroke as one
 * step. For that reason recordChange, bringBack, undo and redo close an open stroke first.
 * Settings loads and saves report through settingsRead, which updates the status line.
 */
#include "generator/window/forgemap_doc.h"

#include "generator/core/files/presets.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/window/map_change.h"

#include <QProcess>

#include <utility>

namespace forgemap {

namespace {

constexpr int kUndoLimit = 50; // each step keeps two copies of the map

// Compares the maps by writing each with its settings to scenario form, plus the shown name and
// file path. Seeds, sliders and version are left out, so a generation cancelled after only the
// seeds moved pushes no step.
bool sameMap(const MapSnapshot& a, const MapSnapshot& b) {
    return writeScenario(*a.map, a.settings) == writeScenario(*b.map, b.settings) &&
           a.shownName == b.shownName && a.mapFilePath == b.mapFilePath;
}

} // namespace

CForgemapDoc::CForgemapDoc(pud::MessageDialog& messages, FileDialog& files,
                           std::filesystem::path startDir, std::filesystem::path programDir,
                           QObject* parent)
    : QObject(parent), workspace_(messages, files, std::move(startDir), std::move(programDir)) {
    // Set while the stack is still empty; once the limit is reached, QUndoStack deletes the oldest
    // steps as new ones are pushed.
    undoStack_.setUndoLimit(kUndoLimit);
    // The driver reports progress through a plain callback, turned into a signal here; it captures
    // this, which the workspace member cannot outlive.
    workspace_.driver.progress = [this](int position) { emit progressChanged(position); };
    // Caches the first title so that showTitle emits titleChanged only when the text really
    // changes.
    title_ = title();
}

CForgemapDoc::~CForgemapDoc() {
    // The commands on the stack point back at the document.
    undoStack_.clear();
}

QString CForgemapDoc::title() const {
    QString text = QStringLiteral("Forgemap");
    // The name and asterisk appear only once a map has a name: "Forgemap - Isles*" for a named
    // unsaved map, plain "Forgemap" for the starting template.
    if (!workspace_.state.shownName.empty()) {
        text += " - " + QString::fromStdString(workspace_.state.shownName);
        if (workspace_.mapUnsaved())
            text += '*';
    }
    return text;
}

void CForgemapDoc::showTitle() {
    const QString newTitle = title();
    if (newTitle != title_) {
        title_ = newTitle;
        emit titleChanged(title_);
    }
}

// Re-derives everything the widgets show. Clearing shortfall_ here is why placementWarning is
// empty after any command but a generation, since reportPlacement sets it again after this
// refresh.
void CForgemapDoc::refresh() {
    showTitle();
    // Nothing is said of the template the program starts with.
    const std::string& name = workspace_.state.shownName;
    summary_ =
        name.empty() ? MapSummary{} : summariseMap(*workspace_.map, workspace_.settings, name);
    shortfall_.clear();
    emit summaryChanged();
    emit slidersChanged();
    emit checkBoxesChanged();
    emit mapChanged();
}

void CForgemapDoc::useFolders(const UserFolders& folders) {
    // Both the settings commands and the editor hand-off write into these folders, so this must
    // come before start().
    workspace_.settingsCommands.useFolders(folders);
    workspace_.editorHandOff.useFolders(folders);
}

void CForgemapDoc::start() {
    status_ = QStringLiteral("Default");
    workspace_.applyStartValues();
    // Order matters: the template map is loaded before the default settings are read.
    workspace_.mapCommands.loadTemplate(workspace_.templateCandidates());
    const SettingsReadResult result =
        workspace_.settingsCommands.loadDefaultSettings(workspace_.programDir);
    status_ = QString::fromStdString(workspace_.settingsCommands.statusText());
    emit statusChanged(status_);
    if (result.appliesDisplayOptions())
        emit displayOptionsChanged();
    // Runs after the default settings are read, so Terrain Edit Mode and the sliders follow
    // whatever map size that file set.
    mapSizeChosen();
    refresh();
}

// Deep-copies the map into a new shared object so later edits leave the snapshot alone. The map
// version lets restore bring back the saved or unsaved state with it.
MapSnapshot CForgemapDoc::snapshot() const {
    return {std::make_shared<GeneratorMap>(*workspace_.map),
            workspace_.settings,
            workspace_.sliders,
            workspace_.state.shownName,
            workspace_.state.mapFileTitle,
            workspace_.state.mapFilePath,
            workspace_.state.mapSeed,
            workspace_.state.currentSeed,
            workspace_.mapVersion()};
}

// Puts back every recorded field except currentSeed, which bringBack handles itself; undo and redo
// leave the current seed where it is.
void CForgemapDoc::restore(const MapSnapshot& snapshot) {
    *workspace_.map = *snapshot.map;
    workspace_.settings = snapshot.settings;
    workspace_.sliders = snapshot.sliders;
    workspace_.state.shownName = snapshot.shownName;
    workspace_.state.mapFileTitle = snapshot.mapFileTitle;
    workspace_.state.mapFilePath = snapshot.mapFilePath;
    workspace_.state.mapSeed = snapshot.mapSeed;
    // The map comes back as it was recorded, saved when that was the map of its file.
    workspace_.returnToMapVersion(snapshot.version);
    if (workspace_.state.terrainEditMode) {
        // A map recorded outside Terrain Edit Mode loses its variants: no longer that map.
        const auto tiles = workspace_.map->tiles;
        stripTileVariants(*workspace_.map);
        if (workspace_.map->tiles != tiles)
            workspace_.recordChange();
    }
    refresh();
}

void CForgemapDoc::recordChange(const QString& text, const std::function<bool()>& command,
                                bool generation) {
    // An open stroke becomes its own step first, so it is not folded into this command's before
    // snapshot.
    endStroke();
    MapSnapshot before = snapshot();
    // The command's true result marks the map changed. The after snapshot is taken next so its
    // version includes that mark.
    if (command())
        workspace_.recordChange();
    MapSnapshot after = snapshot();
    // Whether a step is pushed depends only on the two snapshots. Open Map returns false yet still
    // gets a step when another file was loaded.
    if (!sameMap(before, after))
        undoStack_.push(
            new MapChange(*this, text, std::move(before), std::move(after), generation));
    refresh();
}

void CForgemapDoc::generate() {
    recordGeneration(tr("Generate"), [this] { return workspace_.driver.generateMap(); });
}

void CForgemapDoc::regenerateLastMap() {
    recordGeneration(tr("Regenerate Last Map"),
                     [this] { return workspace_.driver.regenerateLastMap(); });
}

void CForgemapDoc::recordGeneration(const QString& text, const std::function<bool()>& generation) {
    // A generation cancelled at the question about human players leaves the map as it was
    // (only the seeds have moved on).
    bool made = false;
    // made is captured by reference and read after recordChange returns.
    recordChange(
        text,
        [&] {
            made = generation();
            return made;
        },
        true);
    // reportPlacement runs after recordChange's refresh, so the shortfall it sets survives that
    // refresh's clearing.
    if (made)
        reportPlacement();
}

void CForgemapDoc::reportPlacement() {
    // What could not be placed stays in sight until the next map; a whole map shows the
    // settings file again.
    const std::string shortfall = placementShortfall(workspace_.settings, workspace_.state);
    // An empty shortfall puts the settings file's status text back on the status line.
    status_ = QString::fromStdString(shortfall.empty() ? workspace_.settingsCommands.statusText()
                                                       : shortfall);
    emit statusChanged(status_);
    shortfall_ = QString::fromStdString(shortfall);
    emit summaryChanged();
}

void CForgemapDoc::saveCurrentSettingsForSeed() {
    workspace_.settingsCommands.saveCurrentSettings();
}

void CForgemapDoc::generateFromSeed(std::uint32_t seed,
                                    const std::filesystem::path& seedSettingsFile) {
    // seedSettingsFile is captured by reference; the lambda runs before generateFromSeed returns.
    recordGeneration(tr("Generate From Seed"), [this, seed, &seedSettingsFile] {
        return workspace_.driver.generateFromSeed(seed, seedSettingsFile,
                                                  workspace_.settingsCommands, workspace_.sliders);
    });
}

void CForgemapDoc::openMap() {
    // Starts as a cancelled result, so mapFileUsed is emitted only when the open succeeded.
    OpenResult result{.cancelled = true, .file = {}};
    recordChange(tr("Open Map"), [&] {
        result = workspace_.openMap();
        return false; // an opened map is its file
    });
    if (result.opened())
        emit mapFileUsed(QString::fromStdString(workspace_.state.mapFilePath.string()));
}

void CForgemapDoc::openMapFile(const std::filesystem::path& path) {
    OpenResult result{.cancelled = true, .file = {}};
    recordChange(tr("Open Map"), [&] {
        result = workspace_.openMapFile(path);
        return false; // an opened map is its file
    });
    if (result.opened())
        emit mapFileUsed(QString::fromStdString(path.string()));
}

void CForgemapDoc::saveMap() {
    mapSaveDone(workspace_.saveMap());
}

SaveOutcome CForgemapDoc::saveMapAs() {
    return mapSaveDone(workspace_.saveMapAs());
}

// refresh runs whatever the outcome, so the asterisk leaves the title after a save. Only a real
// save adds the file to the recent files.
SaveOutcome CForgemapDoc::mapSaveDone(SaveOutcome outcome) {
    if (outcome == SaveOutcome::Saved)
        emit mapFileUsed(QString::fromStdString(workspace_.state.mapFilePath.string()));
    refresh();
    return outcome;
}

bool CForgemapDoc::confirmExit() {
    // The workspace may offer to save through Save Map As; its answer decides whether the program
    // ends.
    return workspace_.mayPutAwayMap([this] { return saveMapAs(); });
}

// The save commands pass a default result here, just to update the status line and refresh.
void CForgemapDoc::settingsRead(const SettingsReadResult& result) {
    status_ = QString::fromStdString(workspace_.settingsCommands.statusText());
    emit statusChanged(status_);
    // A complete file has set the title already; one that ended early sets it here.
    if (result.opened)
        workspace_.sliders.updateBaseLabel(workspace_.settings);
    if (result.appliesDisplayOptions())
        emit displayOptionsChanged();
    refresh();
}

void CForgemapDoc::loadSettings() {
    settingsRead(workspace_.settingsCommands.loadSettingsCommand());
}

void CForgemapDoc::loadSettingsFile(const std::filesystem::path& path) {
    settingsRead(workspace_.settingsCommands.loadSettingsFile(path));
}

QStringList CForgemapDoc::presetNames() const {
    QStringList names;
    // Preset names are gathered from folders derived from both the start and program folders.
    for (const std::string& name :
         forgemap::presetNames(presetFolders(workspace_.startDir, workspace_.programDir)))
        names << QString::fromStdString(name);
    return names;
}

void CForgemapDoc::loadPreset(const QString& name) {
    settingsRead(workspace_.settingsCommands.loadPreset(name.toStdString(), workspace_.programDir));
}

void CForgemapDoc::saveSettings() {
    workspace_.settingsCommands.saveSettingsCommand();
    settingsRead({});
}

void CForgemapDoc::saveSettingsAs() {
    workspace_.settingsCommands.saveSettingsAsCommand();
    settingsRead({});
}

void CForgemapDoc::saveSettingsAsDefault() {
    workspace_.settingsCommands.saveSettingsAsDefaultCommand();
    settingsRead({});
}

void CForgemapDoc::deleteAllUnits() {
    recordChange(tr("Delete All Units"), [this] {
        // Deleting from a map without units reports no change, so the map does not become unsaved.
        const bool hadUnits = workspace_.map->unitLength != 0;
        workspace_.map->deleteAllUnits();
        return hadUnits;
    });
}

void CForgemapDoc::undoDeleteAllUnits() {
    recordChange(tr("Undo Delete All Units"), [this] {
        // This undo belongs to the map itself; when it succeeds, it is recorded as one more step
        // of the Undo stack.
        if (workspace_.map->undoDeleteAllUnits())
            return true;
        workspace_.messages.show("You can't undo right now.", "Invalid Selection",
                                 pud::MessageIcon::Information, pud::MessageButtons::Ok);
        return false;
    });
}

void CForgemapDoc::chooseBrush(int brushNumber) {
    // Numbers outside 0 to 7 are ignored and the previous brush stays chosen.
    if (brushNumber >= 0 && brushNumber < 8)
        brushNumber_ = brushNumber;
}

void CForgemapDoc::growTerrain(int brushNumber) {
    // Uses the brush passed in, not the chosen brush. It always reports a change, though the undo
    // step still depends on sameMap.
    recordChange(tr("Generate Terrain"), [this, brushNumber] {
        workspace_.operations.growTerrainCommand(brushPair(brushNumber));
        return true;
    });
}

void CForgemapDoc::fillBase(std::uint16_t code) {
    recordChange(tr("Generate Blank"), [this, code] {
        workspace_.operations.fillBaseCommand(code);
        return true;
    });
}

void CForgemapDoc::beginStroke() {
    // Closes any earlier stroke, so two presses never merge into one step.
    endStroke();
    strokeStart_ = snapshot();
}

void CForgemapDoc::paintAtCell(QPoint cell) {
    // Painting only redraws. The undo step, the unsaved mark and the title wait for endStroke.
    workspace_.operations.paintAt(cell.x(), cell.y(), brushPair(brushNumber_));
    emit mapChanged();
}

void CForgemapDoc::paintStroke(QPoint cell, bool awayFromEdge) {
    workspace_.operations.paintStroke(cell.x(), cell.y(), awayFromEdge, brushPair(brushNumber_));
    emit mapChanged();
}

void CForgemapDoc::endStroke() {
    // With no open stroke this does nothing, so the many callers may call it freely.
    if (!strokeStart_)
        return;
    MapSnapshot before = std::move(*strokeStart_);
    // Reset before the step is pushed, so a second call finds no stroke.
    strokeStart_.reset();
    MapSnapshot after = snapshot();
    // A stroke that changed nothing leaves no step and does not mark the map unsaved.
    if (sameMap(before, after))
        return;
    workspace_.recordChange();
    // The version moves on in recordChange after the after snapshot was taken, so it is copied in.
    // Undo or redo to this step then shows the map as unsaved.
    after.version = workspace_.mapVersion();
    undoStack_.push(new MapChange(*this, tr("Draw Terrain"), std::move(before), std::move(after)));
    // Only the title is updated after a stroke; the summary is not recomputed here.
    showTitle();
}

HandPlacement CForgemapDoc::recordPlacement(const QString& text,
                                            const std::function<HandPlacement()>& placement) {
    // Starts as Refused; only Placed counts as a change of the map.
    HandPlacement result = HandPlacement::Refused;
    recordChange(text, [&] {
        result = placement();
        return result == HandPlacement::Placed;
    });
    return result;
}

HandPlacement CForgemapDoc::placeGoldMine(QPoint cell) {
    return recordPlacement(
        tr("Goldmine"), [&] { return workspace_.operations.placeGoldMineAt(cell.x(), cell.y()); });
}

HandPlacement CForgemapDoc::placeOilPatch(QPoint cell) {
    return recordPlacement(
        tr("Oil Patch"), [&] { return workspace_.operations.placeOilPatchAt(cell.x(), cell.y()); });
}

HandPlacement CForgemapDoc::placeStart(QPoint cell) {
    return recordPlacement(tr("Start Position"),
                           [&] { return workspace_.operations.placeStartAt(cell.x(), cell.y()); });
}

void CForgemapDoc::handOffToEditor() {
    // Filled in by the hand-off; changedMap decides whether the map is marked unsaved.
    HandOffOutcome outcome;
    recordChange(tr("Edit"), [this, &outcome] {
        // The editor gets its arguments as they are: no shell ever reads the path.
        outcome = workspace_.editorHandOff.handOffToEditor([](const EditorCommand& command) {
            QProcess process;
            process.setProgram(QString::fromStdString(command.program));
            QStringList arguments;
            for (const std::string& argument : command.arguments)
                arguments << QString::fromStdString(argument);
            process.setArguments(arguments);
            // The editor runs on its own after this returns. An empty string means it started;
            // otherwise Qt's error text is handed back.
            return process.startDetached() ? std::string() : process.errorString().toStdString();
        });
        return outcome.changedMap;
    });
    // The status line names the editor only when the hand-off located one.
    if (!outcome.locatedEditor.empty()) {
        status_ = "Map Editor: " + QString::fromStdString(outcome.locatedEditor);
        emit statusChanged(status_);
    }
}

void CForgemapDoc::bringBack(MapSnapshot recorded) {
    endStroke();
    MapSnapshot before = snapshot();
    // No step when the recorded map is already the one shown.
    if (sameMap(before, recorded))
        return; // already on screen
    restore(recorded);
    // restore leaves the seeds alone, so they are moved here. With current 7 and recorded 3,
    // lastSeed becomes 7 and currentSeed 3; equal seeds leave lastSeed untouched.
    if (workspace_.state.currentSeed != recorded.seed) {
        workspace_.state.lastSeed = workspace_.state.currentSeed;
        workspace_.state.currentSeed = recorded.seed;
    }
    // The step keeps the recorded map itself, so the strip knows it for the one on screen.
    undoStack_.push(
        new MapChange(*this, tr("Bring Back Map"), std::move(before), std::move(recorded)));
    refresh();
}

void CForgemapDoc::undo() {
    // An open stroke is first made a step, so that it is what Undo takes back.
    endStroke();
    undoStack_.undo();
}

void CForgemapDoc::redo() {
    endStroke();
    undoStack_.redo();
}

void CForgemapDoc::setHoldPattern(bool checked) {
    workspace_.editModes.setHoldPattern(checked);
    emit checkBoxesChanged();
}

void CForgemapDoc::setTerrainEditMode(bool checked) {
    // A refusal or no-op only makes the check boxes re-read their state from the workspace.
    if (workspace_.setTerrainEditMode(checked))
        refresh();
    else
        emit checkBoxesChanged();
}

void CForgemapDoc::mapSizeChosen() {
    workspace_.editModes.mapSizeChosen();
    // The sliders follow the map properties that were just chosen.
    workspace_.sliders.followMapProperties(workspace_.settings);
    refresh();
}

bool CForgemapDoc::rightClickAllowed() {
    return workspace_.editModes.rightClickAllowed();
}

bool CForgemapDoc::terrainCosmeticsAllowed() {
    return workspace_.editModes.terrainCosmeticsAllowed();
}

DisplayOptions CForgemapDoc::displayOptions() const {
    // The settings hold these as numbers; any nonzero value counts as checked.
    return {workspace_.settings.stretchSmallMaps != 0, workspace_.settings.hideMap != 0,
            workspace_.settings.showCritters != 0, workspace_.settings.largeMiniMap != 0,
            workspace_.settings.showSplash != 0};
}

void CForgemapDoc::generateCritters() {
    recordChange(tr("Generate Critters"),
                 [this] { return workspace_.operations.generateCritters(); });
}

void CForgemapDoc::applyFillerTiles() {
    recordChange(tr("Apply Filler Tiles"),
                 [this] { return workspace_.operations.applyFillerTiles(); });
}

void CForgemapDoc::applySpotterCritters() {
    recordChange(tr("Apply Spotter Critters"),
                 [this] { return workspace_.operations.applySpotterCritters(); });
}

void CForgemapDoc::setStartingResources(const std::array<std::uint16_t, kMaxPlayers>& gold,
                                        const std::array<std::uint16_t, kMaxPlayers>& lumber,
                                        const std::array<std::uint16_t, kMaxPlayers>& oil) {
    // The amounts are saved with the map, so a new amount is a change to save and undo.
    recordChange(tr("Starting Conditions"), [&] {
        GeneratorMap& map = *workspace_.map;
        // Compared before the copy; equal amounts leave the map's saved state as it was, though
        // the copy still runs.
        const bool changed = !std::equal(gold.begin(), gold.end(), map.startGold.begin()) ||
                             !std::equal(lumber.begin(), lumber.end(), map.startLumber.begin()) ||
                             !std::equal(oil.begin(), oil.end(), map.startOil.begin());
        std::copy(gold.begin(), gold.end(), map.startGold.begin());
        std::copy(lumber.begin(), lumber.end(), map.startLumber.begin());
        std::copy(oil.begin(), oil.end(), map.startOil.begin());
        return changed;
    });
}

void CForgemapDoc::setDisplayOptions(const DisplayOptions& options) {
    // Display options go straight into the settings, with no undo step or unsaved mark; mapChanged
    // only redraws.
    workspace_.settings.stretchSmallMaps = options.stretchSmallMaps;
    workspace_.settings.hideMap = options.hideMap;
    workspace_.settings.showCritters = options.showCritters;
    workspace_.settings.largeMiniMap = options.largeMiniMap;
    workspace_.settings.showSplash = options.showSplash;
    emit displayOptionsChanged();
    emit mapChanged();
}

void CForgemapDoc::editSettings(const std::function<void(GeneratorSettings&)>& change) {
    // No undo step and no refresh; only settingsChanged tells the widgets.
    change(workspace_.settings);
    emit settingsChanged();
}

void CForgemapDoc::useClock(std::function<std::int64_t()> clock) {
    workspace_.state.clock = std::move(clock);
}

void CForgemapDoc::setSliderPosition(Slider slider, int value) {
    // Moves the slider and its settings; no signal is emitted here.
    workspace_.sliders.setPosition(workspace_.settings, slider, value);
}

} // namespace forgemap
