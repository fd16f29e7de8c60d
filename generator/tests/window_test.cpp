// The window driven as a user would, on the offscreen platform: every message and file
// dialog is answered by the fakes, so no test waits on a modal box.

#include "generator/core/files/scenario_file.h"
#include "generator/core/model/symmetry_figures.h"
#include "generator/core/passes/terrain_brush.h"
#include "generator/core/report/cell_readout.h"
#include "generator/core/report/map_summary.h"
#include "generator/tests/test_support.h"
#include "generator/tests/window_program.h"
#include "generator/tests/window_test_start.h"
#include "generator/window/about_dlg.h"
#include "generator/window/display_options_dlg.h"
#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/gold_oil_dlg.h"
#include "generator/window/hyperlink.h"
#include "generator/window/large_mini_map.h"
#include "generator/window/map_change.h"
#include "generator/window/map_image.h"
#include "generator/window/map_properties_dlg.h"
#include "generator/window/map_summary_pane.h"
#include "generator/window/map_view.h"
#include "generator/window/player_properties_dlg.h"
#include "generator/window/qt_dialogs.h"
#include "generator/window/seed_dlg.h"
#include "generator/window/starting_conditions_dlg.h"
#include "generator/window/terrain_cosmetics_dlg.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSplashScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using namespace forgemap;

namespace {

using test::kBinDir;
using test::Program;

// A symmetrical four-player map of plain grass in Terrain Edit Mode.
void editFourPlayerGrass(Program& p) {
    // Player count index 2 with symmetry on is the four-player choice that fourMirrors assumes.
    // The size stays at the start's 128 x 128, which Terrain Edit Mode needs.
    p.doc->editSettings([](GeneratorSettings& s) {
        s.symmetric = 1;
        s.playerCountIndex = 2;
    });
    QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
    // The blank grass base comes after the box is checked, so every cell starts as plain grass for
    // the stroke and unit checks that follow.
    p.trigger("editBlankGrassBase");
}

// The point of the map view at the last device pixel of a cell (or its first, with
// `firstPixel`): between logical pixels on a scaled screen, and still on that cell, at any
// zoom.
QPointF pointOnCell(const CMapView* view, QPoint cell, bool firstPixel = false) {
    // Works in device pixels, because on a scaled screen one logical pixel spans several of them
    // and a cell edge can fall between logical pixels.
    const qreal ratio = view->devicePixelRatio();
    const QRect picture = view->pictureRect();
    // The picture is 128 cells wide, so this is the pixels per cell at the current zoom; the
    // helper therefore suits only 128 x 128 maps.
    const int cellSide = picture.width() / 128;
    const QPointF device = QPointF(picture.topLeft() + cell * cellSide) * ratio;
    if (firstPixel)
        return device / ratio;
    // Adds one cell side less one device pixel. Take ratio 2, side 5 and the picture at (15, 15):
    // cell (20, 30) starts at device (230, 330) and ends at (239, 339), which is logical (119.5,
    // 169.5).
    return (device + QPointF(cellSide * ratio - 1, cellSide * ratio - 1)) / ratio;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // The global position is mapped from the widget point. sendEvent delivers the event on the
    // stack synchronously, so its effects are visible when the call returns.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, keys);
    QApplication::sendEvent(widget, &event);
}

// The four points of a cell on a symmetrical four-player 128 x 128 map.
std::set<std::pair<int, int>> fourMirrors(int x, int y) {
    // Quarter turns about the map's centre: (20, 30) gives (20, 30), (97, 20), (30, 107) and (107,
    // 97). Being a set, it drops repeats when results are merged.
    return {{x, y}, {127 - y, x}, {y, 127 - x}, {127 - x, 127 - y}};
}

} // namespace

// Opens the URLs the desktop would open, and records them.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Filled in the order the handler is called, so a test can check which link opened first and
    // how many opens there were.
    QList<QUrl> opened;

public slots:
    // Named open to match the slot name given to QDesktopServices::setUrlHandler.
    void open(const QUrl& url) { opened << url; }
};

class WindowTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application, so the window-test start-up
    // runs ahead of everything else.
    static void initMain() { test::startWindowTests(); }

private slots:
    void startsWithAndWithoutDefaultSettings();
    void generateMatchesTheCommandLine();
    void holdPatternAndRegenerate();
    void noHumanPlayerWarning();
    void terrainEditModeRules();
    void rightClickMenuFollowsTheMode();
    void openSaveAndSaveAs();
    void settingsCommandsFromTheMenu();
    void displayOptions();
    void mapPropertiesDialog();
    void goldAndOilDialog();
    void playerPropertiesDialog();
    void startingConditionsDialog();
    void terrainCosmeticsDialog();
    void seedDialog();
    void exitWithAnUnsavedMap();
    void exitAsksOnlyAfterAChange();
    void redoBackToTheSavedMapTakesItsFile();
    void undoAndRedoGiveBackTheSameBytes();
    void strokePaintsMirroredCellsAsOneStep();
    void rightClickPlacesUnits();
    void editButtonHandsTheMapToTheEditor();
    void aboutBoxLinks();
    void dropRecentMapsAndHelp();
    void startShowsLargeMiniMapAndSplash();
    void fileFiltersForQt();
    void balancedStartsRemembered();
    void symmetryKindChosenAndRemembered();
    void looksChosenAndRemembered();
    void exitEndsWithTheLargeMiniMapOpen();
    void refusedSettingsFileNeverBecomesCurrent();
    void saveDialogsFollowTheChosenType();
    void titleNamesOnlyAWrittenFile();
    void hiddenMapStaysOutOfTheLargeMiniMap();
    void mnemonicsAreUnique();
    void regenerateAfterTerrainCommandAndGenerate();
    void missingMinesAndPlayersAreSaid();
    void standardShortcuts();
    void titleMarksAnUnsavedMap();
    void strokeLandsUnderThePointerAtEveryZoom();
    void resizingGrowsTheMapAtWholePixelsPerCell();
    void ctrlWheelZoomsAboutThePointer();
    void seedAndSummaryAfterGenerate();
    void hoverReadsOutTheCell();
};

// Three programs, each in its own start folder: one with the shipped default copied in, one
// without it, and one with a directory in its place.
void WindowTest::startsWithAndWithoutDefaultSettings() {
    Program with(true);
    QCOMPARE(with.status(), QString("Settings File: default"));
    // The group box title comes from the sliders model, so the window must show what the document
    // computes.
    QCOMPARE(with.child<QGroupBox>("baseGroup")->title(),
             QString::fromStdString(with.doc->sliders().baseGroupTitle()));
    const int gold = with.doc->settings().goldMineCount;
    QCOMPARE(with.child<QSlider>("goldMines")->value(), gold);

    // Without one in the start folder, the one shipped beside the program is read, silently.
    Program without(false);
    QCOMPARE(without.status(), QString("Settings File: default"));
    QCOMPARE(without.window->windowTitle(), QString("Forgemap"));
    QVERIFY(without.messages.shown.empty());
    for (const char* name : {"goldMines", "oilPatches", "waterOrDirtDensity", "grassQuantity",
                             "forestDensity", "rockQuantity"})
        QCOMPARE(without.child<QSlider>(name)->value(), with.child<QSlider>(name)->value());
    // The copied default and the shipped one are the same file, so both programs must hold
    // identical maps and settings at start.
    QVERIFY(without.bytes() == with.bytes());
    // The bar's range is 1..10, matching the progress positions recorded by the generate test.
    QCOMPARE(without.child<QProgressBar>("progressBar")->minimum(), 1);
    QCOMPARE(without.child<QProgressBar>("progressBar")->maximum(), 10);

    // One that is there and cannot be read is reported, and nothing else is read instead.
    Program unreadable(false, {},
                       [](const fs::path& dir) { fs::create_directory(dir / "default.fgs"); });
    QCOMPARE(unreadable.status(), QString("Settings File: none"));
    QCOMPARE(unreadable.messages.shown.size(), std::size_t{1});
    QCOMPARE(unreadable.messages.shown[0].text,
             "Unable to open " + (unreadable.dir / "default.fgs").string());
}

void WindowTest::generateMatchesTheCommandLine() {
    Program p;
    // The spy records every progressChanged emission in order, with the position as its first
    // argument.
    QSignalSpy progress(p.doc.get(), &CForgemapDoc::progressChanged);
    p.generate();
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - Untitled*"));
    QList<int> positions;
    for (const auto& call : progress)
        positions << call.at(0).toInt();
    // Positions 2 and 9 are never reported, and the run ends on 0 after 10.
    QCOMPARE(positions, (QList<int>{1, 3, 4, 5, 6, 7, 8, 10, 0}));

    // Runs the command-line program in the start folder with seed 4711, the value the Program
    // clock returns. Its scenario must therefore match the window's byte for byte.
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(p.dir.string()));
    cli.start(QString::fromStdString((kBinDir / "forgemap").string()),
              {"generate", "--seed", "4711", "-o", "cli.pud"});
    // Allows up to 20 seconds, since a whole map is generated in another process.
    QVERIFY(cli.waitForFinished(20000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(p.bytes() == test::readBytes(p.dir / "cli.pud"));
}

void WindowTest::holdPatternAndRegenerate() {
    Program p;
    // The clock moves on at every read, so each Generate without Hold Pattern draws a new seed.
    std::int64_t now = 100;
    p.doc->useClock([&now] { return now++; });
    p.generate();
    const auto first = p.bytes();

    QTest::mouseClick(p.child<QCheckBox>("holdPattern"), Qt::LeftButton);
    QVERIFY(p.doc->state().holdPattern);
    p.generate();
    QVERIFY2(p.bytes() == first, "Hold Pattern gives the same map");
    QTest::mouseClick(p.child<QCheckBox>("holdPattern"), Qt::LeftButton);
    p.generate();
    const auto second = p.bytes();
    QVERIFY2(second != first, "a new seed without Hold Pattern");

    // Regenerate Last Map swaps between the last two generated maps, so a second trigger returns
    // to the second map.
    p.trigger("actionRegenerateLastMap");
    QVERIFY2(p.bytes() == first, "back to the map before");
    p.trigger("actionRegenerateLastMap");
    QVERIFY2(p.bytes() == second, "and toggles back");
}

void WindowTest::noHumanPlayerWarning() {
    Program p;
    p.doc->editSettings([](GeneratorSettings& s) { s.playerController.fill(1); }); // Computer
    const auto before = p.bytes();
    // Cancel at the warning leaves the map and the plain title, since nothing had been generated
    // before.
    p.messages.answers = {pud::MessageAnswer::Cancel};
    p.generate();
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    // rfind at position 0 is a starts-with check; the message goes on past this sentence.
    QVERIFY(p.messages.shown[0].text.rfind("There are no human controlled players for this 2 "
                                           "player map.",
                                           0) == 0);
    QCOMPARE(p.messages.shown[0].caption, std::string("Warning"));
    QVERIFY2(p.bytes() == before, "Cancel keeps the map");
    QCOMPARE(p.window->windowTitle(), QString("Forgemap"));

    // Ok at the same warning goes ahead and generates a new map.
    p.messages.answers = {pud::MessageAnswer::Ok};
    p.generate();
    QVERIFY(p.bytes() != before);
}

void WindowTest::terrainEditModeRules() {
    Program p;
    auto* hold = p.child<QCheckBox>("holdPattern");
    auto* edit = p.child<QCheckBox>("terrainEditMode");
    p.generate();
    // A generated map carries units, so the deletion on entering Terrain Edit Mode can be seen.
    QVERIFY(p.doc->map().unitCount > 0);
    QTest::mouseClick(hold, Qt::LeftButton);

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->isChecked());
    // Entering the mode deletes every unit and unchecks and greys Hold Pattern; leaving brings the
    // box back as it was.
    QCOMPARE(p.doc->map().unitCount, std::uint16_t{0});
    QVERIFY(!hold->isChecked());
    QVERIFY(!hold->isEnabled());
    // The deleted units are kept for Undo Delete All Units even while the mode is on.
    p.trigger("actionUndoDeleteAllUnits");
    QVERIFY2(p.doc->map().unitCount > 0, "the units come back through Undo Delete All Units");

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->isChecked());
    QVERIFY(hold->isEnabled());
    QVERIFY2(hold->isChecked(), "Hold Pattern as it was");

    // Choosing another size greys the box and brings it back with 128 x 128.
    QTest::mouseClick(edit, Qt::LeftButton);
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 1; });
    // editSettings only changes the value; mapSizeChosen is what makes the window react to the new
    // size.
    p.doc->mapSizeChosen();
    QVERIFY(!edit->isChecked());
    QVERIFY(!edit->isEnabled());
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 0; });
    p.doc->mapSizeChosen();
    QVERIFY(edit->isEnabled());
    // Back at index 0, the box is enabled and checked again, as it was before the size change.
    QVERIFY(edit->isChecked());
    QTest::mouseClick(edit, Qt::LeftButton);

    // A map of another size cannot be edited.
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 2; });
    p.generate();
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 0; });
    p.doc->mapSizeChosen();
    p.messages.shown.clear();
    // The current map is still the one generated at index 2. The box refuses with one message
    // although the chosen size is now 128.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->isChecked());
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    QCOMPARE(p.messages.shown[0].text,
             std::string("Terrain Editing is available only for 128 x 128 maps"));
    QCOMPARE(p.messages.shown[0].caption, std::string("Invalid Selection"));
}

