#include "generator/window/forgemap_doc.h"

#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/window/map_change.h"

#include <QProcess>

#include <utility>

namespace forgemap {

namespace {

constexpr int kUndoLimit = 50; // each step keeps two copies of the map

bool sameMap(const MapSnapshot& a, const MapSnapshot& b) {
    return writeScenario(*a.map, a.settings) == writeScenario(*b.map, b.settings) &&
           a.shownName == b.shownName && a.mapFilePath == b.mapFilePath;
}

} // namespace

CForgemapDoc::CForgemapDoc(MessageDialog& messages, FileDialog& files,
                           std::filesystem::path startDir, std::filesystem::path programDir,
                           QObject* parent)
    : QObject(parent), messages_(messages), files_(files), startDir_(std::move(startDir)),
      programDir_(std::move(programDir)), map_(std::make_unique<GeneratorMap>()),
      mapCommands_(*map_, settings_, state_, messages_, files_),
      settingsCommands_(*map_, settings_, sliders_, messages_, files_, startDir_),
      driver_(*map_, settings_, state_, messages_),
      operations_(*map_, settings_, state_, messages_),
      editorHandOff_(*map_, state_, settings_, messages_, files_, mapCommands_, startDir_) {
    undoStack_.setUndoLimit(kUndoLimit);
    driver_.progress = [this](int position) { emit progressChanged(position); };
    title_ = title();
}

CForgemapDoc::~CForgemapDoc() {
    // The commands on the stack point back at the document.
    undoStack_.clear();
}

QString CForgemapDoc::title() const {
    QString text = QString::fromUtf8(kProgramName.data(), kProgramName.size());
    if (!state_.shownName.empty())
        text += " - " + QString::fromStdString(state_.shownName);
    return text;
}

void CForgemapDoc::refresh() {
    const QString newTitle = title();
    if (newTitle != title_) {
        title_ = newTitle;
        emit titleChanged(title_);
    }
    emit slidersChanged();
    emit checkBoxesChanged();
    emit mapChanged();
}

void CForgemapDoc::useFolders(const UserFolders& folders) {
    settingsCommands_.useFolders(folders);
    editorHandOff_.useFolders(folders);
}

void CForgemapDoc::start() {
    status_ = QStringLiteral("Default");
    applyStartValues(settings_, sliders_);
    mapCommands_.loadTemplate(templateCandidates(startDir_, programDir_));
    const SettingsReadResult result = settingsCommands_.loadDefaultSettings();
    status_ = QString::fromStdString(settingsCommands_.statusText());
    sliders_.updateBaseLabel(settings_);
    emit statusChanged(status_);
    if (result.appliesDisplayOptions())
        emit displayOptionsChanged();
    mapSizeChosen();
    refresh();
}

MapSnapshot CForgemapDoc::snapshot() const {
    return {std::make_shared<GeneratorMap>(*map_),
            settings_,
            sliders_,
            state_.shownName,
            state_.mapFileTitle,
            state_.mapFilePath};
}

void CForgemapDoc::restore(const MapSnapshot& snapshot) {
    *map_ = *snapshot.map;
    settings_ = snapshot.settings;
    sliders_ = snapshot.sliders;
    state_.shownName = snapshot.shownName;
    state_.mapFileTitle = snapshot.mapFileTitle;
    state_.mapFilePath = snapshot.mapFilePath;
    state_.mapSaved = false;
    if (state_.terrainEditMode)
        stripTileVariants(*map_);
    refresh();
}

void CForgemapDoc::recordChange(const QString& text, const std::function<void()>& command) {
    endStroke();
    MapSnapshot before = snapshot();
    command();
    MapSnapshot after = snapshot();
    if (!sameMap(before, after))
        undoStack_.push(new MapChange(*this, text, std::move(before), std::move(after)));
    refresh();
}

void CForgemapDoc::generate() {
    sliders_.readSliders(settings_);
    recordChange(tr("Generate"), [this] { driver_.generateMap(); });
}

void CForgemapDoc::regenerateLastMap() {
    recordChange(tr("Regenerate Last Map"), [this] { driver_.regenerateLastMap(sliders_); });
}

void CForgemapDoc::saveCurrentSettingsForSeed() {
    settingsCommands_.saveCurrentSettings();
}

void CForgemapDoc::generateFromSeed(std::uint32_t seed,
                                    const std::filesystem::path& seedSettingsFile) {
    recordChange(tr("Generate From Seed"), [this, seed, &seedSettingsFile] {
        driver_.generateFromSeed(seed, seedSettingsFile, settingsCommands_, sliders_);
    });
}

void CForgemapDoc::openMap() {
    recordChange(tr("Open Map"), [this] { mapCommands_.openMapCommand(); });
    if (state_.mapSaved && !state_.mapFilePath.empty())
        emit mapFileUsed(QString::fromStdString(state_.mapFilePath.string()));
}

void CForgemapDoc::openMapFile(const std::filesystem::path& path) {
    OpenResult result{.cancelled = true, .file = {}};
    recordChange(tr("Open Map"), [&] { result = mapCommands_.openMapFile(path); });
    if (result.opened())
        emit mapFileUsed(QString::fromStdString(path.string()));
}

void CForgemapDoc::saveMap() {
    mapCommands_.saveMapCommand();
    if (state_.mapSaved && !state_.mapFilePath.empty())
        emit mapFileUsed(QString::fromStdString(state_.mapFilePath.string()));
    refresh();
}

void CForgemapDoc::saveMapAs() {
    const bool wasSaved = state_.mapSaved;
    state_.mapSaved = false;
    mapCommands_.saveMapAsCommand();
    if (state_.mapSaved)
        emit mapFileUsed(QString::fromStdString(state_.mapFilePath.string()));
    else
        state_.mapSaved = wasSaved;
    refresh();
}

bool CForgemapDoc::confirmExit() {
    if (state_.mapSaved)
        return true;
    const MessageAnswer answer = messages_.show("Do you want to save your map?", "Warning",
                                                MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::No)
        return true;
    if (answer == MessageAnswer::Cancel)
        return false;
    // Yes: the program ends only once the map is really saved, so cancelling the file
    // dialog (or a failed save) keeps the map on screen.
    saveMapAs();
    return state_.mapSaved;
}

void CForgemapDoc::settingsRead(const SettingsReadResult& result) {
    status_ = QString::fromStdString(settingsCommands_.statusText());
    emit statusChanged(status_);
    if (result.opened)
        sliders_.updateBaseLabel(settings_);
    if (result.appliesDisplayOptions())
        emit displayOptionsChanged();
    refresh();
}

void CForgemapDoc::loadSettings() {
    settingsRead(settingsCommands_.loadSettingsCommand());
}

void CForgemapDoc::loadSettingsFile(const std::filesystem::path& path) {
    settingsRead(settingsCommands_.loadSettingsFile(path));
}

void CForgemapDoc::saveSettings() {
    settingsCommands_.saveSettingsCommand();
    settingsRead({});
}

void CForgemapDoc::saveSettingsAs() {
    settingsCommands_.saveSettingsAsCommand();
    settingsRead({});
}

void CForgemapDoc::saveSettingsAsDefault() {
    settingsCommands_.saveSettingsAsDefaultCommand();
    settingsRead({});
}

void CForgemapDoc::deleteAllUnits() {
    recordChange(tr("Delete All Units"), [this] {
        const bool hadUnits = map_->unitLength != 0;
        map_->deleteAllUnits();
        if (hadUnits)
            state_.mapSaved = false;
    });
}

void CForgemapDoc::undoDeleteAllUnits() {
    recordChange(tr("Undo Delete All Units"), [this] {
        if (map_->undoDeleteAllUnits())
            state_.mapSaved = false;
        else
            messages_.show("You can't undo right now.", "Invalid Selection",
                           MessageIcon::Information, MessageButtons::Ok);
    });
}

void CForgemapDoc::chooseBrush(int brushNumber) {
    if (brushNumber >= 0 && brushNumber < 8)
        brushNumber_ = brushNumber;
}

void CForgemapDoc::growTerrain(int brushNumber) {
    recordChange(tr("Generate Terrain"), [this, brushNumber] {
        operations_.growTerrainCommand(brushPair(brushNumber), sliders_);
        state_.mapSaved = false;
    });
}

void CForgemapDoc::fillBase(std::uint16_t code) {
    recordChange(tr("Generate Blank"), [this, code] {
        operations_.fillBaseCommand(code);
        state_.mapSaved = false;
    });
}

void CForgemapDoc::beginStroke() {
    endStroke();
    strokeStart_ = snapshot();
}

void CForgemapDoc::paintAtCell(QPoint cell) {
    operations_.paintAt(cell.x(), cell.y(), brushPair(brushNumber_));
    emit mapChanged();
}

void CForgemapDoc::paintStroke(QPoint cell, bool awayFromEdge) {
    operations_.paintStroke(cell.x(), cell.y(), awayFromEdge, brushPair(brushNumber_));
    emit mapChanged();
}

void CForgemapDoc::endStroke() {
    if (!strokeStart_)
        return;
    MapSnapshot before = std::move(*strokeStart_);
    strokeStart_.reset();
    MapSnapshot after = snapshot();
    if (sameMap(before, after))
        return;
    state_.mapSaved = false;
    undoStack_.push(new MapChange(*this, tr("Draw Terrain"), std::move(before), std::move(after)));
}

HandPlacement CForgemapDoc::recordPlacement(const QString& text,
                                            const std::function<HandPlacement()>& placement) {
    HandPlacement result = HandPlacement::Refused;
    recordChange(text, [&] {
        result = placement();
        if (result == HandPlacement::Placed)
            state_.mapSaved = false;
    });
    return result;
}

HandPlacement CForgemapDoc::placeGoldMine(QPoint cell) {
    return recordPlacement(tr("Goldmine"),
                           [&] { return operations_.placeGoldMineAt(cell.x(), cell.y()); });
}

HandPlacement CForgemapDoc::placeOilPatch(QPoint cell) {
    return recordPlacement(tr("Oil Patch"),
                           [&] { return operations_.placeOilPatchAt(cell.x(), cell.y()); });
}

HandPlacement CForgemapDoc::placeStart(QPoint cell) {
    return recordPlacement(tr("Start Position"),
                           [&] { return operations_.placeStartAt(cell.x(), cell.y()); });
}

void CForgemapDoc::handOffToEditor() {
    HandOffOutcome outcome;
    recordChange(tr("Edit"), [this, &outcome] {
        // The editor gets the path as one argument: no shell ever reads it.
        outcome = editorHandOff_.handOffToEditor(
            [](const std::filesystem::path& program, const std::filesystem::path& scenario) {
                return QProcess::startDetached(QString::fromStdString(program.string()),
                                               {QString::fromStdString(scenario.string())});
            });
    });
    if (!outcome.locatedEditor.empty()) {
        status_ = "Map Editor: " + QString::fromStdString(outcome.locatedEditor);
        emit statusChanged(status_);
    }
}

void CForgemapDoc::undo() {
    endStroke();
    undoStack_.undo();
}

void CForgemapDoc::redo() {
    endStroke();
    undoStack_.redo();
}

void CForgemapDoc::setHoldPattern(bool checked) {
    if (holdEnabled_)
        state_.holdPattern = checked;
    emit checkBoxesChanged();
}

void CForgemapDoc::setTerrainEditMode(bool checked) {
    if (checked == state_.terrainEditMode) {
        emit checkBoxesChanged();
        return;
    }
    if (checked && map_->mapSize != kMaxMapSize) {
        messages_.show("Terrain Editing is available only for 128 x 128 maps", "Invalid Selection",
                       MessageIcon::Information, MessageButtons::Ok);
        emit checkBoxesChanged();
        return;
    }
    state_.terrainEditMode = checked;
    if (checked) {
        holdWasChecked_ = state_.holdPattern;
        state_.holdPattern = false;
        holdEnabled_ = false;
        map_->deleteAllUnits();
        stripTileVariants(*map_);
    } else {
        holdEnabled_ = true;
        state_.holdPattern = holdWasChecked_;
        addTileVariants(*map_, settings_.fillerTilesLevel, state_.random);
    }
    state_.mapSaved = false;
    refresh();
}

void CForgemapDoc::mapSizeChosen() {
    if (settings_.mapSizeIndex != 0) {
        if (editEnabled_)
            editBoxWasChecked_ = state_.terrainEditMode;
        state_.terrainEditMode = false;
        editEnabled_ = false;
    } else if (!editEnabled_) {
        editEnabled_ = true;
        state_.terrainEditMode = editBoxWasChecked_;
    }
    sliders_.updateBaseLabel(settings_);
    sliders_.updateSliderRanges(settings_);
    refresh();
}

bool CForgemapDoc::rightClickAllowed() {
    if (settings_.mapSizeIndex == 0)
        return true;
    messages_.show("Map editing capabilities are only\navailable with the 128 X 128 map size.",
                   "Error", MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

DisplayOptions CForgemapDoc::displayOptions() const {
    return {settings_.stretchSmallMaps != 0, settings_.hideMap != 0, settings_.showCritters != 0,
            settings_.largeMiniMap != 0, settings_.showSplash != 0};
}

void CForgemapDoc::generateCritters() {
    recordChange(tr("Generate Critters"), [this] { operations_.generateCritters(); });
}

void CForgemapDoc::applyFillerTiles() {
    recordChange(tr("Apply Filler Tiles"), [this] { operations_.applyFillerTiles(); });
}

void CForgemapDoc::applySpotterCritters() {
    recordChange(tr("Apply Spotter Critters"), [this] { operations_.applySpotterCritters(); });
}

void CForgemapDoc::setStartingResources(const std::array<std::uint16_t, kMaxPlayers>& gold,
                                        const std::array<std::uint16_t, kMaxPlayers>& lumber,
                                        const std::array<std::uint16_t, kMaxPlayers>& oil) {
    for (int p = 0; p < kMaxPlayers; ++p) {
        map_->startGold[p] = gold[p];
        map_->startLumber[p] = lumber[p];
        map_->startOil[p] = oil[p];
    }
}

void CForgemapDoc::setDisplayOptions(const DisplayOptions& options) {
    settings_.stretchSmallMaps = options.stretchSmallMaps;
    settings_.hideMap = options.hideMap;
    settings_.showCritters = options.showCritters;
    settings_.largeMiniMap = options.largeMiniMap;
    settings_.showSplash = options.showSplash;
    emit displayOptionsChanged();
    emit mapChanged();
}

void CForgemapDoc::setSliderPosition(Slider slider, int value) {
    sliders_.setPosition(slider, value);
}

} // namespace forgemap
