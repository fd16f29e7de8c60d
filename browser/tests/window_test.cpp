// The window on the offscreen platform: browsing, failed loads, reload, display modes, the
// mouse-over amounts, the panes, saving and printing. Every dialog is answered by a fake.

#include "browser/core/pud_info.h"
#include "browser/window/browse_list.h"
#include "browser/window/main_frame.h"
#include "browser/window/pud_map_view.h"
#include "browser/window/pud_text_view.h"
#include "common/tests/recording_messages.h"
#include "pud_builder.h"
#include "widgets/tests/offscreen_platform.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <deque>

using namespace mapvista;
using mapvista::test::PudBuilder;

namespace {

// Answers every dialog from prepared values and records what was shown.
class FakeDialogs : public WindowDialogs {
public:
    // Every message box the window shows is recorded here, whatever the parent widget.
    pud::testing::RecordingMessages recorded;
    // Returned as is by openFile(), openFolder() and saveCsvFile() respectively.
    QString openAnswer;
    QString folderAnswer;
    QString csvAnswer;
    // std::nullopt is what a cancelled browse returns; the tests reset this to cancel.
    std::optional<QStringList> browseAnswer;
    // Shared by the info save and the picture save.
    QString saveAnswer;
    std::deque<ExportResolution> resolutionsToChoose; // clicked in the dialog, in order
    // The resolution each picture dialog opened with, before any choice, so a test can see what
    // the window remembered.
    QList<ExportResolution> resolutionsOffered;
    // The default file name last offered by either save dialog.
    QString offeredName;
    // Stays -1 until printPreview() has rendered.
    int previewPages = -1;

    // Overload used by the window. The const messages() below is for the tests.
    pud::MessageDialog& messages(QWidget*) override { return recorded; }
    // The texts shown, and the files under them, in order.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : recorded.shown)
            texts << QString::fromStdString(shown.text);
        return texts;
    }
    // The file each message box named, in the same order as messages().
    QStringList messageFiles() const {
        QStringList files;
        for (const auto& shown : recorded.shown)
            files << QString::fromStdString(shown.detail.line);
        return files;
    }
    QString openFile(QWidget*) override { return openAnswer; }
    std::optional<QStringList> browseFiles(QWidget*) override { return browseAnswer; }
    QString openFolder(QWidget*) override { return folderAnswer; }
    QString saveCsvFile(QWidget*) override { return csvAnswer; }
    QString saveInfoFile(QWidget*, const QString& defaultName) override {
        offeredName = defaultName;
        return saveAnswer;
    }
    // Records the resolution offered, then replaces it in place with the next queued choice. With
    // the queue empty the offered resolution stands, as if the user had accepted it.
    QString saveGifFile(QWidget*, const QString& defaultName,
                        ExportResolution& resolution) override {
        offeredName = defaultName;
        resolutionsOffered << resolution;
        if (!resolutionsToChoose.empty()) {
            resolution = resolutionsToChoose.front();
            resolutionsToChoose.pop_front();
        }
        return saveAnswer;
    }
    // Accepts without showing anything, so printing goes straight to the printer the caller set
    // up.
    bool print(QWidget*, QPrinter&) override { return true; }
    void printSetup(QWidget*, QPrinter&) override {}
    // The preview really renders through the window's paint callback, so the page count reflects
    // what printing would produce.
    void printPreview(QWidget*, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override {
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, paint);
        preview.updatePreview();
        previewPages = preview.pageCount();
    }
    void about(QWidget*) override {}
};

// A map of `side` x `side` open land with a gold mine at (10, 10) holding 250,000, an
// oil patch at (20, 4) holding 5,000, a person at (2, 2) with a footman at (25, 25).
QPoint centre(const Box& box) {
    // Integer halves, rounded down: a box at x = 10 with width 7 gives x = 13.
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// The mine value 100 gives 250,000 and the oil value 2 gives 5,000. Player 1 is a person with a
// start at (2, 2) and a footman (type 0x00) at (25, 25). Player 2 is a computer, and every tile is
// 0x50 open land.
std::vector<std::uint8_t> sampleMap(std::uint16_t side) {
    return PudBuilder()
        .dim(side, side)
        .era(0)
        .owners({5, 4, 3, 3, 3, 3, 3, 3})
        .tiles(test::filled(std::size_t{side} * side, 0x50))
        .unit(10, 10, 0x5C, 15, 100)
        .unit(20, 4, 0x5D, 15, 2)
        .unit(2, 2, 0x5E, 0, 0)
        .unit(25, 25, 0x00, 0, 0)
        .bytes();
}

// A map of `side` x `side` with `persons` person seats, each with a start position; the
// other seats are empty.
std::vector<std::uint8_t> mapWithPlayers(int persons, std::uint16_t side, std::uint16_t era = 0) {
    std::array<std::uint8_t, 8> owners{};
    PudBuilder builder;
    for (int p = 0; p < 8; ++p)
        owners[static_cast<std::size_t>(p)] = p < persons ? 5 : 3;
    builder.dim(side, side)
        .era(era)
        .owners(owners)
        .tiles(test::filled(std::size_t{side} * side, 0x50));
    for (int p = 0; p < persons; ++p)
        builder.unit(static_cast<std::uint16_t>(2 + 4 * p), 2, 0x5E, static_cast<std::uint8_t>(p),
                     0);
    return builder.bytes();
}

} // namespace

// QTEST_MAIN runs each private slot in turn. init() gives every slot a fresh frame and fake
// dialogs, and cleanup() destroys them, while dir_ and the settings path last for the whole run.
class WindowTest : public QObject {
    Q_OBJECT

public:
    // initMain runs before the application object is created, so the platform choice takes effect.
    static void initMain() { pud::testing::useOffscreenPlatform(); }

private:
    // Holds every written map and the settings. Files from earlier slots remain, and writing an
    // existing name truncates it.
    QTemporaryDir dir_;
    // Not owning: the frame owns the fake once init() has moved it in, so this pointer is valid
    // only until cleanup().
    FakeDialogs* fake_ = nullptr;
    std::unique_ptr<CMainFrame> frame_;