void WindowTest::rightClickMenuFollowsTheMode() {
    Program p;
    p.window->show();
    p.generate();
    // Window point of view point (25, 35). With the picture at (15, 15) and one pixel per cell,
    // this is cell (10, 20), as checked below.
    const QPoint overMap = p.window->mapView()->mapTo(p.window.get(), QPoint(25, 35));

    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 1; });
    // Index 1 is chosen but not generated: the size setting alone makes the right click refuse,
    // with a message and no popup.
    p.window->rightClick(overMap);
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    QCOMPARE(p.messages.shown[0].text,
             std::string("Map editing capabilities are only\navailable with the 128 X 128 "
                         "map size."));
    QVERIFY(!QApplication::activePopupWidget());
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 0; });

    p.window->rightClick(overMap);
    // At 128 x 128 outside edit mode, the right click opens the mouse menu and remembers the cell
    // under it.
    QCOMPARE(QApplication::activePopupWidget(), p.window->mouseMenu());
    QCOMPARE(p.window->lastRightClickCell(), QPoint(10, 20));
    // The menu is closed before its actions are triggered directly, so no popup stays open for the
    // later checks.
    p.window->mouseMenu()->close();
    const auto before = p.bytes();
    p.child<QAction>("mouseTerrainRockOnDirt")->trigger();
    QVERIFY2(p.bytes() != before, "Generate Terrain grows rock");
    // The blank water base puts water in cell 0 and removes every unit.
    p.child<QAction>("mouseBlankWaterBase")->trigger();
    QCOMPARE(p.doc->map().tiles[0], std::uint16_t{Tile::Water});
    QCOMPARE(p.doc->map().unitCount, std::uint16_t{0});

    // Symmetry off, so that Start Position is greyed in the edit-mode menu.
    p.doc->editSettings([](GeneratorSettings& s) { s.symmetric = 0; });
    QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
    p.child<QAction>("actionDraw6")->trigger(); // Forest On Grass
    p.window->rightClick(overMap);
    QCOMPARE(QApplication::activePopupWidget(), p.window->editModeMenu());
    // The edit menu shows the brush chosen from the main menu as checked, and the first brush
    // unchecked.
    QVERIFY(p.child<QAction>("actionDraw6")->isChecked());
    QVERIFY(!p.child<QAction>("actionDraw0")->isChecked());
    QVERIFY2(!p.child<QAction>("actionStartPosition")->isEnabled(), "not a symmetrical map");
    p.window->editModeMenu()->close();

    // "Map Options " is Map Properties.
    p.trigger("actionMapOptions");
    auto* properties = p.window->findChild<CMapPropertiesDlg*>("mapPropertiesDialog");
    QVERIFY(properties && properties->isVisible());
    properties->reject();
}

void WindowTest::openSaveAndSaveAs() {
    Program p;
    p.generate();
    // A .gif answer writes a picture whose first six bytes are the GIF87a signature, and the map
    // stays unsaved.
    p.files.saveAnswer = p.dir / "map.gif";
    p.trigger("actionSaveMapAs");
    const auto gif = test::readBytes(p.dir / "map.gif");
    QVERIFY(gif.size() > 6 && std::string(gif.begin(), gif.begin() + 6) == "GIF87a");
    QVERIFY2(p.doc->mapUnsaved(), "a picture does not save the map");

    // A .pud answer writes exactly the bytes of the current map and names the title after the
    // file.
    p.files.saveAnswer = p.dir / "map.pud";
    p.trigger("actionSaveMapAs");
    QVERIFY(p.bytes() == test::readBytes(p.dir / "map.pud"));
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - map.pud"));
    // The save adds the first recent-map entry.
    QVERIFY(p.window->findChild<QAction*>("actionRecentMap1"));

    const auto saved = p.bytes();
    p.generate();
    // The No is for the save question that the open asks about the newly generated map.
    p.messages.answers = {pud::MessageAnswer::No}; // do not save the new map
    p.files.openAnswer = p.dir / "map.pud";
    p.trigger("actionOpenMap");
    QVERIFY(p.bytes() == saved);
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - map.pud"));
    // Opening takes the file's name and leaves the map marked as saved.
    QVERIFY(!p.doc->mapUnsaved());

    p.trigger("actionSaveMap"); // under its name, without a dialog
    QVERIFY(p.bytes() == test::readBytes(p.dir / "map.pud"));
}

void WindowTest::settingsCommandsFromTheMenu() {
    Program p;
    // One above the minimum, a value distinct from the maximum used later, so each load can be
    // told apart.
    auto* gold = p.child<QSlider>("goldMines");
    gold->setValue(gold->minimum() + 1);
    p.files.saveAnswer = p.dir / "mine.fgs";
    p.trigger("actionSaveSettingsAs");
    // The settings file size is pinned at 293 bytes, so any change to its layout fails here.
    QCOMPARE(fs::file_size(p.dir / "mine.fgs"), std::uintmax_t{293});
    QCOMPARE(p.status(), QString("Settings File: mine.fgs"));

    gold->setValue(gold->maximum());
    p.files.openAnswer = p.dir / "mine.fgs";
    p.trigger("actionLoadSettings");
    QCOMPARE(gold->value(), gold->minimum() + 1);

    gold->setValue(gold->maximum());
    // Save Settings writes to the current file, mine.fgs; the Load that follows reads it back
    // through the same open answer.
    p.trigger("actionSaveSettings");
    p.trigger("actionLoadSettings");
    QCOMPARE(gold->value(), gold->maximum());

    p.messages.answers = {pud::MessageAnswer::Yes};
    // default.fgs is removed first, so the file found afterwards must have been written by the
    // command, which still asks before it writes.
    fs::remove(p.dir / "default.fgs");
    p.trigger("actionSaveSettingsAsDefault");
    QCOMPARE(p.messages.shown.back().text, std::string("Overwrite current default settings?"));
    QVERIFY(fs::exists(p.dir / "default.fgs"));
    QCOMPARE(p.status(), QString("Settings File: default"));
}

void WindowTest::displayOptions() {
    Program p;
    p.window->show();
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 3; }); // 32 x 32
    p.generate();
    // A 32 x 32 map is centred: (128 - 32) / 2 = 48 past the picture origin 15 gives 63.
    QCOMPARE(p.window->mapView()->pictureRect(), QRect(63, 63, 32, 32));

    auto openDialog = [&p] {
        p.trigger("actionDisplayOptions");
        auto* dialog = p.window->findChild<CDisplayOptionsDlg*>("displayOptionsDialog");
        if (!dialog)
            qFatal("no Display Options dialog");
        return dialog;
    };
    CDisplayOptionsDlg* dialog = openDialog();
    // Stretch and the large mini map are set as plain checks. The splash box is clicked because
    // the click is what shows the Splash Setting message.
    dialog->findChild<QCheckBox*>("stretchSmallMaps")->setChecked(true);
    dialog->findChild<QCheckBox*>("largeMiniMap")->setChecked(true);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("showSplash"), Qt::LeftButton);
    QCOMPARE(p.messages.shown.back().caption, std::string("Splash Setting"));
    dialog->accept();
    // Gives queued events a turn, so the accepted options have reached the view before it is
    // measured.
    QApplication::processEvents();
    // Stretched, the small map fills the 128 x 128 area from the same origin.
    QCOMPARE(p.window->mapView()->pictureRect(), QRect(15, 15, 128, 128));
    QVERIFY(p.window->largeMiniMap());
    QCOMPARE(p.window->largeMiniMap()->windowTitle(), QString("Map Display - 32 x 32"));
    QVERIFY(p.doc->settings().showSplash);

    dialog = openDialog();
    // Hide Map on and the mini map off for the second round.
    dialog->findChild<QCheckBox*>("hideMap")->setChecked(true);
    dialog->findChild<QCheckBox*>("largeMiniMap")->setChecked(false);
    dialog->accept();
    QApplication::processEvents();
    QVERIFY(!p.window->largeMiniMap());
    const QImage shown = p.window->mapView()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // Pixels are read at logical points times the grab's ratio. With the map hidden, the view
    // shows red at (80, 80) and black at (100, 40).
    QCOMPARE(shown.pixelColor(QPoint(80, 80) * ratio), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(QPoint(100, 40) * ratio), QColor(0, 0, 0));

    dialog = openDialog();
    dialog->findChild<QCheckBox*>("hideMap")->setChecked(false);
    dialog->reject();
    QApplication::processEvents();
    QVERIFY2(p.doc->settings().hideMap, "Cancel keeps the old options");
}

void WindowTest::mapPropertiesDialog() {
    Program p;
    auto openDialog = [&p] {
        p.trigger("actionMapProperties");
        auto* dialog = p.window->findChild<CMapPropertiesDlg*>("mapPropertiesDialog");
        if (!dialog)
            qFatal("no Map Generation Properties dialog");
        return dialog;
    };
    // Sets a radio button of a QButtonGroup by its id, the way a click would choose it.
    auto choose = [](QDialog* dialog, const char* group, int id) {
        dialog->findChild<QButtonGroup*>(group)->button(id)->setChecked(true);
    };

    CMapPropertiesDlg* dialog = openDialog();
    dialog->findChild<QCheckBox*>("symmetric")->setChecked(true);
    // Three, five, six and seven players cannot be mirrored: OK is refused each time.
    for (int index : {1, 3, 4, 5}) {
        choose(dialog, "players", index);
        p.messages.shown.clear();
        // The accept is refused for each of these counts, so the dialog stays visible and
        // symmetric is never written to the settings.
        dialog->accept();
        QVERIFY2(dialog->isVisible(), "the dialog stays open");
        QCOMPARE(p.messages.shown.size(), std::size_t{1});
        QCOMPARE(p.messages.shown[0].text,
                 std::string("You can have symmetrical maps only with 2, 4 or 8 players"));
        QCOMPARE(p.messages.shown[0].caption, std::string("Error"));
        QCOMPARE(p.messages.shown[0].icon, pud::MessageIcon::Information);
    }
    QVERIFY(!p.doc->settings().symmetric);
    choose(dialog, "players", 2);
    choose(dialog, "mapSize", 3);
    choose(dialog, "era", Era::Winter);
    dialog->findChild<QCheckBox*>("dirtBase")->setChecked(true);
    dialog->findChild<QLineEdit*>("description")->clear();
    // Forty characters are typed after clearing the box; the settings keep the first 32 of them.
    QTest::keyClicks(dialog->findChild<QLineEdit*>("description"), QString(40, 'd'));
    p.messages.shown.clear();
    dialog->accept();
    QApplication::processEvents();
    // Index 2, the four-player choice, is accepted with symmetry, so no message appears.
    QVERIFY(p.messages.shown.empty());
    const GeneratorSettings& s = p.doc->settings();
    QCOMPARE(s.playerCountIndex, 2);
    QCOMPARE(s.symmetric, 1);
    QCOMPARE(s.mapSizeIndex, 3);
    QCOMPARE(s.terrainTypeIndex, Era::Winter);
    QCOMPARE(s.dirtBase, 1);
    QCOMPARE(s.description, std::string(32, 'd'));
    // The sliders and the edit-mode box follow the new map at once.
    QCOMPARE(p.doc->sliders().range(Slider::GoldMineCount).max, 4);
    QCOMPARE(p.doc->sliders().baseGroupTitle(), std::string("Water"));
    // Map size index 3 is not 128 x 128, so the edit-mode box is greyed at once.
    QVERIFY(!p.child<QCheckBox>("terrainEditMode")->isEnabled());

    dialog = openDialog();
    choose(dialog, "mapSize", 0);
    dialog->findChild<QCheckBox*>("symmetric")->setChecked(false);
    // Reject discards both the size choice and the symmetry choice.
    dialog->reject();
    QApplication::processEvents();
    QCOMPARE(p.doc->settings().mapSizeIndex, 3);
    QCOMPARE(p.doc->settings().symmetric, 1);
}

