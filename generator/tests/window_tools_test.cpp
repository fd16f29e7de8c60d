// The window's working aids, driven as a user would on the offscreen platform: the numbers
// beside the sliders, the strip of recent maps, PNG pictures, presets and the editor
// command. Every message and file dialog is answered by the fakes.

#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/tests/test_support.h"
#include "generator/tests/window_program.h"
#include "generator/tests/window_test_start.h"
#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/map_image.h"
#include "generator/window/qt_dialogs.h"
#include "generator/window/recent_maps_strip.h"
#include "generator/window/slider_readout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace forgemap;

using test::kBinDir;
using test::Program;

class WindowToolsTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test::startWindowTests(); }

private slots:
    void sliderNumbersFollowValueAndSize();
    void editorCommandTemplate();
    void presetsFromTheFileMenu();
    void pngScaleFromTheChosenType();
    void recentMapsStripBringsMapsBack();
};

void WindowToolsTest::sliderNumbersFollowValueAndSize() {
    Program p;
    const char* const names[] = {"goldMines",           "oilPatches",     "waterOrDirtDensity",
                                 "waterOrDirtQuantity", "grassDensity",   "grassQuantity",
                                 "forestDensity",       "forestQuantity", "rockDensity",
                                 "rockQuantity"};
    for (const char* name : names) {
        auto* slider = p.child<QSlider>(name);
        auto* number = p.child<QLabel>(QString(name) + "Value");
        QCOMPARE(number->text(), QString("%1 (%2–%3)")
                                     .arg(slider->value())
                                     .arg(slider->minimum())
                                     .arg(slider->maximum()));
        QVERIFY2(!slider->toolTip().isEmpty(), name);
    }

    // Live, as the slider moves, and into the settings.
    auto* gold = p.child<QSlider>("goldMines");
    auto* goldNumber = p.child<QLabel>("goldMinesValue");
    gold->setFocus();
    gold->setValue(5);
    QCOMPARE(goldNumber->text(), QString("5 (1–16)"));
    QTest::keyClick(gold, Qt::Key_Right);
    QCOMPARE(goldNumber->text(), QString("6 (1–16)"));

    // A smaller map gives new ranges, positions taken to their ends; loaded settings show.
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 3; });
    p.doc->mapSizeChosen();
    QCOMPARE(goldNumber->text(), QString("4 (1–4)"));
    QCOMPARE(p.child<QLabel>("waterOrDirtDensityValue")->text().section(' ', 1),
             QString("(0–3000)"));
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 0; });
    p.doc->mapSizeChosen();
    QCOMPARE(goldNumber->text(), QString("4 (1–16)"));

    // The first group's tooltips name the terrain it grows, which follows the base.
    auto* density = p.child<QSlider>("waterOrDirtDensity");
    QVERIFY(density->toolTip().contains("dirt"));
    p.doc->editSettings([](GeneratorSettings& s) { s.dirtBase = 1; });
    p.doc->mapSizeChosen();
    QVERIFY(density->toolTip().contains("water"));
    QVERIFY(p.child<QSlider>("rockQuantity")->toolTip().contains("rock"));
}

// "Editor.dat" holding a command template: the program gets the template's words with the
// map's path in place of "%s"; a program that cannot start is said with the system's reason.
void WindowToolsTest::editorCommandTemplate() {
    Program p;
    const fs::path record = p.dir / "arguments.txt";
    const fs::path editor = p.dir / "edit it.sh";
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    fs::permissions(editor, fs::perms::owner_exec, fs::perm_options::add);
    std::ofstream(p.dir / "Editor.dat") << "'" << editor.string() << "' --map=\"%s\" -x\n";
    p.generate();
    QTest::mouseClick(p.child<QPushButton>("editButton"), Qt::LeftButton);
    QVERIFY(p.messages.shown.empty());
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(record), 10000);
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    QCOMPARE(lines,
             (std::vector<std::string>{"2", "--map=" + (p.dir / "Forgemap.pud").string(), "-x"}));

    std::ofstream(p.dir / "Editor.dat") << "no-such-map-editor-here \"%s\"\n";
    QTest::mouseClick(p.child<QPushButton>("editButton"), Qt::LeftButton);
    QCOMPARE(p.messages.shown.size(), std::size_t{1});
    const std::string& text = p.messages.shown[0].text;
    QVERIFY2(text.find("no-such-map-editor-here: ") != std::string::npos, text.c_str());
    QVERIFY2(text.find("No such file or directory") != std::string::npos, text.c_str());
}

