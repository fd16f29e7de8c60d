#pragma once

#include "generator/core/report/map_summary.h"
#include "generator/core/workspace/generator_workspace.h"
#include "generator/window/map_change.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace forgemap {

// The five choices of the Display Options dialog.
struct DisplayOptions {
    bool stretchSmallMaps = false;
    bool hideMap = false;
    bool showCritters = false;
    bool largeMiniMap = false;
    bool showSplash = false;
};

// The generator's document: the core's workspace (the map, the settings and their sliders,
// the command state with the random source, the commands) with the window's dialogs as its
// ports, the Undo stack, and the signals that say what changed. Widgets show what it says
// changed and ask it to act; none of them runs a pass itself.
class CForgemapDoc : public QObject {
    Q_OBJECT

public:
    CForgemapDoc(pud::MessageDialog& messages, FileDialog& files, std::filesystem::path startDir,
                 std::filesystem::path programDir, QObject* parent = nullptr);
    ~CForgemapDoc() override;

    // Where the files the window writes itself go; before start().
    void useFolders(const UserFolders& folders);
    // The start of the program: start values, the data file, "default.fgs".
    void start();

    // Generation.
    void generate();
    void regenerateLastMap();
    // Generate From Seed: the user's settings go to "current.fgd" before the seed dialog
    // lists the start folder; the generation reads the chosen file, then "current.fgd".
    void saveCurrentSettingsForSeed();
    void generateFromSeed(std::uint32_t seed, const std::filesystem::path& seedSettingsFile);

    // File menu.
    void openMap();
    void openMapFile(const std::filesystem::path& path);
    void saveMap();
    SaveOutcome saveMapAs();
    void loadSettings();
    void loadSettingsFile(const std::filesystem::path& path);
    // Presets: the names found, and one read as Load Settings reads a file.
    QStringList presetNames() const;
    void loadPreset(const QString& name);
    void saveSettings();
    void saveSettingsAs();
    void saveSettingsAsDefault();
    // Exit or close: true when the program may end.
    bool confirmExit();

    // Edit menu.
    void deleteAllUnits();
    void undoDeleteAllUnits();

    // Terrain commands of the right-click menus.
    void chooseBrush(int brushNumber);
    int brushNumber() const { return brushNumber_; }
    void growTerrain(int brushNumber);
    void fillBase(std::uint16_t code);

    // Painting with the chosen brush, at cells of the map. A stroke runs from the button
    // press to its release and is one step of Undo.
    void beginStroke();
    void paintAtCell(QPoint cell);
    void paintStroke(QPoint cell, bool awayFromEdge);
    void endStroke();
    // Unit Placement at the cell of the last right click, one step of Undo when placed.
    HandPlacement placeGoldMine(QPoint cell);
    HandPlacement placeOilPatch(QPoint cell);
    HandPlacement placeStart(QPoint cell);

    // The Edit button: the map to the game's map editor.
    void handOffToEditor();

    // Puts back a map recorded on the undo stack (the recent maps strip), as one more step
    // of Undo; its seed becomes the current seed, the one shown before the last seed.
    void bringBack(MapSnapshot recorded);

    // Undo and Redo; an open stroke is closed first.
    void undo();
    void redo();

    // Check boxes.
    void setHoldPattern(bool checked);
    void setTerrainEditMode(bool checked);
    bool holdPatternEnabled() const { return workspace_.editModes.holdPatternEnabled(); }
    bool terrainEditModeEnabled() const { return workspace_.editModes.terrainEditModeEnabled(); }
    // After the map size may have changed (Map Properties): Terrain Edit Mode is offered
    // only for 128 x 128 maps, and comes back as it was.
    void mapSizeChosen();
    // Right click: true when the map may be edited; otherwise the user is told why.
    bool rightClickAllowed();
    // Terrain Cosmetics: false (the user told why) while editing terrain.
    bool terrainCosmeticsAllowed();

    // Display Options.
    DisplayOptions displayOptions() const;
    void setDisplayOptions(const DisplayOptions& options);

    void setSliderPosition(Slider slider, int value);
    // The property dialogs' one way to the settings: `change` edits them, then
    // settingsChanged is emitted.
    void editSettings(const std::function<void(GeneratorSettings&)>& change);
    // Calendar time in whole seconds, for new seeds; tests and benchmarks set their own.
    void useClock(std::function<std::int64_t()> clock);
    // Terrain Cosmetics actions, each one step of Undo; the map's variants are laid anew.
    void generateCritters();
    void applyFillerTiles();
    void applySpotterCritters();

    // Starting Conditions: gold, lumber and oil of players 1 to 8.
    void setStartingResources(const std::array<std::uint16_t, kMaxPlayers>& gold,
                              const std::array<std::uint16_t, kMaxPlayers>& lumber,
                              const std::array<std::uint16_t, kMaxPlayers>& oil);

    const GeneratorMap& map() const { return *workspace_.map; }
    const GeneratorSettings& settings() const { return workspace_.settings; }
    const SliderModel& sliders() const { return workspace_.sliders; }
    const GeneratorState& state() const { return workspace_.state; }
    const std::filesystem::path& startDir() const { return workspace_.startDir; }
    QUndoStack* undoStack() { return &undoStack_; }
    // "Forgemap - name", with "*" while the map is not saved.
    QString title() const;
    // A change of the map was recorded since it was last opened or saved.
    bool mapUnsaved() const { return workspace_.mapUnsaved(); }
    QString status() const { return status_; }
    // The map check's figures of the map shown, taken after each command, and what the
    // last generation could not place (empty after any other command).
    const MapSummary& summary() const { return summary_; }
    QString placementWarning() const { return shortfall_; }

    // Puts a recorded map back (undo and redo).
    void restore(const MapSnapshot& snapshot);
    MapSnapshot snapshot() const;

signals:
    void mapChanged();
    void titleChanged(const QString& title);
    void statusChanged(const QString& status);
    void slidersChanged();
    void settingsChanged();
    void checkBoxesChanged();
    void progressChanged(int position);
    void displayOptionsChanged();
    void summaryChanged();
    // A scenario file was opened or saved under this name.
    void mapFileUsed(const QString& path);

private:
    // Runs a command that may change the map and records the change for Undo. `command`
    // says whether it changed the map, which leaves the map unsaved.
    void recordChange(const QString& text, const std::function<bool()>& command,
                      bool generation = false);
    // Generate, Regenerate Last Map and Generate From Seed: `generation` says whether it
    // made a map; a new map's shortfall goes to the status line.
    void recordGeneration(const QString& text, const std::function<bool()>& generation);
    HandPlacement recordPlacement(const QString& text,
                                  const std::function<HandPlacement()>& placement);
    // After Save Map or Save Map As: a saved scenario goes to the recent files.
    SaveOutcome mapSaveDone(SaveOutcome outcome);
    void settingsRead(const SettingsReadResult& result);
    // After a new map: the status line says which gold mines and players are missing.
    void reportPlacement();
    void refresh();
    void showTitle();

    GeneratorWorkspace workspace_;
    QUndoStack undoStack_;
    QString status_ = QStringLiteral("Default");
    QString title_;
    MapSummary summary_;
    QString shortfall_;
    int brushNumber_ = 0;
    std::optional<MapSnapshot> strokeStart_; // the map before the open stroke
};

} // namespace forgemap