void WindowTest::goldAndOilDialog() {
    Program p;
    // The steps are chosen so the dialog opens with a gold step of 3 and the oil step at 255.
    p.doc->editSettings([](GeneratorSettings& s) {
        s.goldAmountStep = 3;
        s.oilAmountStep = 255;
    });
    struct Close {
        const char* how;
        bool ok;
    };
    // OK runs first and sets the gold step to 10; the Cancel round then checks that 10 survives a
    // rejected move to 11.
    for (Close close : {Close{"OK", true}, Close{"Cancel", false}}) {
        p.trigger("actionGoldAndOilProperties");
        auto* dialog = p.window->findChild<CGoldOilDlg*>("goldOilDialog");
        QVERIFY(dialog);
        auto* goldAmount = dialog->findChild<QLineEdit*>("goldAmountAmount");
        auto* oilAmount = dialog->findChild<QLineEdit*>("oilAmountAmount");
        QVERIFY(goldAmount->isReadOnly());
        // The amount box shows the step times 2500: 255 gives 637500, and below, 10 gives 25000
        // and 11 gives 27500.
        QCOMPARE(oilAmount->text(), QString("637500"));
        // The read-only amount box follows the slider at once, before the dialog is closed.
        dialog->findChild<QSlider*>("goldAmount")->setValue(close.ok ? 10 : 11);
        QCOMPARE(goldAmount->text(), close.ok ? QString("25000") : QString("27500"));
        if (close.ok)
            dialog->accept();
        else
            dialog->reject();
        QApplication::processEvents();
        // Cancel keeps the steps of the last OK.
        QVERIFY2(p.doc->settings().goldAmountStep == 10, close.how);
        QCOMPARE(p.doc->settings().oilAmountStep, 255);
    }
}

void WindowTest::playerPropertiesDialog() {
    Program p;
    p.doc->editSettings([](GeneratorSettings& s) {
        s.aiListKind = 1;
        s.playerAi[3] = 27;                     // "Human 14 (Red)"
        s.startOrder = StartOrder::Distributed; // chosen while the map was symmetrical
        s.symmetric = 0;
    });
    const GeneratorSettings& s = p.doc->settings();
    auto openDialog = [&p] {
        p.trigger("actionPlayerProperties");
        auto* dialog = p.window->findChild<CPlayerPropertiesDlg*>("playerPropertiesDialog");
        if (!dialog)
            qFatal("no Player Properties dialog");
        return dialog;
    };

    CPlayerPropertiesDlg* dialog = openDialog();
    auto* startOrder = dialog->findChild<QButtonGroup*>("startOrder");
    // Distributed was stored while the map is not symmetrical, so the dialog opens on Standard.
    QCOMPARE(startOrder->checkedId(), int(StartOrder::Standard));
    auto* ai4 = dialog->findChild<QComboBox*>("ai4");
    // AI list kind 1 offers 32 entries, and box ai4 shows entry 27, the value stored for player 4
    // at index 3.
    QCOMPARE(ai4->count(), 32);
    QCOMPARE(ai4->currentText(), QString("Human 14 (Red)"));

    // Distributed and Adjacent need a symmetrical map.
    const std::pair<int, const char*> refused[] = {
        {StartOrder::Distributed, "Distributed order only valid for symmetrical maps."},
        {StartOrder::Adjacent, "Adjacent order only valid for symmetrical maps."}};
    for (const auto& [order, text] : refused) {
        // Each refused click leaves one message and puts the button group back on Standard.
        QTest::mouseClick(startOrder->button(order), Qt::LeftButton);
        QCOMPARE(p.messages.shown.back().text, std::string(text));
        QCOMPARE(p.messages.shown.back().caption, std::string("Invalid Selection"));
        QCOMPARE(startOrder->checkedId(), int(StartOrder::Standard));
    }

    // Another AI list fills every box afresh at its first entry.
    auto* listKind = dialog->findChild<QButtonGroup*>("aiListKind");
    QTest::mouseClick(listKind->button(2), Qt::LeftButton);
    // Kind 2 has 83 entries, the last at index 82.
    QCOMPARE(ai4->count(), 83);
    QCOMPARE(ai4->currentIndex(), 0);
    QCOMPARE(ai4->itemText(82), QString("Expansion 51"));
    ai4->setCurrentIndex(40);
    // Boxes and groups number players from 1, and the settings arrays from 0: controller2 is
    // playerController[1] and race8 is playerRace[7].
    dialog->findChild<QComboBox*>("controller2")->setCurrentIndex(2);
    dialog->findChild<QButtonGroup*>("race8")->button(1)->setChecked(true);
    dialog->accept();
    QApplication::processEvents();
    QCOMPARE(s.aiListKind, 2);
    QCOMPARE(s.playerAi[3], 40);
    // Player 1's box was not touched after the list change, so its entry 0 shows the refill.
    QCOMPARE(s.playerAi[0], 0);
    QCOMPARE(s.playerController[1], 2);
    QCOMPARE(s.playerRace[7], 1);
    QCOMPARE(s.startOrder, int(StartOrder::Standard));

    // On a symmetrical map Adjacent is taken; Cancel takes nothing.
    p.doc->editSettings([](GeneratorSettings& edited) {
        edited.symmetric = 1;
        edited.playerCountIndex = 2;
    });
    dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QButtonGroup*>("startOrder")->button(StartOrder::Adjacent),
                      Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QButtonGroup*>("aiListKind")->button(0), Qt::LeftButton);
    dialog->reject();
    QApplication::processEvents();
    // The rejected dialog kept neither the Adjacent order nor list kind 0.
    QCOMPARE(s.startOrder, int(StartOrder::Standard));
    QCOMPARE(s.aiListKind, 2);
    dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QButtonGroup*>("startOrder")->button(StartOrder::Adjacent),
                      Qt::LeftButton);
    dialog->accept();
    QApplication::processEvents();
    // On a symmetrical four-player map, Adjacent is no longer refused and is taken on OK.
    QCOMPARE(s.startOrder, int(StartOrder::Adjacent));
}

void WindowTest::startingConditionsDialog() {
    Program p;
    auto openDialog = [&p] {
        p.trigger("actionStartingConditions");
        auto* dialog = p.window->findChild<CStartingConditionsDlg*>("startingConditionsDialog");
        if (!dialog)
            qFatal("no Starting Conditions dialog");
        return dialog;
    };
    auto box = [](QDialog* dialog, const char* name) {
        return dialog->findChild<QLineEdit*>(name);
    };
    const GeneratorMap& map = p.doc->map();
    // The oil amounts before any accept, to show that the refused accepts write nothing.
    const auto oilBefore = map.startOil;

    CStartingConditionsDlg* dialog = openDialog();
    // Box gold3 shows startGold[2], because the boxes count players from 1.
    QCOMPARE(box(dialog, "gold3")->text(), QString::number(map.startGold[2]));
    box(dialog, "gold1")->setText("65535");
    box(dialog, "lumber1")->setText("0");
    box(dialog, "oil1")->setText("777");
    // Duplicate copies player 1's values to every other player, before any accept.
    QTest::mouseClick(dialog->findChild<QPushButton*>("duplicate"), Qt::LeftButton);
    QCOMPARE(box(dialog, "gold8")->text(), QString("65535"));
    QCOMPARE(box(dialog, "oil2")->text(), QString("777"));

    // Out of range or not a number: refused, the box focused, the map untouched.
    for (const char* wrong : {"65536", "-1", "ten", ""}) {
        // 65536 is one past the largest 16-bit value and -1 is below the smallest; then come text
        // and an empty box.
        box(dialog, "lumber5")->setText(wrong);
        p.messages.shown.clear();
        dialog->accept();
        QVERIFY2(dialog->isVisible(), wrong);
        QCOMPARE(p.messages.shown.size(), std::size_t{1});
        QCOMPARE(p.messages.shown[0].text,
                 std::string("Please enter an integer between 0 and 65535."));
        QCOMPARE(p.messages.shown[0].icon, pud::MessageIcon::Exclamation);
        // The refused box takes the focus, so the user lands on the value to correct.
        QCOMPARE(dialog->focusWidget(), box(dialog, "lumber5"));
        QCOMPARE(map.startOil, oilBefore);
    }
    box(dialog, "lumber5")->setText("4000");
    dialog->accept();
    QApplication::processEvents();
    // 65535, the largest 16-bit value, is accepted and reached player 8 through Duplicate.
    QCOMPARE(map.startGold[7], std::uint16_t{65535});
    QCOMPARE(map.startLumber[0], std::uint16_t{0});
    QCOMPARE(map.startLumber[4], std::uint16_t{4000});
    QCOMPARE(map.startOil[3], std::uint16_t{777});

    dialog = openDialog();
    box(dialog, "gold1")->setText("1");
    dialog->reject();
    QApplication::processEvents();
    // The rejected edit of gold1 left player 1 at 65535.
    QCOMPARE(map.startGold[0], std::uint16_t{65535});
}

void WindowTest::terrainCosmeticsDialog() {
    Program p;
    p.generate();
    auto openDialog = [&p] {
        p.trigger("actionTerrainCosmetics");
        // Returns null when no dialog was made, as happens in edit mode.
        return p.window->findChild<CTerrainCosmeticsDlg*>("terrainCosmeticsDialog");
    };

    // Refused in Terrain Edit Mode.
    QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
    QVERIFY(p.doc->state().terrainEditMode);
    p.messages.shown.clear();
    // In edit mode the command makes no dialog at all and shows one error.
    QVERIFY(!openDialog());
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    QCOMPARE(p.messages.shown[0].text,
             std::string("Terrain Cosmetics not available while in Terrain Edit mode"));
    QCOMPARE(p.messages.shown[0].caption, std::string("Error"));
    QCOMPARE(p.messages.shown[0].icon, pud::MessageIcon::Error);
    QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
    QVERIFY(!p.doc->state().terrainEditMode);

    // Keep Normal Critters and the spotter button follow the spotter box.
    const GeneratorSettings settingsBefore = p.doc->settings();
    CTerrainCosmeticsDlg* dialog = openDialog();
    QVERIFY(dialog);
    auto* spotter = dialog->findChild<QCheckBox*>("spotterCritters");
    auto* keep = dialog->findChild<QCheckBox*>("keepNormalCritters");
    QVERIFY(!spotter->isChecked());
    // Keep Normal Critters and the Apply Spotters button are greyed while the spotter box is off.
    QVERIFY(!keep->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton*>("applySpotters")->isEnabled());
    QTest::mouseClick(spotter, Qt::LeftButton);
    QVERIFY(keep->isEnabled());
    dialog->findChild<QButtonGroup*>("critters")->button(4)->setChecked(true);
    dialog->reject();
    QApplication::processEvents();
    // Reject drops both the critters level and the spotter choice made in the dialog.
    QCOMPARE(p.doc->settings().crittersLevel, settingsBefore.crittersLevel);
    QCOMPARE(p.doc->settings().spotterCritters, 0);

    // An action takes the values, closes the dialog and changes the map as one Undo step.
    const auto before = p.bytes();
    // The Undo steps are counted before the action, so exactly one new step can be checked.
    const int steps = p.doc->undoStack()->count();
    // The dialog deletes itself when it closes.
    QPointer<CTerrainCosmeticsDlg> acting = openDialog();
    acting->findChild<QButtonGroup*>("critters")->button(4)->setChecked(true);
    // The generate critters button applies the dialog's values, closes the dialog and changes the
    // map.
    QTest::mouseClick(acting->findChild<QPushButton*>("generateCritters"), Qt::LeftButton);
    QApplication::processEvents();
    // The QPointer becomes null once the dialog is deleted; either state passes.
    QVERIFY(!acting || !acting->isVisible());
    QCOMPARE(p.doc->settings().crittersLevel, 4);
    QVERIFY(p.bytes() != before);
    QCOMPARE(p.doc->undoStack()->count(), steps + 1);
    QVERIFY(p.doc->mapUnsaved());
    // Undoing that one step gives back the map's bytes from before the dialog.
    p.doc->undoStack()->undo();
    QVERIFY(p.bytes() == before);
}