// File > Presets lists the shipped presets and the start folder's; choosing one reads it as
// Load Settings would, without making it the file Save Settings writes over; every preset but
// classic turns the land clean-up on.
void WindowToolsTest::presetsFromTheFileMenu() {
    Program p;
    fs::create_directories(p.dir / "presets");
    fs::copy_file(kBinDir / "default.fgs", p.dir / "presets" / "my & mine.fgs");
    auto* menu = p.child<QMenu>("presetsMenu");
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction* action : menu->actions())
        listed << action->text();
    QCOMPARE(listed, (QStringList{"classic", "islands", "land", "my && mine", "rivers"}));

    // The islands and rivers presets choose their landform, every other the standard one.
    p.child<QAction>("actionPreset_islands")->trigger();
    QCOMPARE(p.doc->settings().landform, Landform::Islands);
    p.child<QAction>("actionPreset_rivers")->trigger();
    QCOMPARE(p.doc->settings().landform, Landform::Rivers);

    p.child<QAction>("actionPreset_land")->trigger();
    QCOMPARE(p.doc->settings().landform, Landform::Standard);
    const GeneratorSettings land = landSettings();
    QCOMPARE(p.doc->settings().dirtBase, land.dirtBase);
    QCOMPARE(p.doc->settings().waterOrDirtQuantity, land.waterOrDirtQuantity);
    QCOMPARE(p.child<QSlider>("forestDensity")->value(), land.forestDensity);
    QCOMPARE(p.child<QGroupBox>("baseGroup")->title(), QString("Water"));
    QCOMPARE(p.child<QLineEdit>("statusLine")->text(), QString("Settings File: preset land"));
    QVERIFY(p.messages.shown.empty());
    // A preset's maps are made with the land cleaned, classic's as they always were.
    QVERIFY(p.doc->settings().cleanLand);
    p.child<QAction>("actionPreset_classic")->trigger();
    QVERIFY(!p.doc->settings().cleanLand);
    p.child<QAction>("actionPreset_land")->trigger();

    // Save Settings asks for a name; the preset's file is left as it was.
    const auto shippedLand = test::readBytes(kBinDir / "presets" / "land.fgs");
    p.trigger("actionSaveSettings");
    QCOMPARE(p.files.asked.size(), std::size_t{1});
    QVERIFY(test::readBytes(kBinDir / "presets" / "land.fgs") == shippedLand);

    // A preset gone since the menu was listed is said.
    p.child<QAction>("actionPreset_my & mine")->trigger();
    QCOMPARE(p.doc->settings().dirtBase, 0);
    fs::remove(p.dir / "presets" / "my & mine.fgs");
    p.child<QAction>("actionPreset_my & mine")->trigger();
    QCOMPARE(p.messages.shown.back().text, std::string("There is no preset named \"my & mine\"."));
}