    // Returns the full path inside dir_, which the tests then pass to the dialogs or to
    // openDocument().
    QString write(const QString& name, const std::vector<std::uint8_t>& bytes) {
        QString path = dir_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    // Looks the action up by its object name among the frame's children.
    QAction* action(const char* name) const {
        return frame_->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Empty when no summary is loaded.
    QString loadedName() const {
        const CPudInfo* info = frame_->document().summary();
        return info ? QString::fromStdString(info->fileName) : QString();
    }
    // Waits for exposure so that geometry, grabs and focus reflect a real window.
    void showFrame(int width, int height) {
        frame_->resize(width, height);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Redirects user-scope settings into the temporary folder, so recent-file lists never
        // touch the real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("config"));
        // A default-constructed QSettings uses these names, as in recentFilesAreKeptInTheSettings.
        QCoreApplication::setOrganizationName("Mapvista");
        QCoreApplication::setApplicationName("Mapvista");
    }

    void init() {
        // The raw pointer is taken before the move, because the frame takes ownership of the fake.
        auto fake = std::make_unique<FakeDialogs>();
        fake_ = fake.get();
        frame_ = std::make_unique<CMainFrame>(std::move(fake));
    }

    void cleanup() { frame_.reset(); }

    // With no map loaded, every command that needs a summary is disabled, while Browse and Print
    // Setup stay available.
    void commandsNeedASummary() {
        for (const char* name :
             {"actionPrint", "actionPrintPreview", "actionSaveGif", "actionSaveInfo",
              "actionReload", "actionFirst", "actionLast", "actionNext", "actionPrevious"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("actionBrowse")->isEnabled());
        QVERIFY(action("actionPrintSetup")->isEnabled());
        QCOMPARE(frame_->windowTitle(), QString("Mapvista"));
        QCOMPARE(action("actionNext")->shortcut(), QKeySequence("Alt+N"));
        QCOMPARE(action("actionSaveGif")->statusTip(), QString("Save PUD as GIF file"));
        QCOMPARE(action("actionSaveGif")->toolTip(), QString("GIF File"));
        // A command prompt shows in the message pane; when it goes, "Ready" comes back.
        frame_->statusBar()->showMessage(action("actionSaveGif")->statusTip());
        frame_->statusBar()->clearMessage();
        QCOMPARE(frame_->statusBar()->currentMessage(), QString("Ready"));
    }

    // Three sizes, 32, 64 and 96, tell the files apart. The set comes back sorted by path whatever
    // order the dialog returned.
    void browsesInSortedOrderWithEnablingRules() {
        QString b = write("b.pud", sampleMap(32));
        QString a = write("A.pud", sampleMap(64));
        QString c = write("c.pud", sampleMap(96));
        fake_->browseAnswer = QStringList{b, a, c};
        action("actionBrowse")->trigger();

        QCOMPARE(frame_->document().browseList(), (QStringList{a, b, c}));
        struct Step {
            const char* command;
            const char* file;
            const char* pane;
            bool first, previous, next, last;
        };
        // Each row is the command to run (none for the first), the file then shown, the pane text,
        // and the expected state of First, Previous, Next and Last. At position 1 First and
        // Previous are off, and at the last position Next and Last are off.
        const Step steps[] = {
            {nullptr, "A.pud", "Browsing 1 of 3", false, false, true, true},
            {"actionNext", "b.pud", "Browsing 2 of 3", true, true, true, true},
            {"actionLast", "c.pud", "Browsing 3 of 3", true, true, false, false},
            {"actionPrevious", "b.pud", "Browsing 2 of 3", true, true, true, true},
            {"actionFirst", "A.pud", "Browsing 1 of 3", false, false, true, true},
        };
        for (const Step& step : steps) {
            if (step.command)
                action(step.command)->trigger();
            QCOMPARE(loadedName(), QString(step.file));
            QCOMPARE(frame_->browsePane()->text(), QString(step.pane));
            QCOMPARE(action("actionFirst")->isEnabled(), step.first);
            QCOMPARE(action("actionPrevious")->isEnabled(), step.previous);
            QCOMPARE(action("actionNext")->isEnabled(), step.next);
            QCOMPARE(action("actionLast")->isEnabled(), step.last);
        }
        QCOMPARE(frame_->windowTitle(), QString("A.pud - Mapvista"));

        // Alt+N steps on, although it is also the Navigate menu's mnemonic.
        showFrame(900, 600);
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        frame_->mapView()->setFocus();
        QTest::keyClick(frame_->mapView(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(loadedName(), QString("b.pud"));
        // F6 moves to the next pane.
        QTest::keyClick(frame_->mapView(), Qt::Key_F6);
        QVERIFY(frame_->textView()->hasFocus());

        // Cancel keeps the set being browsed, at its place, and the map.
        fake_->browseAnswer.reset();
        action("actionBrowse")->trigger();
        QCOMPARE(frame_->document().browseCount(), 3);
        QCOMPARE(frame_->browsePane()->text(), QString("Browsing 2 of 3"));
        QCOMPARE(loadedName(), QString("b.pud"));
        QVERIFY(action("actionNext")->isEnabled());

        // A set of one: position 1 of 1, nowhere to go.
        fake_->browseAnswer = QStringList{c};
        action("actionBrowse")->trigger();
        QCOMPARE(frame_->browsePane()->text(), QString("Browsing 1 of 1"));
        for (const char* name : {"actionFirst", "actionLast", "actionNext", "actionPrevious"})
            QVERIFY2(!action(name)->isEnabled(), name);
        // No message box appeared during any of the browsing.
        QVERIFY(fake_->messages().isEmpty());
    }

    void aFileThatIsNoScenarioKeepsThePreviousMap() {
        QString good = write("good.pud", sampleMap(32));
        // Ten bytes that do not begin with the TYPE section the loader needs.
        QString bad = write("junk.pud", {'V', 'E', 'R', ' ', 2, 0, 0, 0, 17, 0});
        fake_->browseAnswer = QStringList{good, bad};
        action("actionBrowse")->trigger();
        // Taken before the failed step, to show that the information pane is left alone.
        const QString reportBefore = frame_->textView()->text();
        action("actionNext")->trigger();
        QCOMPARE(fake_->messages(), QStringList{"Not a Warcraft II PUD file"});
        QCOMPARE(fake_->messageFiles(), QStringList{bad});
        // A warning with the program's name as its caption and an OK button.
        const pud::testing::RecordingMessages::Shown& box = fake_->recorded.shown.front();
        QVERIFY(box.caption.empty());
        QVERIFY(box.icon == pud::MessageIcon::Exclamation);
        QVERIFY(box.buttons == pud::MessageButtons::Ok);
        // The browse position moves onto the failed file, while the map, report, title and current
        // path all stay with good.pud.
        QCOMPARE(frame_->browsePane()->text(), QString("Browsing 2 of 2"));
        QCOMPARE(loadedName(), QString("good.pud"));
        QCOMPARE(frame_->textView()->text(), reportBefore);
        QCOMPARE(frame_->windowTitle(), QString("good.pud - Mapvista"));
        QCOMPARE(frame_->document().currentPath(), good);
    }

    // A map whose grid lacks cells still shows, with a box naming the file and saying so.
    void aDamagedGridIsReported() {
        // Only 32 x 12 = 384 tiles for a 32 x 32 grid, so 640 cells are missing.
        const QString cut = write("cut.pud", PudBuilder()
                                                 .dim(32, 32)
                                                 .era(0)
                                                 .owners({5, 3, 3, 3, 3, 3, 3, 3})
                                                 .tiles(test::filled(32 * 12, 0x50))
                                                 .bytes());
        // A whole map is opened first, so any message must come from the cut one, which still
        // loads and reports true.
        QVERIFY(frame_->openDocument(write("whole.pud", sampleMap(32))));
        QVERIFY(fake_->messages().isEmpty());
        QVERIFY(frame_->openDocument(cut));
        QCOMPARE(loadedName(), QString("cut.pud"));
        QCOMPARE(fake_->messages().size(), 1);
        QVERIFY2(fake_->messages().first().contains("384 of the 1024 cells"),
                 qPrintable(fake_->messages().first()));
        QCOMPARE(fake_->messageFiles(), QStringList{cut});
    }

    void reloadReadsTheChangedFile() {
        QString path = write("map.pud", sampleMap(32));
        QVERIFY(frame_->openDocument(path));
        QCOMPARE(frame_->document().summary()->width, 32u);
        // The same path is rewritten with a 64 x 64 map, so the reload can be seen in the width
        // and in the report.
        write("map.pud", sampleMap(64));
        action("actionReload")->trigger();
        QCOMPARE(frame_->document().summary()->width, 64u);
        QVERIFY(frame_->textView()->text().contains("Dimensions:   64 x 64"));

        // When a reload fails, the old summary stays and the path is kept in the recent list,
        // unlike a failed openDocument().
        QFile::remove(path);
        action("actionReload")->trigger();
        QCOMPARE(fake_->messages(), QStringList{"Could not open file"});
        QCOMPARE(frame_->document().summary()->width, 64u);
        QVERIFY(frame_->recentFiles().paths().contains(path));
    }

    void displayModesRepaintTheMap() {
        frame_->openDocument(write("units.pud", sampleMap(32)));
        showFrame(900, 600);
        auto* view = frame_->mapView();
        // The footman's pixel is the middle of cell 25: with a side of 512 that is 25 * 16 + 8 =
        // 408 on each axis.
        const int side = view->pictureSide();
        // The footman at (25, 25): a red ellipse only in All Units.
        const QPoint footman((25 * side / 32) + side / 64, (25 * side / 32) + side / 64);
        const QColor open(80, 248, 80);
        QCOMPARE(view->grab().toImage().pixelColor(footman), open);
        QVERIFY(action("actionStartPositions")->isChecked());

        // Counts only real changes. Triggering All Units while it is already checked adds none, so
        // the count stays at 1 until Start Positions is chosen.
        QSignalSpy changed(&frame_->document(), &CMapvistaDoc::displayModeChanged);
        action("actionAllUnits")->trigger();
        QCOMPARE(frame_->document().displayMode(), DisplayMode::AllUnits);
        QVERIFY(action("actionAllUnits")->isChecked());
        QCOMPARE(view->grab().toImage().pixelColor(footman), QColor(248, 0, 0));
        action("actionAllUnits")->trigger();
        QCOMPARE(changed.count(), 1);

        action("actionStartPositions")->trigger();
        QCOMPARE(view->grab().toImage().pixelColor(footman), open);
        QCOMPARE(changed.count(), 2);
    }

    // Run also with QT_SCALE_FACTOR 1.5 and 2 (see CMakeLists.txt): every device pixel of
    // the picture is one of the palette's colours, never a blend of two.
    void pictureIsCrispAtTheDevicePixelRatio() {
        std::vector<std::uint16_t> tiles;
        // Six tile kinds in runs of three cells, shifted by one each row: cells 0 to 2 get kind 0,
        // 3 to 5 kind 1, and cell 40 gets (13 + 1) % 6 = 2.
        for (int i = 0; i < 40 * 40; ++i)
            tiles.push_back(std::array<std::uint16_t, 6>{0x50, 0x710, 0x230, 0x10, 0x570,
                                                         0x80}[(i / 3 + i / 40) % 6]);
        frame_->openDocument(write("crisp.pud", PudBuilder()
                                                    .dim(40, 40)
                                                    .era(0)
                                                    .owners({5, 4, 3, 3, 3, 3, 3, 3})
                                                    .tiles(tiles)
                                                    .unit(7, 7, 0x5C, 15, 10)
                                                    .unit(30, 30, 0x5E, 0, 0)
                                                    .unit(3, 30, 0x5F, 1, 0)
                                                    .bytes()));
        showFrame(917, 611);
        const QImage shot = frame_->mapView()->grab().toImage();
        const auto palette = picturePalette(ColourScheme::Forest);
        // The picture's side in device pixels. The grab is at the device pixel ratio, so a logical
        // side of 500 at ratio 1.5 gives 750.
        const int side = frame_->mapView()->pictureSide() * shot.devicePixelRatio();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Alpha is forced to full so that only colour is compared. The on-screen gold is
                // allowed alongside the palette.
                const QRgb pixel = shot.pixel(x, y) | 0xFF000000u;
                if (pixel != kScreenGold &&
                    std::find(palette.begin(), palette.end(), pixel) == palette.end())
                    QFAIL(qPrintable(QStringLiteral("blended pixel %1 at %2,%3 (ratio %4)")
                                         .arg(pixel, 8, 16)
                                         .arg(x)
                                         .arg(y)
                                         .arg(shot.devicePixelRatio())));
            }
        }
    }

    void mouseOverAMineShowsItsAmount() {
        frame_->openDocument(write("mines.pud", sampleMap(32)));
        showFrame(900, 600);
        auto* view = frame_->mapView();
        // Hot spots are collected during painting, so a repaint comes before they are read.
        view->repaint();
        QCOMPARE(view->hotSpots().goldMines.size(), std::size_t{1});
        QTest::mouseMove(view, centre(view->hotSpots().goldMines[0]));
        // The mine's value 100 is shown as 250,000 and the oil's 2 as 5,000, and the cursor is a
        // cross while over either.
        QCOMPARE(frame_->statusBar()->currentMessage(), QString("Gold Mine: 250,000"));
        QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
        QTest::mouseMove(view, centre(view->hotSpots().oilPatches[0]));
        QCOMPARE(frame_->statusBar()->currentMessage(), QString("Oil Patch: 5,000"));
        // The top-right corner is over neither mine nor oil, so the bar returns to "Ready" and the
        // cursor to an arrow.
        QTest::mouseMove(view, QPoint(view->pictureSide() - 2, 2));
        QCOMPARE(frame_->statusBar()->currentMessage(), QString("Ready"));
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    }

    void reportPaneEqualsTheCommandLine() {
        QStringList files{write("report.pud", sampleMap(64))};
        // Maps from a corpus folder are added only when PUD_CORPUS is set and the file exists.
        if (qEnvironmentVariableIsSet("PUD_CORPUS")) {
            for (const char* name :
                 {"freecraft-ale-clone__128x128mapgen.pud", "freecraft-ale-clone__bloodlust.pud"}) {
                QString path = qEnvironmentVariable("PUD_CORPUS") + "/" + name;
                if (QFile::exists(path))
                    files << path;
            }
        }
        for (const QString& file : files) {
            QVERIFY(frame_->openDocument(file));
            QProcess report;
            // Runs the built command-line program's report on the same file. Its output must equal
            // the pane's text in Latin-1 plus one final newline.
            report.start(QStringLiteral(MAPVISTA_BIN_DIR "/mapvista"), {"report", file});
            QVERIFY(report.waitForFinished());
            QCOMPARE(report.exitCode(), 0);
            QCOMPARE(frame_->textView()->text().toLatin1() + '\n', report.readAllStandardOutput());
        }
    }

    // The map pane is square at the full height while the information pane keeps a
    // readable column of 36 wide letters; in a narrower window the map gives way.
    void panesKeepTheirShapeOnResize() {
        frame_->openDocument(write("panes.pud", sampleMap(32)));
        // The width the information pane keeps: 36 wide 'M' letters in its font.
        const int text = frame_->textView()->fontMetrics().horizontalAdvance(QString(36, 'M'));
        // The 600 x 700 window is too narrow for a full-height square, so there the map's side is
        // the width left over.
        for (QSize size : {QSize(1000, 700), QSize(1300, 600), QSize(800, 760), QSize(600, 700)}) {
            showFrame(size.width(), size.height());
            // Gives the splitter time to settle its layout after the resize.
            QTest::qWait(20);
            auto* splitter = qobject_cast<QSplitter*>(frame_->centralWidget());
            const int height = splitter->height();
            // The map takes the full height unless that would leave the text less than its 36
            // letters plus the handle.
            const int side = std::min(height, splitter->width() - text - splitter->handleWidth());
            QCOMPARE(frame_->mapView()->width(), side);
            QCOMPARE(frame_->mapView()->height(), height);
            QCOMPARE(frame_->textView()->width(),
                     splitter->width() - side - splitter->handleWidth());
            QCOMPARE(frame_->mapSizePane()->text(), QString("Map Size: %1x%1").arg(side));
        }
    }

    void reportPaneScrollsOverItsLines() {
        PudBuilder builder;
        // Eight seats with 20 unit types each make a report far taller than a 300-pixel window.
        builder.dim(32, 32).owners({5, 4, 4, 4, 4, 4, 4, 4});
        for (int p = 0; p < 8; ++p)
            for (int type = 0; type < 20; ++type)
                builder.unit(1, 1, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(p),
                             0);
        frame_->openDocument(write("long.pud", builder.bytes()));
        showFrame(700, 300);
        auto* view = frame_->textView();
        const QFontMetrics metrics = view->fontMetrics();
        QVERIFY(metrics.height() > 0);
        // The information text, a blank line and the check's lines.
        const int lines = static_cast<int>(frame_->document().reportLines().size() + 1 +
                                           frame_->document().checkLines().size());
        QCOMPARE(view->shownLines().size(), lines);
        QCOMPARE(view->verticalScrollBar()->maximum(),
                 lines * metrics.height() - view->viewport()->height());
        QCOMPARE(view->verticalScrollBar()->singleStep(), metrics.height());
        QCOMPARE(view->horizontalScrollBar()->singleStep(), 5 * metrics.averageCharWidth());
        QCOMPARE(view->horizontalScrollBar()->pageStep(), view->viewport()->width());
        QVERIFY(view->font().fixedPitch());
        QCOMPARE(view->font().pointSize(), 10);
    }

    // The side list: every file of the set, read in the background with its figures and a
    // thumbnail; sorted by a column, filtered, and stepped with the keys.
    void browseListSortsFiltersAndSteps() {
        // Five maps of differing players and sizes plus one file that is no map, giving six rows
        // in the set's order a to f.
        const struct {
            const char* name;
            int persons;
            std::uint16_t side;
        } files[] = {{"a.pud", 2, 32},
                     {"b.pud", 4, 64},
                     {"c.pud", 3, 32},
                     {"d.pud", 4, 32},
                     {"e.pud", 1, 96}};
        QStringList paths;
        for (const auto& file : files)
            paths << write(file.name, mapWithPlayers(file.persons, file.side));
        paths << write("f.pud", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p'});
        fake_->browseAnswer = paths;
        showFrame(1200, 700);
        action("actionBrowse")->trigger();
        fake_->recorded.shown.clear();

        CBrowseList* list = frame_->browseList();
        QVERIFY(list->isVisible());
        CBrowseListModel& model = list->model();
        QCOMPARE(model.rowCount(), 6);
        // Rows are read in the background, so the test waits until every row has its figures.
        QTRY_VERIFY(model.allRead());
        QTableView* table = list->table();
        auto cell = [table](int row, int column) {
            return table->model()->index(row, column).data().toString();
        };
        QCOMPARE(cell(0, CBrowseListModel::Name), QString("a.pud"));
        QCOMPARE(cell(1, CBrowseListModel::Size), QString("64x64"));
        QCOMPARE(cell(0, CBrowseListModel::Era), QString("Forest"));
        QCOMPARE(cell(5, CBrowseListModel::Findings), QString("Not a Warcraft II PUD file"));
        QVERIFY(!table->model()->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(table->model()->index(5, 0).data(Qt::DecorationRole).isNull());
        // The list marks the file shown.
        QCOMPARE(table->currentIndex().row(), 0);

        table->sortByColumn(CBrowseListModel::Players, Qt::AscendingOrder);
        QStringList byPlayers;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            byPlayers << cell(row, CBrowseListModel::Players);
        // The unreadable f.pud has no player count and sorts first as an empty cell.
        QCOMPARE(byPlayers, (QStringList{"", "1", "2", "3", "4", "4"}));
        table->sortByColumn(CBrowseListModel::Players, Qt::DescendingOrder);
        QCOMPARE(cell(0, CBrowseListModel::Players), QString("4"));

        // Four players leaves b.pud and d.pud, and the 32 size then leaves only d.pud. Index 0 of
        // each box means no filter.
        list->playersBox()->setCurrentIndex(list->playersBox()->findData(4));
        QCOMPARE(table->model()->rowCount(), 2);
        list->sizeBox()->setCurrentIndex(list->sizeBox()->findData(32));
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(cell(0, CBrowseListModel::Name), QString("d.pud"));
        list->sizeBox()->setCurrentIndex(0);
        // An upper-case "B" matches b.pud, so the name filter ignores case.
        list->nameBox()->setText("B");
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(cell(0, CBrowseListModel::Name), QString("b.pud"));
        list->nameBox()->clear();
        // Every map was written with era 0, so filtering by era 1 leaves no rows.
        list->eraBox()->setCurrentIndex(list->eraBox()->findData(1));
        QCOMPARE(table->model()->rowCount(), 0);
        list->eraBox()->setCurrentIndex(0);

        // Choosing a row shows its map; the keys step through the rows as the list shows
        // them, from the list and from the map pane.
        table->sortByColumn(CBrowseListModel::Name, Qt::AscendingOrder);
        // With the four-player filter still on, the rows sorted by name are b.pud then d.pud.
        // d.pud is fourth in the set, hence "Browsing 4 of 6".
        table->setCurrentIndex(table->model()->index(0, 0));
        QCOMPARE(loadedName(), QString("b.pud"));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(loadedName(), QString("d.pud"));
        QCOMPARE(frame_->browsePane()->text(), QString("Browsing 4 of 6"));
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(loadedName(), QString("b.pud"));
        // Space steps forward like Down.
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(loadedName(), QString("d.pud"));
        frame_->mapView()->setFocus();
        QTest::keyClick(frame_->mapView(), Qt::Key_Up);
        QCOMPARE(loadedName(), QString("b.pud"));
        QTest::keyClick(frame_->mapView(), Qt::Key_End);
        QCOMPARE(loadedName(), QString("d.pud"));
        list->playersBox()->setCurrentIndex(0);
        // The player filter was just cleared, so Home reaches a.pud, the first row by name.
        QTest::keyClick(frame_->mapView(), Qt::Key_Home);
        QCOMPARE(loadedName(), QString("a.pud"));
        QTest::keyClick(frame_->mapView(), Qt::Key_PageDown);
        QVERIFY(table->currentIndex().row() > 0);
        // The document's index is a row of the unfiltered model, so the table's row goes through
        // the filter proxy.
        QCOMPARE(frame_->document().browseIndex(),
                 list->filter().mapToSource(table->currentIndex()).row());
        // The Navigate commands move the list's mark with them.
        action("actionFirst")->trigger();
        QCOMPARE(table->currentIndex().data().toString(), QString("a.pud"));
        action("actionNext")->trigger();
        QCOMPARE(table->currentIndex().data().toString(), QString("b.pud"));
        // Opening one file leaves browse mode and hides the list.
        frame_->openDocument(paths.at(2));
        QVERIFY(!list->isVisible());
        QCOMPARE(model.rowCount(), 0);
    }

    // Open Folder browses the scenario files of the folder and of every folder below it, in
    // the set's order; a link back up the tree is not followed.
    void openFolderBrowsesSubfolders() {
        QDir root(dir_.filePath("collection"));
        QVERIFY(root.mkpath("deep/er"));
        QVERIFY(root.mkpath("empty"));
        const QString top = write("collection/Top.pud", sampleMap(32));
        // The upper-case ".PUD" extension still counts, while readme.txt is skipped.
        const QString deep = write("collection/deep/middle.PUD", sampleMap(32));
        const QString deeper = write("collection/deep/er/bottom.pud", sampleMap(32));
        write("collection/deep/readme.txt", {'h', 'i'});
        // A link from deep/er back to the root. Following it would find the same files again
        // without end.
        QVERIFY(QFile::link(root.absolutePath(), root.filePath("deep/er/loop")));

        fake_->folderAnswer = root.absolutePath();
        action("actionOpenFolder")->trigger();
        // The order compares paths without regard to case, so "deep/er/..." comes before
        // "deep/middle", which comes before "Top". A byte order would put Top.pud first.
        QCOMPARE(frame_->document().browseList(), (QStringList{deeper, deep, top}));
        QCOMPARE(loadedName(), QString("bottom.pud"));
        QCOMPARE(frame_->browseList()->model().rowCount(), 3);
        QVERIFY(fake_->messages().isEmpty());

        // A folder without scenario files says so and keeps the set.
        fake_->folderAnswer = root.filePath("empty");
        action("actionOpenFolder")->trigger();
        QCOMPARE(fake_->messages(), QStringList{"No PUD files in this folder"});
        QCOMPARE(frame_->document().browseCount(), 3);
        // Cancel changes nothing.
        fake_->folderAnswer.clear();
        action("actionOpenFolder")->trigger();
        QCOMPARE(frame_->document().browseCount(), 3);
        // The one message is still the empty-folder one, so cancelling added none.
        QCOMPARE(fake_->messages().size(), 1);
    }

    // Under the information text the pane shows what `mapvista check` prints for the file:
    // its findings, then its fairness table.
    void reportPaneShowsTheCheck() {
        for (int persons : {1, 2}) {
            const QString path = write("checked.pud", mapWithPlayers(persons, 32));
            QVERIFY(frame_->openDocument(path));
            QProcess check;
            // The relative file name, run from the same folder, makes the output's lines start
            // with "checked.pud", the name the pane uses.
            check.setWorkingDirectory(dir_.path());
            check.start(QStringLiteral(MAPVISTA_BIN_DIR "/mapvista"), {"check", "checked.pud"});
            QVERIFY(check.waitForFinished());
            const QStringList expected =
                QString::fromUtf8(check.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QVERIFY(expected.size() > 2);
            QVERIFY(expected.contains("checked.pud: fairness"));
            const QStringList shown = frame_->textView()->shownLines();
            const QStringList report = frame_->textView()->text().split('\n');
            QCOMPARE(shown.mid(0, report.size()), report);
            // The pane shows the report lines, one empty line, then the check's lines.
            QCOMPARE(shown.at(report.size()), QString());
            QCOMPARE(shown.mid(report.size() + 1), expected);
        }
    }

    // On screen the gold mines are dark gold in a black edge, so that the yellow player's
    // start is the only yellow; the saved picture keeps the yellow mines.
    void goldMinesDoNotShareYellowWithAStart() {
        const QString path = write("yellow.pud", PudBuilder()
                                                     .dim(32, 32)
                                                     .era(0)
                                                     .owners({3, 3, 3, 3, 3, 3, 3, 5})
                                                     .tiles(test::filled(32 * 32, 0x50))
                                                     .unit(10, 10, 0x5C, 15, 100)
                                                     .unit(20, 20, 0x5E, 7, 0)
                                                     .bytes());
        frame_->openDocument(path);
        showFrame(900, 600);
        auto* view = frame_->mapView();
        view->repaint();
        const QImage shot = view->grab().toImage();
        // Whole pixels per cell. The start's check point is the middle of cell 20.
        const int cell = view->pictureSide() / 32;
        const QPoint mine = centre(view->hotSpots().goldMines.at(0));
        QCOMPARE(shot.pixel(mine) | 0xFF000000u, kScreenGold);
        const QPoint mineCorner(view->hotSpots().goldMines.at(0).x,
                                view->hotSpots().goldMines.at(0).y);
        // The mine box's top-left corner lies in its black edge.
        QCOMPARE(shot.pixel(mineCorner) | 0xFF000000u, argb(0, 0, 0));
        QCOMPARE(shot.pixel(20 * cell + cell / 2, 20 * cell + cell / 2) | 0xFF000000u,
                 playerColour(7));

        fake_->saveAnswer = dir_.filePath("yellow.png");
        // At 256 pixels for 32 cells each cell is 8 pixels, so 10 * 8 + 12 = 92 lands inside the
        // mine drawn from cell 10.
        fake_->resolutionsToChoose = {ExportResolution::Side256};
        action("actionSaveGif")->trigger();
        // The save goes to a .png path, so the saved picture can be read back directly.
        const QImage saved(fake_->saveAnswer);
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.pixel(10 * 8 + 12, 10 * 8 + 12) | 0xFF000000u, argb(248, 248, 0));
    }

    // Ctrl+wheel zooms about the pointer, a drag pans, and the status bar reads out the
    // cell under the pointer with its tile, unit and owner.
    void zoomPanAndHoverReadOut() {
        frame_->openDocument(write("zoom.pud", sampleMap(32)));
        showFrame(900, 600);
        auto* view = frame_->mapView();
        QLabel* hover = frame_->hoverPane();
        const int side = view->pictureSide();
        const int cell = side / 32;
        auto middle = [side](int x, int y) {
            // The middle of cell (x, y): with a side of 512, x = 25 gives 51 * 8 = 408.
            return QPoint((2 * x + 1) * side / 64, (2 * y + 1) * side / 64);
        };
        const QPoint footman = middle(25, 25);
        QTest::mouseMove(view, footman);
        QCOMPARE(hover->text(), QString("Cell 25,25  Tile 0x0050  Footman (Red)"));
        QTest::mouseMove(view, middle(11, 12));
        // Cell (11, 12) lies inside the mine placed at (10, 10), owned by neutral owner 15.
        QCOMPARE(hover->text(), QString("Cell 11,12  Tile 0x0050  Gold Mine (Neutral)"));
        QTest::mouseMove(view, middle(2, 2));
        QCOMPARE(hover->text(), QString("Cell 2,2  Tile 0x0050  Start Location (Red)"));
        QTest::mouseMove(view, middle(5, 30));
        QCOMPARE(hover->text(), QString("Cell 5,30  Tile 0x0050"));

        auto wheel = [view](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
            // Vertical delta in steps of 120 per notch, sent straight to the view without a real
            // pointer.
            QWheelEvent event(at, view->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &event);
        };
        // Without Ctrl the wheel leaves the zoom at 1.0.
        wheel(footman, 120, Qt::NoModifier);
        QCOMPARE(view->zoom(), 1.0);
        wheel(footman, 3 * 120, Qt::ControlModifier);
        QVERIFY(view->zoom() > 1.9);
        // The zoomed picture's width is the side times the zoom, truncated to an int.
        QCOMPARE(view->mapRect().width(), static_cast<int>(view->pictureSide() * view->zoom()));
        // The cell under the pointer stays under it.
        QCOMPARE(hover->text(), QString("Cell 25,25  Tile 0x0050  Footman (Red)"));
        view->repaint();
        // Hot spots are rebuilt at the zoomed scale on repaint, so the three-cell mine now spans
        // more than three unzoomed cells.
        QVERIFY(view->hotSpots().goldMines.at(0).width > 3 * cell);

        const QPoint before = view->mapRect().topLeft();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(view, QPoint(340, 320));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(340, 320));
        // The picture moves by exactly the drag, (40, 20).
        QCOMPARE(view->mapRect().topLeft(), before + QPoint(40, 20));
        // The picture never leaves room beside it.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(view, QPoint(500, 500));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(500, 500));
        // A drag toward the bottom right is clamped, so the top-left corner cannot pass (0, 0).
        QCOMPARE(view->mapRect().topLeft(), QPoint(0, 0));
        // Twenty notches out stop at zoom 1.0, and the picture fills its original square again.
        wheel(footman, -20 * 120, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 1.0);
        QCOMPARE(view->mapRect(), QRect(0, 0, view->pictureSide(), view->pictureSide()));
    }

    // The report of the whole set: a header and one line per file in the set's order, the
    // files the list has not read yet included; names with commas are quoted.
    void exportCsvHasOneRowPerMap() {
        // Disabled until a set is open.
        QVERIFY(!action("actionExportCsv")->isEnabled());
        QStringList paths = {write("one, two.pud", mapWithPlayers(2, 32)),
                             write("four.pud", mapWithPlayers(4, 64, 1)),
                             write("junk.pud", {'j', 'u', 'n', 'k'})};
        // Forty 128 x 128 maps covering every player count from 1 to 8, so the set is large and
        // the export includes rows the list has not read yet.
        for (int i = 0; i < 40; ++i)
            paths << write(QStringLiteral("many%1.pud").arg(i, 2, 10, QLatin1Char('0')),
                           mapWithPlayers(1 + i % 8, 128));
        frame_->openFiles(paths);
        QVERIFY(action("actionExportCsv")->isEnabled());
        fake_->csvAnswer = dir_.filePath("set.csv");
        action("actionExportCsv")->trigger();
        QFile file(fake_->csvAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Rows are split on CR LF. The final row also ends in CR LF, which leaves one empty
        // element after it.
        const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        QCOMPARE(lines.size(), 1 + paths.size() + 1); // the last line ends too
        QCOMPARE(lines.last(), QString());
        QVERIFY(lines.at(0).startsWith("name,path,width,height,era,players,gold,"));
        QVERIFY(lines.at(0).endsWith(",errors,warnings,notes,findings"));
        // Rows follow the set's order: four.pud, junk.pud, many00 to many39, then "one, two.pud"
        // as row 43.
        QCOMPARE(lines.at(1).section(',', 0, 0), QString("four.pud"));
        // Columns 2 to 5 are width, height, era and players. mapWithPlayers' era 1 shows as
        // Winter.
        QCOMPARE(lines.at(1).section(',', 2, 5), QString("64,64,Winter,4"));
        QCOMPARE(lines.at(2).section(',', 0, 0), QString("junk.pud"));
        QVERIFY(lines.at(2).endsWith(",Not a Warcraft II PUD file"));
        // Every row but the last, quoted one has exactly the header's number of commas.
        for (int i = 0; i < paths.size(); ++i)
            if (i != paths.size() - 1) // the name with a comma
                QCOMPARE(lines.at(i + 1).count(','), lines.at(0).count(','));
        QCOMPARE(lines.at(paths.size()).section(',', 0, 0), QString("\"one"));
        QVERIFY(lines.at(paths.size()).startsWith("\"one, two.pud\","));
        for (int i = 3; i < paths.size(); ++i)
            QVERIFY(lines.at(i).startsWith("many"));

        // The folder does not exist, so the write fails and the message names the file.
        fake_->csvAnswer = dir_.filePath("no/such/folder/set.csv");
        action("actionExportCsv")->trigger();
        QCOMPARE(fake_->messages().last(), QString("Could not write the report"));
        QCOMPARE(fake_->messageFiles().last(), fake_->csvAnswer);
    }

    void saveGifRemembersTheResolution() {
        frame_->openDocument(write("pic.map.pud", sampleMap(32)));
        showFrame(900, 600);
        QCOMPARE(frame_->exportResolution(), ExportResolution::ScreenSize);

        fake_->saveAnswer = dir_.filePath("first.gif");
        fake_->resolutionsToChoose = {ExportResolution::Side1024};
        action("actionSaveGif")->trigger();
        // Only the last extension is replaced: "pic.map.pud" is offered as "pic.map.gif".
        QCOMPARE(fake_->offeredName, QString("pic.map.gif"));
        QImage gif(fake_->saveAnswer);
        QCOMPARE(gif.size(), QSize(1024, 1024));
        QFile file(fake_->saveAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with the GIF87a signature.
        QCOMPARE(file.read(6), QByteArray("GIF87a"));

        fake_->saveAnswer = dir_.filePath("second.png");
        // Nothing is queued, so the dialog's starting value, the remembered Side1024, is kept. The
        // .png path is then written as PNG.
        action("actionSaveGif")->trigger();
        QCOMPARE(fake_->resolutionsOffered, (QList<ExportResolution>{ExportResolution::ScreenSize,
                                                                     ExportResolution::Side1024}));
        QImage png(fake_->saveAnswer, "PNG");
        QCOMPARE(png.size(), QSize(1024, 1024));

        // Screen size: the map pane's side, rounded down to an even number.
        fake_->saveAnswer = dir_.filePath("screen.gif");
        fake_->resolutionsToChoose = {ExportResolution::ScreenSize};
        action("actionSaveGif")->trigger();
        // Clearing the low bit rounds down to even: a side of 571 gives 570.
        const int side = frame_->mapView()->pictureSide() & ~1;
        QCOMPARE(QImage(fake_->saveAnswer).size(), QSize(side, side));
        QVERIFY(fake_->messages().isEmpty());
    }

    void saveInfoFileWritesTheLines() {
        frame_->openDocument(write("info.pud", sampleMap(32)));
        fake_->saveAnswer = dir_.filePath("info.pfo");
        action("actionSaveInfo")->trigger();
        // The offered name is the map's name with ".pfo" in place of ".pud".
        QCOMPARE(fake_->offeredName, QString("info.pfo"));
        QFile file(fake_->saveAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is the pane's text in Latin-1 with each LF turned into CR LF, plus a final CR
        // LF.
        QCOMPARE(file.readAll(),
                 frame_->textView()->text().toLatin1().replace("\n", "\r\n") + "\r\n");

        // The folder does not exist, so opening the file fails and the message names the full
        // path.
        fake_->saveAnswer = dir_.filePath("no/such/folder/info.pfo");
        action("actionSaveInfo")->trigger();
        QCOMPARE(fake_->messages(), QStringList{"Could not open " + fake_->saveAnswer});
    }

    void printsThePictureAndTheLines() {
        frame_->openDocument(write("print.pud", PudBuilder()
                                                    .dim(128, 128)
                                                    .era(0)
                                                    .owners({5, 3, 3, 3, 3, 3, 3, 3})
                                                    .tiles(test::filled(128 * 128, 0x10))
                                                    .bytes()));
        // A portrait page 2400 dots wide: 15 dots per tile, a margin of 240.
        QImage page(2400, 3394, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            frame_->mapView()->PrintPage(painter, page.size(), ColourScheme::Forest);
        }
        const QColor water(136, 96, 248);
        QCOMPARE(page.pixelColor(240, 240), water);
        // The picture spans dots 240 to 2159 on each axis, with white just outside on both sides.
        QCOMPARE(page.pixelColor(240 + 1919, 240 + 1919), water);
        QCOMPARE(page.pixelColor(239, 239), QColor(Qt::white));
        QCOMPARE(page.pixelColor(240 + 1920, 240 + 1920), QColor(Qt::white));
        int dark = 0;
        // Everything below the picture is scanned. More than a thousand dark dots shows that text
        // was printed there.
        for (int y = 240 + 1920; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(dark > 1000, "the lines below the picture");

        // On a monochrome device water prints light grey.
        {
            page.fill(Qt::white);
            QPainter painter(&page);
            frame_->mapView()->PrintPage(painter, page.size(), ColourScheme::LightGrey);
        }
        QCOMPARE(page.pixelColor(300, 300), QColor(236, 236, 236));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath("map.pdf"));
        // Prints straight to a PDF file. "/Count 1" in it means a single page.
        frame_->mapView()->OnPrint(&printer, false);
        QFile pdf(dir_.filePath("map.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Count 1"));

        // The fake's preview renders through the same paint path, which also yields one page.
        action("actionPrintPreview")->trigger();
        QCOMPARE(fake_->previewPages, 1);
    }

    // All ten lines, whole, on an A4 page at printer resolution, upright and turned: drawn
    // on a canvas larger than the page, nothing may fall in the strip beyond the page.
    void printedFiguresFitThePage() {
        const QString name = QStringLiteral("a-rather-long-scenario-name-of-a-collection.pud");
        frame_->openDocument(write(name, PudBuilder()
                                             .dim(128, 128)
                                             .era(0)
                                             .owners({5, 3, 3, 3, 3, 3, 3, 3})
                                             .tiles(test::filled(128 * 128, 0x10))
                                             .bytes()));
        constexpr int kDotsPerMeter = 23622; // 600 dots per inch
        // A4 at 600 dots per inch, upright then turned, each drawn on a canvas 1500 dots larger in
        // both directions.
        for (const QSize page : {QSize(4961, 7016), QSize(7016, 4961)}) {
            QImage canvas(page + QSize(1500, 1500), QImage::Format_RGB32);
            canvas.setDotsPerMeterX(kDotsPerMeter);
            canvas.setDotsPerMeterY(kDotsPerMeter);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            frame_->mapView()->PrintPage(painter, page, ColourScheme::Forest);
            const PrintLayout layout = frame_->mapView()->printLayout(painter, page);
            painter.end();
            int outside = 0;
            for (int y = 0; y < canvas.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
                // Rows within the page are checked only to the right of its width; rows below it
                // are checked in full.
                for (int x = y < page.height() ? page.width() : 0; x < canvas.width(); ++x)
                    outside += row[x] != qRgb(255, 255, 255);
            }
            QCOMPARE(outside, 0);

            QCOMPARE(layout.lines.size(), 10);
            QVERIFY(layout.lines.first().contains(name));
            const QFontMetrics metrics(layout.font, &canvas);
            for (std::size_t i = 0; i < layout.places.size(); ++i) {
                const QRect& place = layout.places[i];
                // Each line's box lies inside the page and clear of the picture.
                QVERIFY(QRect(QPoint(0, 0), page).contains(place));
                QVERIFY(!place.intersects(layout.picture));
                // Whole, on one line: a file name or a description is not cut.
                QVERIFY(metrics.horizontalAdvance(layout.lines.at(static_cast<int>(i))) <=
                        place.width());
                // A box under two line heights means the text occupies one line.
                QVERIFY(place.height() < 2 * metrics.height());
            }
            // The font must not shrink below 8 points.
            QVERIFY2(layout.font.pointSize() >= 8,
                     qPrintable(QString::number(layout.font.pointSize())));
        }
    }

    void opensFromTheCommandLineAndByDrop() {
        QString one = write("one.pud", sampleMap(32));
        QString two = write("two.pud", sampleMap(64));
        // A single file opens on its own with no browse set, while two or more become a sorted
        // browse set.
        frame_->openFiles({one});
        QCOMPARE(loadedName(), QString("one.pud"));
        QCOMPARE(frame_->document().browseCount(), 0);

        frame_->openFiles({two, one});
        QCOMPARE(frame_->document().browseList(), (QStringList{one, two}));

        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(two)});
        // A drag carrying a local file URL is accepted, and dropping it opens that file alone,
        // leaves browse mode and puts it first in the recent list.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame_.get(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(loadedName(), QString("two.pud"));
        QCOMPARE(frame_->document().browseCount(), 0);
        QCOMPARE(frame_->recentFiles().paths().first(), two);

        // A recent file that no longer opens leaves the list.
        QFile::remove(two);
        // A failed open removes the path from the recent list and shows "Could not open file".
        QVERIFY(!frame_->openDocument(two));
        QVERIFY(!frame_->recentFiles().paths().contains(two));
        QCOMPARE(fake_->messages(), QStringList{"Could not open file"});
    }

    // The Qt dialogs themselves, answered by a timer once they are up.
    void qtDialogsCarryTheirTextsAndChoices() {
        QtWindowDialogs dialogs;
        // The dialog calls block until they return, so a timer started beforehand polls every 10
        // ms for the modal window, acts on it once, then stops and deletes itself.
        auto whenModal = [](std::function<void(QWidget*)> act) {
            auto* timer = new QTimer;
            QObject::connect(timer, &QTimer::timeout, [timer, act] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    timer->stop();
                    timer->deleteLater();
                    act(modal);
                }
            });
            timer->start(10);
        };

        QString browseTitle;
        QString browseButton;
        whenModal([&](QWidget* modal) {
            browseTitle = modal->windowTitle();
            auto* box = modal->findChild<QDialogButtonBox*>();
            browseButton = box->button(QDialogButtonBox::Open)->text();
            static_cast<QDialog*>(modal)->reject();
        });
        // Rejecting the browse dialog yields std::nullopt.
        QVERIFY(!dialogs.browseFiles(nullptr));
        QCOMPARE(browseTitle, QString("Browse"));
        QCOMPARE(browseButton, QString("Browse"));

        // Clicking a resolution takes effect at once, even when the dialog is cancelled.
        ExportResolution resolution = ExportResolution::ScreenSize;
        QString groupTitle;
        whenModal([&](QWidget* modal) {
            groupTitle = modal->findChild<QGroupBox*>()->title();
            for (auto* button : modal->findChildren<QRadioButton*>())
                if (button->text() == "1024x1024")
                    button->click();
            static_cast<QDialog*>(modal)->reject();
        });
        // The clicked 1024x1024 button has already changed `resolution` even though the dialog was
        // rejected and returned an empty name.
        QVERIFY(dialogs.saveGifFile(nullptr, "map.gif", resolution).isEmpty());
        QCOMPARE(groupTitle, QString("GIF File Resolution"));
        QCOMPARE(resolution, ExportResolution::Side1024);

        QString preselected;
        whenModal([&](QWidget* modal) {
            for (auto* button : modal->findChildren<QRadioButton*>())
                if (button->isChecked())
                    preselected = button->text();
            static_cast<QDialog*>(modal)->reject();
        });
        // The next dialog opens with the resolution passed in, so 1024x1024 is preselected.
        dialogs.saveGifFile(nullptr, "map.gif", resolution);
        QCOMPARE(preselected, QString("1024x1024"));

        QString aboutTitle;
        QStringList aboutTexts;
        whenModal([&](QWidget* modal) {
            aboutTitle = modal->windowTitle();
            for (auto* label : modal->findChildren<QLabel*>())
                aboutTexts << label->text();
            static_cast<QDialog*>(modal)->accept();
        });
        dialogs.about(nullptr);
        QCOMPARE(aboutTitle, QString("About Mapvista"));
        QVERIFY(aboutTexts.contains("Mapvista version 1.1"));
        QVERIFY(aboutTexts.contains("MIT License"));
    }

    void recentNamesAreShortened_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // The leading folders become "/..." while trailing folders still fit. When only the name
        // fits, it is kept with that prefix, and when even that is too long, the bare name is
        // shown.
        QTest::newRow("fits") << "/maps/a.pud"
                              << "/maps/a.pud";
        QTest::newRow("folders give way") << "/home/someone/maps/collection/big/arena.pud"
                                          << "/.../collection/big/arena.pud";
        QTest::newRow("only the name fits") << "/home/someone/a_long_name_of_a_map.pud"
                                            << "/.../a_long_name_of_a_map.pud";
        QTest::newRow("name too long") << "/m/an_extremely_long_scenario_file_name.pud"
                                       << "an_extremely_long_scenario_file_name.pud";
    }
    void recentNamesAreShortened() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(pud::RecentFiles::shortName(path), shown);
    }

    void recentFilesAreKeptInTheSettings() {
        // Holds at most 16 paths. After adding 0 to 19 the sixteen newest, 4 to 19, remain, and
        // re-adding 5 moves it to the front without a duplicate.
        pud::RecentFiles recent(16);
        for (int i = 0; i < 20; ++i)
            recent.add(QStringLiteral("/maps/%1.pud").arg(i));
        recent.add("/maps/5.pud");
        QCOMPARE(recent.paths().size(), recent.maximum());
        QCOMPARE(recent.paths().first(), QString("/maps/5.pud"));
        QCOMPARE(recent.paths().count("/maps/5.pud"), 1);
        QSettings settings;
        recent.save(settings);
        // Saved under the "Recent File List" group with keys numbered from File1, most recent
        // first.
        QCOMPARE(settings.value("Recent File List/File1").toString(), QString("/maps/5.pud"));
        pud::RecentFiles loaded(16);
        loaded.load(settings);
        QCOMPARE(loaded.paths(), recent.paths());
    }
};

// Creates the application, calling initMain first, and runs every private slot.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