void WindowTest::seedDialog() {
    Program p;
    // Two seed settings files beside "current.fgd", which the command writes first.
    fs::copy_file(kBinDir / "default.fgs", p.dir / "b-small.fgd");
    fs::copy_file(kBinDir / "default.fgs", p.dir / "a-large.fgd");
    auto openDialog = [&p] {
        p.trigger("actionGenerateFromSeed");
        auto* dialog = p.window->findChild<CSeedDlg*>("seedDialog");
        if (!dialog)
            qFatal("no seed dialog");
        return dialog;
    };

    CSeedDlg* dialog = openDialog();
    auto* list = dialog->findChild<QComboBox*>("seedSettingsFile");
    // Opening the dialog has written current.fgd, so three .fgd files are listed, in the order
    // a-large, b-small, current.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QString("a-large.fgd"));
    QCOMPARE(list->itemText(2), QString("current.fgd"));
    // The first entry is selected when no choice has been remembered.
    QCOMPARE(list->currentIndex(), 0);

    // A seed that is not an unsigned 32-bit number is refused.
    auto* seed = dialog->findChild<QLineEdit*>("seed");
    for (const char* wrong : {"-5", "4294967296", "seven", ""}) {
        // 4294967296 is one past the largest unsigned 32-bit value; 4294967295 itself is accepted
        // further down.
        seed->setText(wrong);
        p.messages.shown.clear();
        dialog->accept();
        QVERIFY2(dialog->isVisible(), wrong);
        QCOMPARE(p.messages.shown.size(), std::size_t{1});
        QCOMPARE(p.messages.shown[0].text, std::string("Please enter a positive integer."));
        QCOMPARE(dialog->focusWidget(), seed);
    }

    // A choice in a cancelled dialog is not remembered.
    list->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it by hand.
    emit list->activated(1);
    dialog->reject();
    QApplication::processEvents();
    dialog = openDialog();
    list = dialog->findChild<QComboBox*>("seedSettingsFile");
    // A fresh dialog after Cancel is back on the first entry.
    QCOMPARE(list->currentIndex(), 0);

    // OK generates from the chosen file as one Undo step and remembers the position.
    const int steps = p.doc->undoStack()->count();
    dialog->findChild<QLineEdit*>("seed")->setText("4294967295");
    list->setCurrentIndex(1);
    emit list->activated(1);
    dialog->accept();
    QApplication::processEvents();
    // Accept generates from b-small.fgd as one Undo step.
    QCOMPARE(p.doc->undoStack()->count(), steps + 1);
    dialog = openDialog();
    // The new dialog opens on the file chosen with OK.
    QCOMPARE(dialog->findChild<QComboBox*>("seedSettingsFile")->currentText(),
             QString("b-small.fgd"));
    dialog->reject();
}

void WindowTest::exitWithAnUnsavedMap() {
    Program p;
    p.window->show();
    p.generate();
    // close returns false when the close event is refused; Cancel at the save question refuses it.
    p.messages.answers = {pud::MessageAnswer::Cancel};
    QVERIFY(!p.window->close());
    QCOMPARE(p.messages.shown.back().text, std::string("Do you want to save your map?"));

    // Yes, then cancelling the save dialog: the map stays and so does the program.
    p.messages.answers = {pud::MessageAnswer::Yes};
    // An empty saveAnswer cancels the save dialog that Yes opens.
    p.files.saveAnswer.reset();
    QVERIFY(!p.window->close());
    QVERIFY(p.window->isVisible());

    p.messages.answers = {pud::MessageAnswer::Yes};
    p.files.saveAnswer = p.dir / "kept.pud";
    // Yes with a path writes the scenario and lets the window close.
    QVERIFY(p.window->close());
    QVERIFY(p.bytes() == test::readBytes(p.dir / "kept.pud"));

    // Shown again after closing, so the No answer can be checked on a fresh unsaved map.
    p.window->show();
    p.generate();
    p.messages.answers = {pud::MessageAnswer::No};
    // No closes the window without writing a file.
    QVERIFY(p.window->close());
}

// Which commands leave a change that Exit asks about, from a map saved as "saved.pud" (or,
// for the first rows, from the start).
void WindowTest::exitAsksOnlyAfterAChange() {
    using Steps = std::function<void(Program&)>;
    // Saves the current map as saved.pud through Save Map As, with the dialog answered.
    const Steps save = [](Program& p) {
        p.files.saveAnswer = p.dir / "saved.pud";
        p.trigger("actionSaveMapAs");
    };
    const Steps generated = [](Program& p) { p.generate(); };
    const Steps saved = [=](Program& p) {
        generated(p);
        save(p);
    };
    // Like saved, but with every unit deleted before the save, so an Undo from there returns to a
    // map with units.
    const Steps savedWithoutUnits = [=](Program& p) {
        generated(p);
        p.trigger("actionDeleteAllUnits");
        save(p);
    };
    const Steps handOff = [](Program& p) {
        // A one-line Editor.dat in the start folder names /bin/true, so the hand-off finds an
        // editor without asking for one.
        std::ofstream(p.dir / "Editor.dat") << "/bin/true %s\n";
        QTest::mouseClick(p.child<QPushButton>("editButton"), Qt::LeftButton);
    };
    // before sets up the map and steps holds the commands under test; asks is whether Exit then
    // asks to save. An empty function is skipped by the loop below.
    const struct {
        const char* name;
        Steps before;
        Steps steps;
        bool asks;
    } cases[] = {
        {"start", {}, {}, false},
        {"slider moved at start",
         {},
         [](Program& p) { p.doc->setSliderPosition(Slider::GoldMineCount, 3); },
         false},
        {"generate", {}, generated, true},
        // Only the seeds have moved on: the map is the one it was.
        {"generation refused at the human players question",
         {},
         [](Program& p) {
             // All players are computer-controlled, so Generate stops at the warning and Cancel
             // leaves the map as it was.
             p.doc->editSettings([](GeneratorSettings& s) { s.playerController.fill(1); });
             p.messages.answers = {pud::MessageAnswer::Cancel};
             p.generate();
         },
         false},
        {"saved, then a regeneration refused at the human players question", saved,
         [](Program& p) {
             // Regenerate Last Map meets the same warning, and Cancel keeps the saved map.
             p.doc->editSettings([](GeneratorSettings& s) { s.playerController.fill(1); });
             p.messages.answers = {pud::MessageAnswer::Cancel};
             p.trigger("actionRegenerateLastMap");
         },
         false},
        {"saved", saved, {}, false},
        {"saved as a picture only", generated,
         [](Program& p) {
             // A picture answer does not save the map, so the question stays.
             p.files.saveAnswer = p.dir / "picture.gif";
             p.trigger("actionSaveMapAs");
         },
         true},
        {"Save As cancelled", generated,
         [](Program& p) {
             // An empty answer cancels Save Map As.
             p.files.saveAnswer.reset();
             p.trigger("actionSaveMapAs");
         },
         true},
        {"saved, then generated", saved, generated, true},
        {"saved, then regenerated", saved, [](Program& p) { p.trigger("actionRegenerateLastMap"); },
         true},
        {"saved, then generated from a seed", saved,
         [](Program& p) {
             // current.fgd is written first because generateFromSeed reads its settings from that
             // file.
             p.doc->saveCurrentSettingsForSeed();
             p.doc->generateFromSeed(7, p.dir / "current.fgd");
         },
         true},
        {"saved, then a slider and settings", saved,
         [](Program& p) {
             p.doc->setSliderPosition(Slider::GoldMineCount, 3);
             p.doc->editSettings([](GeneratorSettings& s) { s.goldAmountStep = 4; });
             // A settings file is written after the slider and settings change; none of this
             // touches the saved map.
             p.files.saveAnswer = p.dir / "s.fgs";
             p.trigger("actionSaveSettingsAs");
         },
         false},
        // The starting amounts are written into the map's file.
        {"saved, then the starting resources changed", saved,
         [](Program& p) { p.doc->setStartingResources({}, {}, {}); }, true},
        {"saved, then the starting resources changed and undone", saved,
         [](Program& p) {
             // Setting the amounts from empty arrays is one step, which the Undo that follows
             // takes back.
             p.doc->setStartingResources({}, {}, {});
             p.trigger("actionUndo");
         },
         false},
        {"saved, then the starting resources kept as they were", saved,
         [](Program& p) {
             const GeneratorMap& map = p.doc->map();
             // The current amounts are copied out and set back unchanged; copy_n takes only the
             // first kMaxPlayers entries of each map array.
             std::array<std::uint16_t, kMaxPlayers> gold{}, lumber{}, oil{};
             std::copy_n(map.startGold.begin(), kMaxPlayers, gold.begin());
             std::copy_n(map.startLumber.begin(), kMaxPlayers, lumber.begin());
             std::copy_n(map.startOil.begin(), kMaxPlayers, oil.begin());
             p.doc->setStartingResources(gold, lumber, oil);
         },
         false},
        {"saved, then Save Map again", saved, [](Program& p) { p.trigger("actionSaveMap"); },
         false},
        {"saved, then units deleted", saved, [](Program& p) { p.trigger("actionDeleteAllUnits"); },
         true},
        {"saved without units, then units deleted", savedWithoutUnits,
         [](Program& p) { p.trigger("actionDeleteAllUnits"); }, false},
        {"saved without units, then the deletion undone", savedWithoutUnits,
         [](Program& p) { p.doc->undoDeleteAllUnits(); }, true},
        {"saved, then nothing to undelete", saved, [](Program& p) { p.doc->undoDeleteAllUnits(); },
         false},
        {"saved, then terrain grown", saved, [](Program& p) { p.doc->growTerrain(7); }, true},
        {"saved, then a blank map", saved, [](Program& p) { p.doc->fillBase(Tile::Grass); }, true},
        {"saved on grass, then a stroke",
         [=](Program& p) {
             generated(p);
             p.doc->fillBase(Tile::Grass);
             save(p);
         },
         [](Program& p) {
             p.doc->chooseBrush(2); // Dirt On Grass
             // Begin, paint and end, in this order, make one stroke.
             p.doc->beginStroke();
             p.doc->paintAtCell({20, 20});
             p.doc->endStroke();
         },
         true},
        {"saved, then a start placed where one is", saved,
         [](Program& p) {
             // Leaves the map as it was, so Exit does not ask.
             p.doc->placeStart({20, 20});
         },
         false},
        {"saved, then critters", saved, [](Program& p) { p.doc->generateCritters(); }, true},
        {"saved, then filler tiles", saved, [](Program& p) { p.doc->applyFillerTiles(); }, true},
        {"saved, then Terrain Edit Mode", saved,
         [](Program& p) {
             // Entering Terrain Edit Mode deletes all units, so the map differs from its file.
             QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
         },
         true},
        {"saved in Terrain Edit Mode, then critters refused",
         [=](Program& p) {
             // Edit mode is entered before the save, so the file has no units and the critters
             // command is later refused.
             QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
             saved(p);
         },
         [](Program& p) { p.doc->generateCritters(); }, false},
        // Undo and Redo: the map is saved exactly when it is back at the map of its file.
        {"saved, then a change undone", saved,
         [](Program& p) {
             p.trigger("actionDeleteAllUnits");
             p.trigger("actionUndo");
         },
         false},
        {"saved, then a generation undone", saved,
         [=](Program& p) {
             generated(p);
             p.trigger("actionUndo");
         },
         false},
        {"saved, then a change undone and redone", saved,
         [](Program& p) {
             p.trigger("actionDeleteAllUnits");
             p.trigger("actionUndo");
             p.trigger("actionRedo");
         },
         true},
        {"saved, then a change undone and another made", saved,
         [](Program& p) {
             p.trigger("actionDeleteAllUnits");
             p.trigger("actionUndo");
             p.doc->growTerrain(7);
         },
         true},
        {"saved without units, then Undo: the map before the save", savedWithoutUnits,
         [](Program& p) { p.trigger("actionUndo"); }, true},
        {"saved without units, then Undo and Redo", savedWithoutUnits,
         [](Program& p) {
             p.trigger("actionUndo");
             p.trigger("actionRedo");
         },
         false},
        {"saved without units, then Terrain Edit Mode, Undo and Redo", savedWithoutUnits,
         [](Program& p) {
             QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
             p.trigger("actionUndo");
             p.trigger("actionRedo");
         },
         true},
        {"opened, then a change undone", saved,
         [](Program& p) {
             p.files.openAnswer = p.dir / "saved.pud";
             p.trigger("actionOpenMap");
             p.doc->fillBase(Tile::Grass);
             p.trigger("actionUndo");
         },
         false},
        {"generated, then a map opened and the open undone",
         [=](Program& p) {
             saved(p);
             generated(p);
         },
         [](Program& p) {
             // No declines saving the generated map before the open; undoing the open returns to
             // that unsaved map.
             p.messages.answers = {pud::MessageAnswer::No};
             p.files.openAnswer = p.dir / "saved.pud";
             p.trigger("actionOpenMap");
             p.trigger("actionUndo");
         },
         true},
        {"saved, then handed to the editor", saved, handOff, true},
        {"generated, then a map opened",
         [=](Program& p) {
             saved(p);
             generated(p);
         },
         [](Program& p) {
             p.files.openAnswer = p.dir / "saved.pud";
             p.trigger("actionOpenMap");
         },
         false},
        {"opened, then an open cancelled", saved,
         [=](Program& p) {
             p.files.openAnswer = p.dir / "saved.pud";
             p.trigger("actionOpenMap");
             generated(p);
             // The cancelled second open leaves the generated map in place, still unsaved.
             p.files.openAnswer.reset();
             p.trigger("actionOpenMap");
         },
         true},
    };
    // Each row runs in a fresh program and start folder, so no row sees another row's files or
    // Undo steps.
    for (const auto& c : cases) {
        Program p;
        if (c.before)
            c.before(p);
        if (c.steps)
            c.steps(p);
        p.messages.shown.clear();
        // Cancel at the save question keeps the program running, so Exit may end exactly when
        // nothing was asked.
        p.messages.answers = {pud::MessageAnswer::Cancel};
        const bool mayEnd = p.doc->confirmExit();
        // Only the save question counts; other messages from the steps were cleared just before.
        const bool asked = !p.messages.shown.empty() &&
                           p.messages.shown.back().text == "Do you want to save your map?";
        QVERIFY2(asked == c.asks, c.name);
        QVERIFY2(mayEnd == !c.asks, c.name);
    }
}