// The Qt save dialog tells which type was chosen, so "PNG File, 3x" gives a picture three
// times the map's size; a bare name takes ".png".
void WindowToolsTest::pngScaleFromTheChosenType() {
    Program p;
    QtFileDialog dialogs(p.dir);
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 2; }); // 64 x 64
    p.generate();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no file dialog");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        while (types->currentText() != "PNG File, 3x (*.png)")
            QTest::keyClick(types, Qt::Key_Down);
        dialog->selectFile("picture");
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<SaveChoice> choice = dialogs.saveFileOfType(
        "Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|"
        "PNG File, 2x (*.png)|*.png|PNG File, 3x (*.png)|*.png|PNG File, 4x (*.png)|*.png||",
        "", "pud");
    QVERIFY(choice);
    QCOMPARE(choice->type, 4);
    QCOMPARE(QString::fromStdString(choice->path.filename().string()), QString("picture.png"));

    // Through Save Map As: the picture the window shows, each cell 3 x 3 pixels.
    p.files.saveAnswer = choice->path;
    p.files.saveTypeAnswer = choice->type;
    p.trigger("actionSaveMapAs");
    const QImage saved(QString::fromStdString(choice->path.string()));
    QCOMPARE(saved.size(), QSize(192, 192));
    const QImage shown = mapImage(p.doc->map(), p.doc->settings().terrainTypeIndex);
    QCOMPARE(saved.scaled(64, 64).convertToFormat(QImage::Format_RGB32),
             shown.copy(0, 0, 64, 64).convertToFormat(QImage::Format_RGB32));
}

// The strip lists the maps generated, newest first with their seeds; a click brings one back
// whole (map, settings, seed) as one step of Undo, and the strip keeps every map.
void WindowToolsTest::recentMapsStripBringsMapsBack() {
    Program p;
    std::int64_t now = 1000;
    p.doc->useClock([&now] { return now += 7; });
    auto* strip = p.window->findChild<CRecentMapsStrip*>("recentMapsStrip");
    QVERIFY(strip);
    QVERIFY(strip->buttons().isEmpty());

    std::vector<std::vector<std::uint8_t>> maps;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < 3; ++i) {
        p.generate();
        maps.push_back(p.bytes());
        seeds.push_back(p.doc->state().currentSeed);
    }
    // A terrain command between them is no generated map.
    p.doc->editSettings([](GeneratorSettings& s) { s.mapSizeIndex = 0; });
    p.doc->fillBase(Tile::Grass);
    p.doc->editSettings([](GeneratorSettings& s) { s.dirtBase = 1; });
    const auto seedTexts = [&] {
        QStringList texts;
        for (QToolButton* button : strip->buttons())
            texts << button->text();
        return texts;
    };
    QCOMPARE(seedTexts(), (QStringList{QString::number(seeds[2]), QString::number(seeds[1]),
                                       QString::number(seeds[0])}));
    for (QToolButton* button : strip->buttons())
        QVERIFY2(!button->isChecked(), "the grass map on screen is none of them");
    QCOMPARE(strip->buttons()[0]->icon().availableSizes().value(0),
             QSize(CRecentMapsStrip::kThumbnail, CRecentMapsStrip::kThumbnail));

    // The first map comes back with its settings and seed; Regenerate then toggles.
    QTest::mouseClick(strip->buttons()[2], Qt::LeftButton);
    QTRY_VERIFY(p.bytes() == maps[0]);
    QCOMPARE(p.doc->settings().dirtBase, 0);
    QCOMPARE(p.doc->state().currentSeed, seeds[0]);
    QCOMPARE(seedTexts().size(), 3);
    QVERIFY(strip->buttons()[2]->isChecked());
    QVERIFY(!strip->buttons()[0]->isChecked());
    QCOMPARE(p.window->windowTitle(), QString("Forgemap - Untitled*"));

    // One step of Undo gives the grass map back.
    p.trigger("actionUndo");
    QCOMPARE(p.doc->map().tiles[0], std::uint16_t{Tile::Grass});

    // Only the latest few are shown, newest first.
    for (int i = 0; i < CRecentMapsStrip::kShown + 2; ++i)
        p.generate();
    QCOMPARE(strip->buttons().size(), CRecentMapsStrip::kShown);
    QCOMPARE(strip->buttons()[0]->text(), QString::number(p.doc->state().currentSeed));
    QVERIFY(strip->buttons()[0]->isChecked());
}

QTEST_MAIN(WindowToolsTest)
#include "window_tools_test.moc"