// A change saved, undone and redone: the map on screen is the file's again, under its name.
void WindowTest::redoBackToTheSavedMapTakesItsFile() {
    Program p;
    p.generate();
    p.trigger("actionDeleteAllUnits");
    p.files.saveAnswer = p.dir / "saved.pud";
    // The file is saved without units, after the delete.
    p.trigger("actionSaveMapAs");
    const auto saved = test::readBytes(p.dir / "saved.pud");
    p.trigger("actionUndo");
    // Undo back to the map with units drops the file name and marks the map unsaved.
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - Untitled*"));
    p.trigger("actionRedo");
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - saved.pud"));
    QVERIFY(!p.doc->mapUnsaved());

    // Save Map writes the file again without asking for a name.
    p.files.asked.clear();
    p.files.saveAnswer.reset();
    // The file is removed, so only a new write can make the bytes match below.
    fs::remove(p.dir / "saved.pud");
    p.trigger("actionSaveMap");
    // No filter was recorded, so no save dialog was opened.
    QVERIFY(p.files.asked.empty());
    QVERIFY(test::readBytes(p.dir / "saved.pud") == saved);
}

void WindowTest::undoAndRedoGiveBackTheSameBytes() {
    Program p;
    std::int64_t now = 100;
    // A clock that moves on gives the two Generates different maps.
    p.doc->useClock([&now] { return now++; });
    p.generate();
    const auto first = p.bytes();
    p.generate();
    const auto second = p.bytes();
    p.trigger("actionDeleteAllUnits");
    // Deleting the units changes the bytes, so the first Undo is seen to act.
    QVERIFY(p.bytes() != second);

    auto* undo = p.child<QAction>("actionUndo");
    auto* redo = p.child<QAction>("actionRedo");
    QCOMPARE(undo->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Y"));
    undo->trigger();
    QVERIFY(p.bytes() == second);
    undo->trigger();
    QVERIFY(p.bytes() == first);
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - Untitled*"));
    redo->trigger();
    QVERIFY(p.bytes() == second);
    // Redo is still enabled because the units deletion is left to redo.
    QVERIFY(redo->isEnabled());
}

void WindowTest::strokePaintsMirroredCellsAsOneStep() {
    Program p;
    editFourPlayerGrass(p);
    p.trigger("actionDraw6"); // Forest On Grass
    CMapView* view = p.window->mapView();
    const auto before = p.bytes();
    // The Undo steps before the stroke, to check that the whole stroke adds exactly one.
    const int steps = p.doc->undoStack()->count();

    // A press paints its cell, each move its cell with the four arms, all with their mirror
    // points; a move with a key held paints nothing.
    const QPoint press(20, 30);
    const QPoint moves[] = {{21, 30}, {22, 31}};
    // Each event sits at the last device pixel of its cell, the edge where a rounding error would
    // land on the next cell.
    sendMouse(view, QEvent::MouseButtonPress, pointOnCell(view, press), Qt::LeftButton,
              Qt::LeftButton);
    for (QPoint cell : moves)
        sendMouse(view, QEvent::MouseMove, pointOnCell(view, cell), Qt::NoButton, Qt::LeftButton);
    // A move to (60, 60) with Control held must paint nothing, so no cell near it is expected to
    // be painted.
    sendMouse(view, QEvent::MouseMove, pointOnCell(view, {60, 60}), Qt::NoButton, Qt::LeftButton,
              Qt::ControlModifier);
    // The release at the last move's cell ends the stroke.
    sendMouse(view, QEvent::MouseButtonRelease, pointOnCell(view, moves[1]), Qt::LeftButton,
              Qt::NoButton);

    std::set<std::pair<int, int>> painted = fourMirrors(press.x(), press.y());
    // Each move's cell and its four neighbours, each with its four mirror points, are added to the
    // press's points.
    for (QPoint cell : moves)
        for (QPoint arm : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            painted.merge(fourMirrors(cell.x() + arm.x(), cell.y() + arm.y()));
    const GeneratorMap& map = p.doc->map();
    // True when the cell or any of its eight neighbours was painted. Such cells can hold boundary
    // tiles, so they are left unchecked.
    auto nearPainted = [&painted](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (painted.count({x + dx, y + dy}))
                    return true;
        return false;
    };
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const std::uint16_t tile = map.tiles[map.cellIndex(x, y)];
            // Painted cells must be plain forest; cells away from every painted cell must still be
            // plain grass.
            if (painted.count({x, y}))
                QVERIFY2(tile == Tile::Forest,
                         qPrintable(QString("forest at %1,%2").arg(x).arg(y)));
            else if (!nearPainted(x, y))
                QVERIFY2(tile == Tile::Grass, qPrintable(QString("grass at %1,%2").arg(x).arg(y)));
        }
    }
    // The device pixel that was pressed shows the painted cell.
    const QImage shown = view->grab().toImage();
    const QImage picture = mapImage(map, p.doc->settings().terrainTypeIndex);
    // mapImage has one pixel per cell, so the cell's colour is read at the cell's coordinates.
    QCOMPARE(shown.pixelColor((pointOnCell(view, press) * view->devicePixelRatio()).toPoint()),
             picture.pixelColor(press));

    // The whole stroke is one step: Undo and Redo give back the same bytes.
    QCOMPARE(p.doc->undoStack()->count(), steps + 1);
    QVERIFY(p.doc->mapUnsaved());
    const auto after = p.bytes();
    QVERIFY(after != before);
    p.trigger("actionUndo");
    QVERIFY(p.bytes() == before);
    p.trigger("actionRedo");
    QVERIFY(p.bytes() == after);
}

void WindowTest::rightClickPlacesUnits() {
    Program p;
    editFourPlayerGrass(p);
    CMapView* view = p.window->mapView();
    auto rightClick = [&](QPoint cell) {
        const QPointF at = pointOnCell(view, cell);
        // The press, a context menu event and the release, so the view gets each event that a
        // right click may bring.
        sendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(),
                               view->mapToGlobal(at.toPoint()));
        QApplication::sendEvent(view, &menu);
        sendMouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    };
    auto unitsAt = [&p](int type, int x, int y) {
        const GeneratorMap& map = p.doc->map();
        int count = 0;
        for (std::size_t i = 0; i < map.unitCount; ++i)
            count += map.units[i].type == type && map.units[i].x == x && map.units[i].y == y;
        return count;
    };

    struct Placing {
        const char* action;
        QPoint cell;
        int type;
    };
    // A start position and a gold mine, each placed with one right click and one menu action.
    for (Placing placing : {Placing{"actionStartPosition", {30, 60}, 0x5E},
                            Placing{"actionGoldmine", {80, 20}, 0x5C}}) {
        rightClick(placing.cell);
        // The cell recorded for the right click is the one under the pointer.
        QCOMPARE(p.window->lastRightClickCell(), placing.cell);
        QCOMPARE(QApplication::activePopupWidget(), p.window->editModeMenu());
        QVERIFY(p.child<QAction>("actionStartPosition")->isEnabled());
        p.window->editModeMenu()->close();
        const int steps = p.doc->undoStack()->count();
        p.trigger(placing.action);
        QCOMPARE(p.doc->undoStack()->count(), steps + 1);
        const auto [x, y] = std::pair{placing.cell.x(), placing.cell.y()};
        // At the clicked cell itself, exactly one unit is found, of the type or of the code after
        // it.
        const int mirrored = unitsAt(placing.type, x, y) + unitsAt(placing.type + 1, x, y);
        QVERIFY2(mirrored == 1, placing.action);
    }

    // One set of start positions at a time.
    const auto before = p.bytes();
    // After one start placement, the next is refused with one message and leaves the map as it
    // was.
    p.messages.shown.clear();
    rightClick({90, 60});
    p.window->editModeMenu()->close();
    p.trigger("actionStartPosition");
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    QCOMPARE(p.messages.shown[0].text,
             std::string("You can't plot any more start positions right now."));
    QCOMPARE(p.messages.shown[0].caption, std::string("Start Position Placement Error"));
    QVERIFY(p.bytes() == before);
}

void WindowTest::editButtonHandsTheMapToTheEditor() {
    // A start folder whose path a shell would split, quote and run.
    Program p(true, "my maps 'one' \"two\"; touch injected");
    const fs::path record = p.top / "arguments.txt";
    const fs::path editor = p.top / "editor.sh";
    // The script writes the argument count and each argument on its own line to a .part file, then
    // renames it, so the test never reads a half-written record.
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    // The owner execute bit is added so the script can be started directly.
    fs::permissions(editor, fs::perms::owner_exec, fs::perm_options::add);
    p.generate();
    // The dialog that follows the locate message picks the script as the editor.
    p.files.openAnswer = editor;

    QTest::mouseClick(p.child<QPushButton>("editButton"), Qt::LeftButton);
    QCOMPARE(p.messages.shown.back().text, std::string("Please locate your Warcraft Map Editor."));
    QCOMPARE(p.status(), QString("Map Editor: editor.sh"));
    // The editor runs apart from the test, so the record is polled for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(record), 10000);
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    // A count of 1 shows that the whole path, with its quotes and semicolon, reached the script as
    // one argument.
    QCOMPARE(count, std::string("1"));
    QCOMPARE(argument, (p.dir / "Forgemap.pud").string());
    // The handed-over file holds exactly the current map's bytes, written into the start folder.
    QVERIFY(p.bytes() == test::readBytes(p.dir / "Forgemap.pud"));
    QVERIFY2(p.doc->mapUnsaved(), "leaving asks about the user's own file");
}

void WindowTest::aboutBoxLinks() {
    Program p;
    p.trigger("actionAbout");
    auto* about = p.window->findChild<CAboutDlg*>("aboutDialog");
    QVERIFY(about && about->isVisible());
    QStringList texts;
    for (QLabel* label : about->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains("Forgemap 2.12") && texts.contains("MIT License"));
    CHyperLink* homepage = about->homepageLink();
    CHyperLink* mail = about->mailLink();
    QCOMPARE(homepage->text(), QString("https://forgemap.example.org"));
    QCOMPARE(homepage->toolTip(), homepage->url());
    QCOMPARE(mail->url(), QString("mailto:forgemap@example.org"));
    for (CHyperLink* link : {homepage, mail}) {
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->font().underline());
        // Both links are drawn as links: a pointing hand, underlined, blue text.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    // No handler for mail: the user is told, and the link is not visited.
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    QCOMPARE(p.messages.shown[0].text,
             std::string("Can't open link:\n\nThere is no application associated\nwith the "
                         "given filename extension."));
    QCOMPARE(p.messages.shown[0].icon, pud::MessageIcon::Exclamation);
    QVERIFY(!mail->visited());
    // linkErrorText puts an unknown code in brackets after Unknown Error.
    QCOMPARE(linkErrorText(99), std::string("Can't open link:\n\nUnknown Error (99) occurred."));

    UrlRecorder desktop;
    // The recorder stands in for the desktop for both schemes, so the clicks below open nothing
    // outside the test.
    QDesktopServices::setUrlHandler("https", &desktop, "open");
    QDesktopServices::setUrlHandler("mailto", &desktop, "open");
    // The mail link opens on the press, the homepage on the release, both on Space.
    QTest::mousePress(mail, Qt::LeftButton);
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl("mailto:forgemap@example.org")});
    QTest::mouseRelease(mail, Qt::LeftButton);
    QTest::mousePress(homepage, Qt::LeftButton);
    QCOMPARE(desktop.opened.size(), 1);
    QTest::mouseRelease(homepage, Qt::LeftButton);
    QCOMPARE(desktop.opened.last(), QUrl("https://forgemap.example.org"));
    QVERIFY(homepage->visited() && mail->visited());
    // A visited link keeps the same blue.
    QCOMPARE(homepage->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QTest::keyClick(homepage, Qt::Key_Space);
    // Space on the homepage opens it a third time, without the mouse.
    QCOMPARE(desktop.opened.size(), 3);
    // The handlers are removed so that later tests open links through the desktop again.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");
    // No new message: with handlers set, every open succeeded.
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    about->accept();
}

void WindowTest::dropRecentMapsAndHelp() {
    Program p;
    p.generate();
    p.files.saveAnswer = p.dir / "dropped.pud";
    p.trigger("actionSaveMapAs");
    const auto saved = p.bytes();
    p.files.saveAnswer = p.dir / "dropped.fgs";
    p.trigger("actionSaveSettingsAs");

    // Sends the drag enter first and the drop only if the enter was accepted, returning whether
    // the window took the file.
    auto drop = [&p](const fs::path& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(p.window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p.window.get(), &dropped);
        return true;
    };
    test::writeBytes(p.dir / "notes.txt", {'x'});
    QVERIFY2(!drop(p.dir / "notes.txt"), "only scenarios and settings files are taken");

    p.generate();
    // No declines saving the newly generated map before the dropped scenario replaces it.
    p.messages.answers = {pud::MessageAnswer::No};
    QVERIFY(drop(p.dir / "dropped.pud"));
    QVERIFY(p.bytes() == saved);
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - dropped.pud"));

    auto* gold = p.child<QSlider>("goldMines");
    const int before = gold->value();
    // The slider is moved to the opposite end, so the dropped settings must visibly bring it back.
    gold->setValue(before == gold->minimum() ? gold->maximum() : gold->minimum());
    QVERIFY(drop(p.dir / "dropped.fgs"));
    QCOMPARE(gold->value(), before);
    QCOMPARE(p.status(), QString("Settings File: dropped.fgs"));

    p.generate();
    p.messages.answers = {pud::MessageAnswer::No};
    // Recent map 1 is dropped.pud, the last map used, loaded after another No to the save
    // question.
    p.trigger("actionRecentMap1");
    QVERIFY2(p.bytes() == saved, "the last map used comes first");

    p.trigger("actionHelpContents");
    QWidget* help = nullptr;
    // The help window is a top-level widget, found by its object name.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "helpWindow")
            help = widget;
    QVERIFY(help && help->isVisible());
    QVERIFY(qobject_cast<QTextBrowser*>(help)->toPlainText().contains("Hold Pattern"));
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void WindowTest::startShowsLargeMiniMapAndSplash() {
    Program p;
    // Saved as the default below, these options make a second start in the same folder show the
    // large mini map and the splash.
    p.doc->setDisplayOptions({false, false, false, true, true});
    p.messages.answers = {pud::MessageAnswer::Yes};
    p.trigger("actionSaveSettingsAsDefault");

    // A second document and window on the same start folder read the default just written, as a
    // new run would.
    CForgemapDoc doc(p.messages, p.files, p.dir, kBinDir);
    CForgemapDlg window(doc, p.messages);
    window.show();
    window.start();
    QVERIFY(window.largeMiniMap() && window.largeMiniMap()->isVisible());
    QCOMPARE(window.largeMiniMap()->windowTitle(), QString("Map Display - 128 x 128"));
    // A QPointer, because the splash may be deleted once it closes.
    QPointer<QSplashScreen> splash;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QSplashScreen*>(widget); found && found->isVisible())
            splash = found;
    QVERIFY(splash);
    QTest::mouseClick(splash, Qt::LeftButton);
    // Polled, since the splash may close only after the click has been handled.
    QTRY_VERIFY(!splash || !splash->isVisible());
}

void WindowTest::fileFiltersForQt() {
    // Pairs of text and pattern are joined by |, ending in ||; the texts are kept and joined with
    // ;;.
    QCOMPARE(qtNameFilters("Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif||"),
             QString("Pud File (*.pud);;GIF File (*.gif)"));
    QCOMPARE(qtNameFilters("Forgemap Settings (*.fgs)|*.fgs||"),
             QString("Forgemap Settings (*.fgs)"));
}

void WindowTest::balancedStartsRemembered() {
    // Opens Starting Conditions, checks that the box shows the opposite of on, sets it and
    // accepts.
    auto setBalanced = [](Program& p, bool on) {
        p.trigger("actionStartingConditions");
        auto* dialog = p.window->findChild<CStartingConditionsDlg*>("startingConditionsDialog");
        if (!dialog)
            qFatal("no Starting Conditions dialog");
        auto* box = dialog->findChild<QCheckBox*>("balancedStarts");
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Balanced starts"));
        QCOMPARE(box->isChecked(), !on);
        box->setChecked(on);
        dialog->accept();
        QApplication::processEvents();
    };
    std::vector<std::uint8_t> made;
    {
        // The first program lives in this block, so it is gone before the second starts in a new
        // folder.
        Program p;
        QVERIFY(!p.doc->settings().balanced);
        setBalanced(p, true);
        QVERIFY(p.doc->settings().balanced);
        p.generate();
        made = p.bytes();
        // Regenerate Last Map after another map makes the balanced map again.
        p.generate();
        p.trigger("actionRegenerateLastMap");
        QVERIFY(p.bytes() == made);
    }
    // A new window remembers the choice; the same seed gives the same balanced map.
    Program p;
    QVERIFY(p.doc->settings().balanced);
    p.generate();
    // The clock gives 4711 again, so the remembered choice alone must yield the same bytes.
    QVERIFY(p.bytes() == made);
    // Switched off again, since every later program would remember the choice.
    setBalanced(p, false);
    QVERIFY(!p.doc->settings().balanced);
}

void WindowTest::symmetryKindChosenAndRemembered() {
    auto openDialog = [](Program& p) {
        p.trigger("actionMapProperties");
        auto* dialog = p.window->findChild<CMapPropertiesDlg*>("mapPropertiesDialog");
        if (!dialog)
            qFatal("no Map Generation Properties dialog");
        return dialog;
    };
    {
        Program p;
        QCOMPARE(p.doc->settings().symmetryKind, SymmetryKind::Standard);
        CMapPropertiesDlg* dialog = openDialog(p);
        auto* kind = dialog->findChild<QComboBox*>("symmetryKind");
        QVERIFY(kind);
        QCOMPARE(kind->count(), kSymmetryKindCount);
        QCOMPARE(kind->itemText(0), QString("Standard (turn or 8-fold)"));
        QVERIFY2(!kind->isEnabled(), "a kind only for a symmetrical map");
        dialog->findChild<QCheckBox*>("symmetric")->setChecked(true);
        QVERIFY(kind->isEnabled());
        kind->setCurrentIndex(static_cast<int>(SymmetryKind::Quadrant));
        // Quadrant mirrors are for four players: with two OK is refused.
        p.messages.shown.clear();
        dialog->accept();
        QVERIFY2(dialog->isVisible(), "the dialog stays open");
        QCOMPARE(p.messages.shown.size(), std::size_t{1});
        QCOMPARE(p.messages.shown[0].text,
                 std::string("The symmetry \"Quadrant mirror\" is made only with 4 players"));
        QCOMPARE(p.doc->settings().symmetryKind, SymmetryKind::Standard);
        // Button 2 is four players, with which Quadrant is accepted.
        dialog->findChild<QButtonGroup*>("players")->button(2)->setChecked(true);
        dialog->accept();
        QApplication::processEvents();
        QCOMPARE(p.doc->settings().symmetryKind, SymmetryKind::Quadrant);
        p.generate();
        const SymmetryFigures figures = symmetryFigures(p.doc->map(), p.doc->settings().symmetry());
        // Both figures at 1.0: the tiles and the units of the generated map follow the quadrant
        // symmetry fully.
        QCOMPARE(figures.tiles, 1.0);
        QCOMPARE(figures.units, 1.0);
    }
    // A new window remembers the kind; the settings files do not carry it.
    Program p;
    QCOMPARE(p.doc->settings().symmetryKind, SymmetryKind::Quadrant);
    CMapPropertiesDlg* dialog = openDialog(p);
    // Set back to Standard, since later programs would start with the remembered kind.
    dialog->findChild<QComboBox*>("symmetryKind")->setCurrentIndex(0);
    dialog->accept();
    QApplication::processEvents();
    QCOMPARE(p.doc->settings().symmetryKind, SymmetryKind::Standard);
}

// Deep water, dark ground, the landform and clean land are chosen in Map Generation
// Properties, make the next map with them, and a new window remembers them.
void WindowTest::looksChosenAndRemembered() {
    // Counts the cells whose code, with the low four bits cleared, equals family.
    auto countTiles = [](const GeneratorMap& map, std::uint16_t family) {
        int count = 0;
        for (std::size_t i = 0; i < map.cellCount(); ++i)
            count += (map.tiles[i] & 0xFFF0) == family;
        return count;
    };
    {
        Program p;
        p.generate();
        // The first map, made with the looks off, has no tile of family 0x0020.
        QCOMPARE(countTiles(p.doc->map(), 0x0020), 0);
        p.trigger("actionMapProperties");
        auto* dialog = p.window->findChild<CMapPropertiesDlg*>("mapPropertiesDialog");
        QVERIFY(dialog);
        dialog->findChild<QCheckBox*>("deepWater")->setChecked(true);
        dialog->findChild<QCheckBox*>("darkGround")->setChecked(true);
        // Index 2 in the landform box is the Rivers landform, as the check after the accept shows.
        dialog->findChild<QComboBox*>("landform")->setCurrentIndex(2);
        dialog->findChild<QCheckBox*>("cleanLand")->setChecked(true);
        dialog->accept();
        QApplication::processEvents();
        QVERIFY(p.doc->settings().deepWater && p.doc->settings().darkGround);
        QCOMPARE(p.doc->settings().landform, Landform::Rivers);
        QVERIFY(p.doc->settings().cleanLand);
        p.generate();
        QVERIFY(countTiles(p.doc->map(), 0x0020) > 0); // deep water
        QVERIFY(countTiles(p.doc->map(), 0x0060) > 0); // dark grass
    }
    Program p;
    QVERIFY(p.doc->settings().deepWater && p.doc->settings().darkGround);
    QCOMPARE(p.doc->settings().landform, Landform::Rivers);
    QVERIFY(p.doc->settings().cleanLand);
    // The later tests generate with the standard landform and without the clean-up.
    p.trigger("actionMapProperties");
    auto* dialog = p.window->findChild<CMapPropertiesDlg*>("mapPropertiesDialog");
    QVERIFY(dialog);
    dialog->findChild<QComboBox*>("landform")->setCurrentIndex(0);
    dialog->findChild<QCheckBox*>("cleanLand")->setChecked(false);
    dialog->accept();
    QApplication::processEvents();
    QCOMPARE(p.doc->settings().landform, Landform::Standard);
    QVERIFY(!p.doc->settings().cleanLand);
}

void WindowTest::exitEndsWithTheLargeMiniMapOpen() {
    // Counts visible top-level widgets, so any window left open after exit is caught.
    auto visibleWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    };
    struct Case {
        const char* how;
        std::function<void(Program&)> exit;
    } cases[] = {
        {"File > Exit, No",
         [](Program& p) {
             p.messages.answers = {pud::MessageAnswer::No};
             p.trigger("actionExit");
         }},
        {"quitting", [](Program&) { QApplication::closeAllWindows(); }},
    };
    for (const Case& c : cases) {
        Program p;
        // With these options the large mini map opens at once.
        p.doc->setDisplayOptions({false, false, false, true, false});
        QPointer<CLargeMiniMap> mini = p.window->largeMiniMap();
        QVERIFY(mini && mini->isVisible());
        // The user's close box on the map display is refused.
        QCloseEvent closeBox;
        QSpontaneKeyEvent::setSpontaneous(&closeBox); // as the window system sends it
        // Delivered straight to the widget's event handler, so the accepted flag shows the
        // widget's own answer.
        static_cast<QObject*>(mini)->event(&closeBox);
        QVERIFY(!closeBox.isAccepted());

        c.exit(p);
        QVERIFY2(!p.window->isVisible(), c.how);
        // A QPointer, since the mini map may be deleted when the program ends.
        QVERIFY2(!mini || !mini->isVisible(), c.how);
        QVERIFY2(visibleWindows() == 0, c.how);
    }
}

void WindowTest::refusedSettingsFileNeverBecomesCurrent() {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>(const Program&)> bytes;
        std::string message;
    } cases[] = {
        {"mymap.pud", [](const Program& p) { return p.bytes(); },
         "This is not a valid Forgemap settings file."},
        {"other.fgs",
         [](const Program&) {
             auto bytes = test::readBytes(kBinDir / "default.fgs");
             // One byte of the signature is changed, so the file matches a settings file in every
             // other byte.
             bytes[4] = 'X'; // another signature
             return bytes;
         },
         "This is not a valid Forgemap settings file."},
    };
    for (const Case& c : cases) {
        Program p;
        p.generate();
        const fs::path file = p.dir / c.name;
        const auto original = c.bytes(p);
        test::writeBytes(file, original);
        p.files.openAnswer = file;
        p.trigger("actionLoadSettings");
        QVERIFY2(!p.messages.shown.empty(), c.name);
        QVERIFY2(p.messages.shown.back().text.rfind(c.message, 0) == 0, c.name);
        QCOMPARE(p.status(), QString("Settings File: default"));

        // Save Settings asks for a name (cancelled here) rather than writing over the file.
        p.trigger("actionSaveSettings");
        // saveAnswer was never set here, so the dialog that Save Settings opens is cancelled and
        // the refused file keeps its bytes.
        QVERIFY2(test::readBytes(file) == original, c.name);
    }
}

void WindowTest::saveDialogsFollowTheChosenType() {
    // The Qt save dialog, driven as the user would: a bare name and a chosen type.
    struct Case {
        const char* filter;
        const char* chosen;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif||", "GIF File (*.gif)", "pud", "name.gif"},
        {"Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif||", "Pud File (*.pud)", "pud", "name.pud"},
        {"Forgemap Settings (*.fgs)|*.fgs|Forgemap Seed Settings (*.fgd)|*.fgd||",
         "Forgemap Seed Settings (*.fgd)", "fgs", "name.fgd"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        QtFileDialog files(folder.path());
        // saveFile blocks in the modal dialog, so the answer is queued on a zero timer, which runs
        // inside the dialog's event loop.
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                qFatal("no file dialog");
            // The type box as the user works it, from the keyboard.
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            if (!types || types->findText(c.chosen) < 0)
                qFatal("no file type %s", c.chosen);
            // Down arrows move the type box one entry at a time until the chosen type shows.
            while (types->currentText() != c.chosen)
                QTest::keyClick(types, Qt::Key_Down);
            // A bare name, so the ending must come from the chosen type and not from the default
            // extension.
            dialog->selectFile("name");
            static_cast<QDialog*>(dialog)->accept();
        });
        // The third case expects a .fgd name although the default extension is fgs.
        const auto chosen = files.saveFile(c.filter, "", c.extension);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(chosen->filename().string()), QString(c.expected));
    }
    QCOMPARE(filterExtension("GIF File (*.gif)"), QString("gif"));
    // A filter text without a pattern gives an empty extension.
    QCOMPARE(filterExtension("All Files"), QString());
}

void WindowTest::titleNamesOnlyAWrittenFile() {
    Program p;
    p.files.saveAnswer = p.dir / "kept.pud";
    p.trigger("actionSaveMapAs");
    // The start map written through Save Map As names the title after the file.
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - kept.pud"));

    struct Case {
        const char* how;
        fs::path answer;
    } cases[] = {
        {"another ending, nothing written", p.dir / "notes.txt"},
        {"a failed save", p.dir / "no such folder" / "lost.pud"},
        {"a picture", p.dir / "picture.gif"},
    };
    for (const Case& c : cases) {
        p.files.saveAnswer = c.answer;
        p.trigger("actionSaveMapAs");
        QVERIFY2(p.window->windowTitle() == QString("Forgemap - kept.pud"), c.how);
        QVERIFY2(p.doc->state().mapFilePath == p.dir / "kept.pud", c.how);
    }
    // Save Map still writes the scenario it was saved as.
    p.trigger("actionSaveMap");
    QVERIFY(p.bytes() == test::readBytes(p.dir / "kept.pud"));
}

void WindowTest::hiddenMapStaysOutOfTheLargeMiniMap() {
    Program p;
    // With these options the large mini map exists, but the map is hidden.
    p.doc->setDisplayOptions({false, true, false, true, false});
    p.generate();
    CLargeMiniMap* mini = p.window->largeMiniMap();
    QVERIFY(mini);
    const QImage picture = mini->picture();
    QVERIFY(!picture.isNull());
    // Every pixel of the mini map's picture is black while the map is hidden.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QVERIFY(picture.pixelColor(x, y) == QColor(Qt::black));

    // Shown again, it draws the map.
    p.doc->setDisplayOptions({false, false, false, true, false});
    QVERIFY(mini->picture() == mapImage(p.doc->map(), p.doc->settings().terrainTypeIndex));
}

void WindowTest::mnemonicsAreUnique() {
    Program p;
    std::map<QKeySequence, QString> claimed;
    // Records the Alt key that each & in a text claims; texts without a mnemonic are skipped.
    auto claim = [&claimed](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            return;
        QVERIFY2(!claimed.count(key),
                 qPrintable(text + " and " + claimed[key] + " share " + key.toString()));
        claimed[key] = text;
    };
    // Menu titles and every button in the window draw from one set of keys.
    for (QAction* menu : p.window->menuBar()->actions())
        claim(menu->text());
    for (QAbstractButton* button : p.window->findChildren<QAbstractButton*>())
        claim(button->text());
    // Edit takes D rather than E.
    QCOMPARE(p.child<QPushButton>("editButton")->text(), QString("E&dit"));
}

void WindowTest::regenerateAfterTerrainCommandAndGenerate() {
    Program p;
    std::int64_t now = 100;
    p.doc->useClock([&now] { return now++; });
    p.generate();
    // A terrain command between two Generates must not become the map that Regenerate goes back
    // to.
    p.trigger("mouseTerrainGrassOnDirt");
    p.generate();
    const auto last = p.bytes();
    p.generate();
    p.trigger("actionRegenerateLastMap");
    QVERIFY2(p.bytes() == last, "the map of the Generate before");
}

void WindowTest::missingMinesAndPlayersAreSaid() {
    Program p;
    p.doc->editSettings([](GeneratorSettings& s) {
        s.dirtBase = 0; // water, with as little land as the sliders allow
        s.playerCountIndex = 6;
    });
    p.doc->mapSizeChosen();
    // Every land slider at its minimum leaves as little room as the sliders allow for mines and
    // starts.
    for (const char* name :
         {"waterOrDirtDensity", "waterOrDirtQuantity", "grassDensity", "grassQuantity",
          "forestDensity", "forestQuantity", "rockDensity", "rockQuantity"}) {
        auto* slider = p.child<QSlider>(name);
        slider->setValue(slider->minimum());
    }
    auto* mines = p.child<QSlider>("goldMines");
    mines->setValue(mines->maximum());
    p.generate();
    // The counts are those on the map.
    int minesOnMap = 0;
    int startsOnMap = 0;
    const GeneratorMap& map = p.doc->map();
    for (int i = 0; i < map.unitCount; ++i) {
        minesOnMap += map.units[i].type == pud::kGoldMineType ? 1 : 0;
        startsOnMap +=
            map.units[i].type == pud::kHumanStartType || map.units[i].type == pud::kOrcStartType
                ? 1
                : 0;
    }
    const int asked = p.doc->settings().goldMineCount;
    // Both counts must fall short for the status to take the form checked below.
    QVERIFY(minesOnMap < asked && startsOnMap < 8);
    QCOMPARE(p.status(), QString("Placed only %1 of %2 gold mines and %3 of 8 players")
                             .arg(minesOnMap)
                             .arg(asked)
                             .arg(startsOnMap));
    // The summary under the sliders warns the same way.
    auto* warning = p.child<QLabel>("summaryWarning");
    QCOMPARE(warning->text(), p.status());
    QVERIFY(!warning->isHidden());

    // A whole map shows the settings file again.
    p.doc->editSettings([](GeneratorSettings& s) { s.dirtBase = 1; });
    for (const char* name : {"waterOrDirtQuantity", "grassQuantity"}) {
        auto* slider = p.child<QSlider>(name);
        // Middle quantities, a dirt base and the fewest mines leave room for the whole map.
        slider->setValue((slider->minimum() + slider->maximum()) / 2);
    }
    mines->setValue(mines->minimum());
    p.generate();
    QCOMPARE(p.status(), QString("Settings File: default"));
}

void WindowTest::standardShortcuts() {
    Program p;
    const std::pair<const char*, QKeySequence> keys[] = {
        {"actionOpenMap", QKeySequence("Ctrl+O")},
        {"actionSaveMap", QKeySequence("Ctrl+S")},
        {"actionSaveMapAs", QKeySequence("Ctrl+Shift+S")},
        {"actionExit", QKeySequence("Ctrl+Q")},
        {"actionRegenerateLastMap", QKeySequence("Ctrl+R")},
        {"actionGenerate", QKeySequence("F5")},
        {"actionUndo", QKeySequence("Ctrl+Z")},
        {"actionRedo", QKeySequence("Ctrl+Y")},
    };
    std::set<QString> seen;
    for (const auto& [name, key] : keys) {
        QCOMPARE(p.child<QAction>(name)->shortcut(), key);
        // No two of the listed actions share a key.
        QVERIFY(seen.insert(key.toString()).second);
    }

    // Pressed in the window: F5 makes a new map, Ctrl+R the one before.
    std::int64_t now = 100;
    p.doc->useClock([&now] { return now++; });
    // Window shortcuts fire only in the active window, so the test waits for activation before
    // pressing keys.
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    QTest::keyClick(p.window.get(), Qt::Key_F5);
    const auto first = p.bytes();
    QTest::keyClick(p.window.get(), Qt::Key_F5);
    // The clock moves on, so the second F5 draws a new seed.
    QVERIFY(p.bytes() != first);
    QTest::keyClick(p.window.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(p.bytes() == first);
}

void WindowTest::titleMarksAnUnsavedMap() {
    Program p;
    QCOMPARE(p.window->windowTitle(), QString("Forgemap"));
    p.generate();
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - Untitled*"));
    editFourPlayerGrass(p);
    p.files.saveAnswer = p.dir / "grass.pud";
    p.trigger("actionSaveMapAs");
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - grass.pud"));

    // A stroke marks it as soon as it ends.
    p.doc->chooseBrush(2); // Dirt On Grass
    CMapView* view = p.window->mapView();
    sendMouse(view, QEvent::MouseButtonPress, pointOnCell(view, {20, 20}), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, pointOnCell(view, {20, 20}), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - grass.pud*"));
    // Save Map writes under the file's name and drops the mark.
    p.trigger("actionSaveMap");
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - grass.pud"));
}

void WindowTest::strokeLandsUnderThePointerAtEveryZoom() {
    Program p;
    editFourPlayerGrass(p);
    p.trigger("actionDraw6"); // Forest On Grass
    CMapView* view = p.window->mapView();
    // The all-grass picture, against which the painted cell's colour is compared.
    const QImage grass = mapImage(p.doc->map(), p.doc->settings().terrainTypeIndex);
    struct Case {
        int zoom;
        QPoint cell;
        bool firstPixel;
    };
    for (Case c : {Case{2, {20, 30}, false}, Case{5, {41, 17}, true}, Case{5, {50, 33}, false},
                   Case{8, {9, 12}, true}}) {
        // Zooms 2, 5 and 8, with points at either the first or the last device pixel of a cell.
        view->setZoom(c.zoom);
        QApplication::processEvents();
        QCOMPARE(view->zoom(), c.zoom);
        // The picture is 128 cells wide at every zoom, which pointOnCell relies on.
        QCOMPARE(view->pictureRect().width(), 128 * c.zoom);
        const QPointF at = pointOnCell(view, c.cell, c.firstPixel);
        // cellAt maps the point back to the cell it was computed from.
        QCOMPARE(view->cellAt(at), c.cell);
        sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        const GeneratorMap& map = p.doc->map();
        QVERIFY2(map.tiles[map.cellIndex(c.cell.x(), c.cell.y())] == Tile::Forest,
                 qPrintable(QString("forest at zoom %1").arg(c.zoom)));
        // Cells two away must stay grass; cells one away may hold boundary tiles.
        for (QPoint away : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)}) {
            const QPoint cell = c.cell + away;
            QVERIFY2(map.tiles[map.cellIndex(cell.x(), cell.y())] == Tile::Grass,
                     qPrintable(QString("grass two cells away at zoom %1").arg(c.zoom)));
        }
        // The device pixel under the pointer shows the painted cell, every pixel of a
        // cell the same colour.
        const QImage shown = view->grab().toImage();
        const QImage picture = mapImage(map, p.doc->settings().terrainTypeIndex);
        const qreal ratio = view->devicePixelRatio();
        QCOMPARE(shown.pixelColor((at * ratio).toPoint()), picture.pixelColor(c.cell));
        QVERIFY(picture.pixelColor(c.cell) != grass.pixelColor(c.cell));
        const QPoint corner = (pointOnCell(view, c.cell, true) * ratio).toPoint();
        // Device pixels per cell: zoom 5 at ratio 2 gives 10.
        const int side = qRound(c.zoom * ratio);
        // The cell's last device pixel still shows the cell, and the pixel one side further shows
        // the next cell east.
        QCOMPARE(shown.pixelColor(corner + QPoint(side - 1, side - 1)), picture.pixelColor(c.cell));
        QCOMPARE(shown.pixelColor(corner + QPoint(side, 0)),
                 picture.pixelColor(c.cell + QPoint(1, 0)));

        // A right click at the same zoom records the cell under it for Unit Placement.
        const QPoint target = c.cell + QPoint(3, 4);
        // The right click uses the opposite edge of its cell from the paint click.
        sendMouse(view, QEvent::MouseButtonPress, pointOnCell(view, target, !c.firstPixel),
                  Qt::RightButton, Qt::RightButton);
        sendMouse(view, QEvent::MouseButtonRelease, pointOnCell(view, target, !c.firstPixel),
                  Qt::RightButton, Qt::NoButton);
        QCOMPARE(p.window->lastRightClickCell(), target);
    }
}

void WindowTest::resizingGrowsTheMapAtWholePixelsPerCell() {
    Program p;
    p.generate();
    CMapView* view = p.window->mapView();
    // The first window fits the map at one pixel per cell.
    QVERIFY(view->fitsWindow());
    QCOMPARE(view->zoom(), 1);
    auto* zoomReadout = p.child<QLabel>("zoomReadout");
    QCOMPARE(zoomReadout->text(), QString("Zoom 1x (fit)"));

    // The window maximised on a 1280 x 900 screen, under a title bar.
    p.window->resize(1280, 880);
    QApplication::processEvents();
    QCOMPARE(view->zoom(), 5);
    // Zoom 5 gives 128 x 5 = 640 pixels a side.
    QCOMPARE(view->pictureRect().size(), QSize(640, 640));
    QCOMPARE(zoomReadout->text(), QString("Zoom 5x (fit)"));
    // Whole pixels per cell at every size, the largest that fits.
    for (QSize size : {QSize(700, 500), QSize(900, 620), QSize(1600, 1200), QSize(2000, 1500)}) {
        p.window->resize(size);
        QApplication::processEvents();
        const int zoom = view->zoom();
        QVERIFY(zoom >= 1 && zoom <= CMapView::kMaxZoom);
        QCOMPARE(view->pictureRect().width(), 128 * zoom);
        const QRect picture = view->pictureRect();
        const int room = std::min(view->width(), view->height());
        QVERIFY(picture.right() < view->width() && picture.bottom() < view->height());
        // The next zoom would not fit: the room is less than the origin, plus 128 pixels per zoom
        // step, plus 7.
        if (zoom < CMapView::kMaxZoom)
            QVERIFY2(room < CMapView::kOrigin + 128 * (zoom + 1) + 7,
                     qPrintable(QString("%1x is the largest that fits %2").arg(zoom).arg(room)));
    }
    // Back to the size where the fit is 5, for the zoom steps that follow.
    p.window->resize(1280, 880);
    QApplication::processEvents();

    // Ctrl+wheel and the View menu zoom from there; Fit to Window goes back.
    auto wheel = [view](int delta, Qt::KeyboardModifiers keys) {
        const QPointF at(100, 100);
        // A vertical angle delta of 120 is one wheel notch; positive zooms in and negative zooms
        // out.
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 6);
    QVERIFY(!view->fitsWindow());
    QCOMPARE(zoomReadout->text(), QString("Zoom 6x"));
    wheel(120, Qt::NoModifier); // scrolls, no zoom
    QCOMPARE(view->zoom(), 6);
    // Four Zoom In steps from 6 stop at kMaxZoom, and two steps back reach 6 below, so this holds
    // while kMaxZoom is 8.
    for (int i = 0; i < 4; ++i)
        p.trigger("actionZoomIn");
    QCOMPARE(view->zoom(), CMapView::kMaxZoom);
    // Larger than the room: the view scrolls rather than squeezing the picture.
    QCOMPARE(view->pictureRect().width(), 128 * CMapView::kMaxZoom);
    // The wheel out and the Zoom Out each take one step down.
    wheel(-120, Qt::ControlModifier);
    p.trigger("actionZoomOut");
    QCOMPARE(view->zoom(), 6);
    // Eight Zoom Out steps from 6 stop at 1, the smallest zoom.
    for (int i = 0; i < 8; ++i)
        p.trigger("actionZoomOut");
    QCOMPARE(view->zoom(), 1);
    p.trigger("actionFitToWindow");
    QApplication::processEvents(); // the view takes the room of the window again
    QVERIFY(view->fitsWindow());
    QCOMPARE(view->zoom(), 5);
    QVERIFY(p.child<QAction>("actionZoomIn")->shortcuts().contains(QKeySequence::ZoomIn));
    QCOMPARE(p.child<QAction>("actionZoomOut")->shortcut(), QKeySequence(QKeySequence::ZoomOut));
    QCOMPARE(p.child<QAction>("actionFitToWindow")->shortcut(), QKeySequence("Ctrl+0"));

    // A small map at the same zoom: centred in the area, or stretched over it.
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 3; }); // 32 x 32
    p.generate();
    // At zoom 5, a 32 x 32 map is 32 x 5 = 160 pixels a side; stretched, it takes the 640 of a 128
    // map.
    QCOMPARE(view->pictureRect().size(), QSize(160, 160));
    // Only stretchSmallMaps is named; every other field takes its default.
    p.doc->setDisplayOptions({.stretchSmallMaps = true});
    QCOMPARE(view->pictureRect().size(), QSize(640, 640));
}

// Zooming in with Ctrl+wheel where the picture is larger than its room keeps the cell under
// the pointer under it.
void WindowTest::ctrlWheelZoomsAboutThePointer() {
    Program p;
    p.window->resize(1280, 880);
    p.generate();
    QApplication::processEvents();
    CMapView* view = p.window->mapView();
    view->setZoom(6); // the largest that still fits: from here the picture scrolls
    QApplication::processEvents();
    auto* area = p.child<QScrollArea>("mapArea");
    // Off the centre, where the scroll area has room to scroll both ways.
    const QPoint inViewport(area->viewport()->width() * 3 / 5, area->viewport()->height() * 3 / 5);
    // Two notches: 6 to 7, then 7 to kMaxZoom, which is checked after the loop.
    for (int step = 0; step < 2; ++step) {
        // The same viewport point is mapped into view coordinates on each step, since the picture
        // moves beneath it.
        const QPointF at = view->mapFrom(area->viewport(), inViewport);
        const QPoint cell = view->cellAt(at);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        // A short wait before reading, so any scroll adjustment for the zoom has taken effect.
        QTest::qWait(20);
        QCOMPARE(view->cellAt(view->mapFrom(area->viewport(), inViewport)), cell);
    }
    QCOMPARE(view->zoom(), CMapView::kMaxZoom);
    // A positive horizontal value shows the area has scrolled to keep the pointer's cell in place.
    QVERIFY(area->horizontalScrollBar()->value() > 0);
}

void WindowTest::seedAndSummaryAfterGenerate() {
    Program p;
    auto* seed = p.child<QLineEdit>("seedField");
    auto* line = p.child<QLabel>("summaryLine");
    auto* keepSeed = p.child<QCheckBox>("keepSeed");
    auto* holdPattern = p.child<QCheckBox>("holdPattern");
    QVERIFY(seed->isReadOnly());
    QCOMPARE(seed->text(), QString());
    QCOMPARE(line->text(), QString());
    // The fairness button stays greyed until a map has been generated.
    QVERIFY(!p.child<QPushButton>("fairnessButton")->isEnabled());

    // Recomputes the summary line for the current map under the name Untitled, the text the window
    // is expected to show.
    const auto summaryNow = [&p] {
        return QString::fromStdString(
            summariseMap(p.doc->map(), p.doc->settings(), "Untitled").line);
    };
    p.generate(); // the clock reads 4711 every time: the seeds are 4711, 9422, ...
    QCOMPARE(seed->text(), QString("4711"));
    QCOMPARE(line->text(), summaryNow());
    // Both of the start's two players got starts.
    QVERIFY(line->text().startsWith("2 of 2 starts, "));
    QVERIFY(p.child<QLabel>("summaryWarning")->isHidden());
    const auto first = p.bytes();
    p.generate();
    QCOMPARE(seed->text(), QString("9422"));
    QCOMPARE(line->text(), summaryNow());
    // Regenerate brings back both the first map and its seed.
    p.trigger("actionRegenerateLastMap");
    QCOMPARE(seed->text(), QString("4711"));
    QVERIFY(p.bytes() == first);
    p.doc->saveCurrentSettingsForSeed();
    // current.fgd is written just before, since generateFromSeed reads it.
    p.doc->generateFromSeed(123456, p.dir / "current.fgd");
    QCOMPARE(seed->text(), QString("123456"));
    QCOMPARE(line->text(), summaryNow());

    // The fairness table is one click away and follows each new map.
    QTest::mouseClick(p.child<QPushButton>("fairnessButton"), Qt::LeftButton);
    QDialog* fairness = p.window->summaryPane()->fairnessWindow();
    QVERIFY(fairness && fairness->isVisible());
    auto* table = fairness->findChild<QPlainTextEdit*>("fairnessTable");
    QVERIFY(table->toPlainText().startsWith("Untitled: fairness\n  player"));
    const QString before = table->toPlainText();
    p.generate();
    // A new map rewrites the table while its window stays open.
    QVERIFY(table->toPlainText() != before);
    // The table's last line is the summary's spread, with two decimals.
    QVERIFY(table->toPlainText().endsWith(
        QString("spread %1").arg(p.doc->summary().spread, 0, 'f', 2)));

    // Keep seed is Hold Pattern: either box sets both, and Generate keeps the seed.
    QTest::mouseClick(keepSeed, Qt::LeftButton);
    // The two boxes share the document's holdPattern flag.
    QVERIFY(holdPattern->isChecked() && p.doc->state().holdPattern);
    const QString held = seed->text();
    p.generate();
    QCOMPARE(seed->text(), held);
    QTest::mouseClick(holdPattern, Qt::LeftButton);
    QVERIFY(!keepSeed->isChecked() && !p.doc->state().holdPattern);

    // An opened map has no seed; Undo gives back the seed of the map it brings back.
    p.files.saveAnswer = p.dir / "kept.pud";
    // kept.pud is saved now, so the open below brings back a map with no seed.
    p.trigger("actionSaveMapAs");
    p.generate();
    const QString later = seed->text();
    QVERIFY(later != held);
    p.files.openAnswer = p.dir / "kept.pud";
    p.trigger("actionOpenMap");
    QCOMPARE(seed->text(), QString());
    p.trigger("actionUndo");
    QCOMPARE(seed->text(), later);

    // Terrain Edit Mode greys both boxes.
    QTest::mouseClick(p.child<QCheckBox>("terrainEditMode"), Qt::LeftButton);
    QVERIFY(!keepSeed->isEnabled() && !holdPattern->isEnabled());
}

void WindowTest::hoverReadsOutTheCell() {
    Program p;
    p.generate();
    CMapView* view = p.window->mapView();
    auto* readout = p.child<QLabel>("hoverReadout");
    const GeneratorMap& map = p.doc->map();
    // Over a gold mine, then over open map, then off it.
    int mine = 0;
    // Stops at the first gold mine; the generated map is expected to hold one.
    while (map.units[mine].type != pud::kGoldMineType)
        ++mine;
    // A cell offset (1, 2) from the mine's stored position, which the readout is expected to
    // attribute to the mine.
    const QPoint mineCell(map.units[mine].x + 1, map.units[mine].y + 2);
    sendMouse(view, QEvent::MouseMove, pointOnCell(view, mineCell), Qt::NoButton, Qt::NoButton);
    QCOMPARE(readout->text(), QString::fromStdString(cellReadout(map, mineCell.x(), mineCell.y())));
    QVERIFY(readout->text().endsWith("Gold Mine, neutral"));
    sendMouse(view, QEvent::MouseMove, pointOnCell(view, {127, 0}), Qt::NoButton, Qt::NoButton);
    // The readout for the top-right cell starts with its coordinates.
    QVERIFY(readout->text().startsWith("Cell 127, 0: "));
    // Point (3, 3) lies before the picture origin at 15, off the map, so the readout is cleared.
    sendMouse(view, QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton);
    QCOMPARE(readout->text(), QString());
    // A new map under a still pointer is read out again.
    sendMouse(view, QEvent::MouseMove, pointOnCell(view, mineCell), Qt::NoButton, Qt::NoButton);
    // The pointer is not moved again; deleting the units alone refreshes the readout.
    p.trigger("actionDeleteAllUnits");
    QCOMPARE(readout->text(), QString::fromStdString(cellReadout(map, mineCell.x(), mineCell.y())));
    QVERIFY(!readout->text().contains("Gold Mine"));
}

// Creates the application after initMain, then runs the private slots in declaration order. State
// that a test leaves behind, like the remembered looks, therefore reaches the tests after it.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
