// The window driven as a user would, on the offscreen platform; every question is answered
// by a fake, so no test waits on a modal box.

#include "common/tests/recording_messages.h"
#include "test_scenario.h"
#include "transformer/core/rotamap_doc.h"
#include "transformer/window/batch_dialog.h"
#include "transformer/window/child_frame.h"
#include "transformer/window/choose_dir.h"
#include "transformer/window/data_folders.h"
#include "transformer/window/main_frame.h"
#include "transformer/window/map_tree_view.h"
#include "transformer/window/preferences_dlg.h"
#include "transformer/window/progress_window.h"
#include "transformer/window/prompts.h"
#include "transformer/window/pud_view.h"
#include "transformer/window/rotamap_document.h"
#include "transformer/window/rotamap_view.h"
#include "transformer/window/sounds.h"
#include "transformer/window/tip_dlg.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using namespace rotamap;
using namespace rotamap::test;

namespace {

// Answers every dialog the window would show from fields the test sets, and records what was
// asked, so no test waits on a modal box.
class FakePrompts : public Prompts {
public:
    // Every message goes to the recorder, whose queued answers a test sets before triggering an
    // action.
    pud::MessageDialog& messages() override { return recorded; }
    QString openFileName(const QString&) override { return fileToOpen; }
    QString saveFileName(const QString&, const QString&) override { return fileToSave; }
    QString chooseDirectory(const QString& start) override {
        directoryStarts << start;
        return directoryToChoose;
    }
    // Prints into a PDF at printTo; an empty printTo stands for a cancelled print dialog.
    bool print(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return !printTo.isEmpty();
    }
    void printSetup(QPrinter&) override {}
    // Instead of showing a preview, paints straight into a PDF printer at printTo, so the preview
    // action also leaves a file to check.
    void printPreview(QPrinter&, const std::function<void(QPrinter*)>& paint) override {
        QPrinter preview;
        preview.setOutputFormat(QPrinter::PdfFormat);
        preview.setOutputFileName(printTo);
        paint(&preview);
    }
    void showPreferences(Sounds&) override {}
    void showTips() override {}
    // Records where the dialog would start and whether it was limited to bitmaps, replaces the
    // folder only when batchDirectory is set and always sets the operation; runBatch decides
    // whether the batch runs.
    bool askBatch(BatchChoice& choice) override {
        batchStart = choice.directory;
        batchBitmapsOnly = choice.bitmapsOnly;
        if (!batchDirectory.isEmpty())
            choice.directory = batchDirectory;
        choice.operation = batchOperation;
        return runBatch;
    }

    // The texts of the messages shown, in order.
    QStringList told() const {
        QStringList texts;
        for (const auto& shown : recorded.shown)
            texts << QString::fromStdString(shown.text);
        return texts;
    }
    // The list under the last message.
    QStringList listed() const {
        // Needs at least one recorded message, because it reads the detail list of the newest one,
        // such as a batch's failed files.
        QStringList lines;
        for (const std::string& line : recorded.shown.back().detail.list)
            lines << QString::fromStdString(line);
        return lines;
    }
    // Whether to save a file's changes: the one question with a Cancel.
    int saveQuestions() const {
        // Counts messages shown with Yes, No and Cancel buttons since the test began, so later
        // checks compare running totals.
        return static_cast<int>(
            std::count_if(recorded.shown.begin(), recorded.shown.end(), [](const auto& shown) {
                return shown.buttons == pud::MessageButtons::YesNoCancel;
            }));
    }

    pud::testing::RecordingMessages recorded; // answers No to a question unless told otherwise
    QString fileToOpen;
    QString fileToSave;
    QString printTo;
    bool runBatch = true;
    BatchOperation batchOperation = BatchOperation::FlipX;
    QString batchStart;
    bool batchBitmapsOnly = false;
    QString batchDirectory; // empty: the folder the dialog started in
    QStringList directoryStarts;
    QString directoryToChoose; // empty: the picker was cancelled
};

// Logs each call as "name", "name loop" or "name stop", so tests can compare the order of sounds.
class FakeSounds : public Sounds {
public:
    void play(const QString& name, bool loop) override { played << name + (loop ? " loop" : ""); }
    void stop(const QString& name) override { played << name + " stop"; }
    QStringList played;
};

// Copies the document's image into a vector, so it compares directly with readBytes.
std::vector<std::uint8_t> bytesOf(const CRotamapDoc& doc) {
    return {doc.image().begin(), doc.image().end()};
}

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

// Qt runs init before and cleanup after each private slot, so every test gets a fresh folder, map
// file, fakes and main frame.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // map_ starts as the fixture map, and tests may point it at another file before calling
    // openMap.
    std::unique_ptr<TempFolder> folder_;
    fs::path map_;
    FakePrompts prompts_;
    FakeSounds sounds_;
    std::unique_ptr<CMainFrame> frame_;

    // Returns the active child frame after opening map_, which is the new window when the open
    // succeeded.
    CChildFrame* openMap() {
        frame_->openFile(qpath(map_));
        return frame_->activeFrame();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TempFolder>();
        // The map is a 32 by 32 scenario holding one unit.
        map_ = folder_->write(
            "map.pud", joinSections(scenarioSections(32, 32, {pud::UnitRecord{3, 7, 1, 2, 0}})));
        // Assigning fresh fakes clears the answers, messages and logs left by the previous test.
        prompts_ = FakePrompts();
        sounds_ = FakeSounds();
        frame_ = std::make_unique<CMainFrame>(prompts_, sounds_);
        frame_->show();
    }

    void cleanup() {
        // The frame is destroyed before the folder, so no window outlives the files it was opened
        // from.
        frame_.reset();
        folder_.reset();
    }

    void titleAndMenusWithoutWindows() {
        // With no document open the title is "ripple" and there are only three menus.
        QCOMPARE(frame_->windowTitle(), QStringLiteral("ripple"));
        QStringList menus;
        for (QAction* menu : frame_->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, QStringList({"&File", "&View", "&Help"}));
    }

    void openIntoMapWindow() {
        CChildFrame* child = openMap();
        QVERIFY(child);
        QCOMPARE(child->kind(), CChildFrame::Kind::Map);
        QCOMPARE(child->windowTitle(), QStringLiteral("map.pud"));
        QStringList menus;
        for (QAction* menu : frame_->menuBar()->actions())
            menus << menu->text();
        // A map window adds the Edit, Manipulate and Window menus; actions are looked up by their
        // full text, tab and shortcut included.
        QCOMPARE(menus, QStringList({"&File", "&Edit", "Manipulate", "&View", "&Window", "&Help"}));
        QVERIFY(frame_->action("&Hex Dump")->isEnabled());
        QCOMPARE(frame_->action("&Save\tCtrl+S")->shortcut(), QKeySequence("Ctrl+S"));
        // The clipboard commands, Pud Info and the bar toggles are shown but disabled.
        for (const char* text : {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Pud Info",
                                 "&Toolbar", "&Status Bar"})
            QVERIFY2(!frame_->action(text)->isEnabled(), text);
    }

    // The button, the menu and the command line give the same bytes.
    void rotateFromButtonAndMenuLikeTheCommandLine() {
        const fs::path reference = folder_->path() / "reference.pud";
        // Runs the command-line tool on the same file to produce the expected bytes;
        // QProcess::execute returns the tool's exit code, which must be 0.
        QCOMPARE(QProcess::execute(
                     QStringLiteral(ROTAMAP_BIN_DIR "/rotamap"),
                     {"transform", "--op", "rotate90", qpath(map_), "-o", qpath(reference)}),
                 0);
        CChildFrame* child = openMap();
        // The button is found by its object name, "Rotate".
        QTest::mouseClick(child->pudView()->findChild<QPushButton*>("Rotate"), Qt::LeftButton);
        QCOMPARE(bytesOf(child->document().core()), readBytes(reference));

        // The second window starts from the file's unchanged bytes, so one turn from the menu must
        // again match the reference.
        CChildFrame* second = openMap();
        frame_->action("Rotate 90")->trigger();
        QCOMPARE(bytesOf(second->document().core()), readBytes(reference));

        // A quarter turn undoes with the opposite turn.
        frame_->action("&Undo\tCtrl+Z")->trigger();
        // Undo brings back the bytes still on disk, since nothing has been saved.
        QCOMPARE(bytesOf(second->document().core()), readBytes(map_));
        frame_->action("&Redo\tCtrl+Y")->trigger();
        QCOMPARE(bytesOf(second->document().core()), readBytes(reference));
    }

    void switchToHexDumpAndBack() {
        CChildFrame* map = openMap();
        frame_->action("&Hex Dump")->trigger();
        CChildFrame* hex = frame_->activeFrame();
        QCOMPARE(hex->kind(), CChildFrame::Kind::HexDump);
        // The hex dump is a second window on the same document object, not a copy.
        QCOMPARE(&hex->document(), &map->document());
        QVERIFY(frame_->action("View &Map")->isEnabled());
        QVERIFY(frame_->action("Compare")->isEnabled());
        // View Map brings back the existing map window instead of opening a third.
        frame_->action("View &Map")->trigger();
        QCOMPARE(frame_->activeFrame(), map);
        QCOMPARE(frame_->mdiArea()->subWindowList().size(), 2);
    }

    void treeSelectionMovesTheDumpToUnit() {
        openMap();
        frame_->action("&Hex Dump")->trigger();
        CChildFrame* hex = frame_->activeFrame();
        QCOMPARE(hex->hexView()->firstLineOffset(), 0);
        const auto units = hex->treeView()->findItems("UNIT", Qt::MatchExactly);
        QCOMPARE(units.size(), 1);
        // Choosing a section in the tree scrolls the dump so that its first line starts at that
        // section's header offset.
        hex->treeView()->setCurrentItem(units.front());
        const CRotamapDoc& doc = hex->document().core();
        QCOMPARE(hex->hexView()->firstLineOffset(), doc.SectionOffset(*doc.FindSection("UNIT")));
    }

    // A new hex dump opens at the file's first byte with the first section current in the
    // tree, and scrolls through the whole file, as it does again once that section is
    // chosen after another.
    void hexDumpOpensAtTheTopAndScrollsTheFile() {
        openMap();
        frame_->action("&Hex Dump")->trigger();
        CChildFrame* child = frame_->activeFrame();
        CRotamapView* view = child->hexView();
        QTreeWidget* tree = child->treeView();
        QCOMPARE(view->firstLineOffset(), 0);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("TYPE"));
        const int size = static_cast<int>(child->document().core().image().size());
        // The number of whole text lines the viewport shows; each dump line covers 16 bytes.
        const int lines = view->viewport()->height() / view->fontMetrics().height();
        // The file must be longer than a page plus two lines, so PageDown and End have somewhere
        // to go.
        QVERIFY(lines > 2 && (lines + 2) * 16 < size); // more than a page to scroll through
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(view, Qt::Key_PageDown);
            QVERIFY(view->firstLineOffset() > 16);
            QTest::keyClick(view, Qt::Key_End);
            // End leaves the last byte on screen: the first line is at or before it, and the page
            // reaches past it.
            QVERIFY(view->firstLineOffset() <= size - 1);
            QVERIFY(view->firstLineOffset() + lines * 16 > size - 1);
            QTest::keyClick(view, Qt::Key_Home);
            QCOMPARE(view->firstLineOffset(), 0);
            // Choosing UNIT and then TYPE must put the view back at 0 before the second round.
            tree->setCurrentItem(tree->findItems("UNIT", Qt::MatchExactly).front());
            tree->setCurrentItem(tree->topLevelItem(0));
            QCOMPARE(view->firstLineOffset(), 0);
        }
    }

    void dumpLineLayout() {
        std::vector<std::uint8_t> bytes = {0x7B, 0x7A, 0x80, 0x20};
        const QString line = CRotamapView::dumpLine(bytes, 0);
        // A line has 8 hex digits and two spaces, 16 three-column byte fields, two spaces and 16
        // character cells: 10 + 48 + 2 + 16 = 76. The byte at index i starts at column 10 + 3i,
        // which later tests rely on.
        QCOMPARE(line.size(), 76);
        // A short line is padded with blanks; the test expects 0x7B and 0x80 to show as dots in
        // the text part, and 0x7A and 0x20 as themselves.
        QCOMPARE(line, QStringLiteral("00000000  7b 7a 80 20 ") + QString(12 * 3, ' ') + "  .z. " +
                           QString(12, ' '));
    }

    void compareMarksTheDifferingBytes() {
        auto bytes = readBytes(map_);
        // Flipping two neighbouring bytes must give a single range, {10, 11}.
        bytes[10] ^= 0xFF;
        bytes[11] ^= 0xFF;
        prompts_.fileToOpen = qpath(folder_->write("other.pud", bytes));
        openMap();
        frame_->action("&Hex Dump")->trigger();
        // Compare asks the fake for the other file and gets fileToOpen.
        frame_->action("Compare")->trigger();
        const auto& ranges = frame_->activeFrame()->document().core().diffRanges();
        QCOMPARE(ranges.size(), std::size_t(1));
        QCOMPARE(ranges.front(), (DiffRange{10, 11}));
        // Lists the dump's context menu without separators, marking disabled actions "(off)"; here
        // only Batch Process is disabled.
        QMenu* menu = frame_->activeFrame()->hexView()->buildContextMenu(frame_.get());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? "" : " (off)");
        QCOMPARE(texts, QStringList({"Compare...", "Rotate 90...", "Rotate 180...", "Rotate 270...",
                                     "Flip X...", "Flip Y...", "Show Map", "Batch Process... (off)",
                                     "Save", "Save as bitmap", "Save as..."}));
    }

    // Home and End reach the first and the last line of the section shown; the tree gives
    // each section's header offset (hex, as the dump) and data length.
    void homeEndAndTheSectionTree() {
        openMap();
        frame_->action("&Hex Dump")->trigger();
        CChildFrame* child = frame_->activeFrame();
        CRotamapView* view = child->hexView();
        const CRotamapDoc& doc = child->document().core();
        // The tree's top-level rows follow section order, so the section index also finds its row.
        const int mtxm = doc.FindSection("MTXM").value();
        QTreeWidgetItem* item = child->treeView()->topLevelItem(mtxm);
        QCOMPARE(item->text(0), QStringLiteral("MTXM"));
        QCOMPARE(item->text(1), QString::number(doc.SectionOffset(mtxm), 16));
        // The offset column is hex without a prefix and the length column decimal: 32 * 32 cells
        // of two bytes give 2048.
        QCOMPARE(item->text(2), QStringLiteral("2048"));
        child->treeView()->setCurrentItem(item);
        const int start = doc.SectionOffset(mtxm);
        // The last data byte of MTXM is 8 header bytes plus 2048 data bytes past its header
        // offset, less one.
        const int lastByte = start + 8 + 2048 - 1;
        const int lines = view->viewport()->height() / view->fontMetrics().height();
        // Fewer than 100 visible lines against about 128 lines of MTXM data, so End must scroll
        // inside the section.
        QVERIFY(lines > 2 && lines < 100);
        QCOMPARE(view->firstLineOffset(), start);
        // End stops at the section's last byte, not the file's.
        QTest::keyClick(view, Qt::Key_End);
        QVERIFY(view->firstLineOffset() > start);
        QVERIFY(view->firstLineOffset() <= lastByte);
        QVERIFY(view->firstLineOffset() + lines * 16 > lastByte);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->firstLineOffset(), start);
    }

    // After Compare, F8 steps to the next run of differing bytes, into the section that holds
    // it (the tree follows), and Shift+F8 back.
    void nextDifferenceMovesTheSelection() {
        auto bytes = readBytes(map_);
        CRotamapDoc probe;
        // A separate document reads the section offsets first, so the changed bytes can be placed
        // inside known sections.
        QVERIFY(probe.OnOpenDocument(map_));
        // sqm is 1000 bytes into the SQM data; unit is the third data byte of UNIT.
        const int sqm = probe.SectionOffset(probe.FindSection("SQM ").value()) + 8 + 1000;
        const int unit = probe.SectionOffset(probe.FindSection("UNIT").value()) + 8 + 2;
        // Byte 10 lies in TYPE's data, sqm and sqm + 1 form one run, and unit makes a third.
        for (int at : {10, sqm, sqm + 1, unit})
            bytes[static_cast<std::size_t>(at)] ^= 0xFF;
        prompts_.fileToOpen = qpath(folder_->write("other.pud", bytes));
        openMap();
        frame_->action("&Hex Dump")->trigger();
        QAction* next = frame_->action("Next Difference\tF8");
        QAction* previous = frame_->action("Previous Difference\tShift+F8");
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));
        // Stepping stays disabled until Compare has found differences.
        QVERIFY(!next->isEnabled());
        frame_->action("Compare")->trigger();
        QVERIFY(next->isEnabled() && previous->isEnabled());

        CChildFrame* child = frame_->activeFrame();
        CRotamapView* view = child->hexView();
        const int lines = view->viewport()->height() / view->fontMetrics().height();
        // Checks the current run, that the tree row follows it, and that the run's first byte is
        // within the visible page.
        auto shows = [&](int first, int last, const char* section) {
            QCOMPARE(view->currentDifference(), (DiffRange{first, last}));
            QCOMPARE(child->treeView()->currentItem()->text(0), QString::fromLatin1(section));
            QVERIFY(view->firstLineOffset() <= first);
            QVERIFY(first < view->firstLineOffset() + lines * 16);
        };
        next->trigger();
        shows(10, 10, "TYPE");
        next->trigger();
        shows(sqm, sqm + 1, "SQM ");
        next->trigger();
        shows(unit, unit, "UNIT");
        next->trigger(); // none after the last: stays
        shows(unit, unit, "UNIT");
        // A step past the last run leaves that run current and puts a note in the status bar.
        QVERIFY(!frame_->statusBar()->currentMessage().isEmpty());
        previous->trigger();
        shows(sqm, sqm + 1, "SQM ");
        // The run stepped to is drawn apart: white on red where the others are red on black.
        const QImage shot = view->viewport()->grab().toImage();
        // The run's first byte sits at its row from the first line and at column 10 + 3 times its
        // place in that line; sampling one pixel inside the cell reads its background.
        const int charWidth = view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        const int row = (sqm - view->firstLineOffset()) / 16;
        const int column = 10 + 3 * ((sqm - view->firstLineOffset()) % 16);
        // The expected colour is the red background of the run stepped to.
        QCOMPARE(QColor(shot.pixel(column * charWidth + 1, row * view->fontMetrics().height() + 1)),
                 QColor(200, 0, 0));
    }

    // The Window menu lists every window, told apart by kind and number, the active one
    // checked; choosing one brings it forward.
    void windowMenuListsTheWindows() {
        openMap();
        frame_->action("&Hex Dump")->trigger();
        frame_->action("&New Window")->trigger();
        frame_->openFile(qpath(folder_->write("second.pud", readBytes(map_))));
        auto listed = [this] {
            // The fifth menu is Window; emitting aboutToShow makes it rebuild its list of windows
            // before the actions are read.
            QMenu* menu = frame_->menuBar()->actions().at(4)->menu();
            emit menu->aboutToShow();
            QStringList texts;
            const QList<QAction*> actions = menu->actions();
            // The first five actions are the menu's fixed commands, and the window entries follow.
            for (int i = 5; i < actions.size(); ++i)
                texts << actions[i]->text() + (actions[i]->isChecked() ? " (on)" : "");
            return std::make_pair(texts, actions);
        };
        // Four windows: the map, its dump, a second dump from New Window marked ":2", and
        // second.pud, active and so checked.
        QCOMPARE(listed().first, QStringList({"&1 map.pud", "&2 map.pud (Hex Dump)",
                                              "&3 map.pud:2 (Hex Dump)", "&4 second.pud (on)"}));
        // The first window entry brings the map.pud map window forward.
        listed().second.at(5)->trigger();
        QCOMPARE(frame_->activeFrame()->document().title(), QStringLiteral("map.pud"));
        QCOMPARE(frame_->activeFrame()->kind(), CChildFrame::Kind::Map);
        frame_->action("Rotate 90")->trigger();
        // An unsaved change adds "*" after the name.
        QCOMPARE(listed().first.first(), QStringLiteral("&1 map.pud* (on)"));
    }

    void descriptionStopsAtThirtyCharacters() {
        CChildFrame* child = openMap();
        QLineEdit* edit = child->pudView()->descriptionEdit();
        edit->clear();
        edit->setFocus();
        // Typing 31 characters into the cleared field stores only the first 30.
        QTest::keyClicks(edit, QString(31, 'a'));
        // const_cast only to call GetDescription on the core, which is reached through a const
        // reference.
        auto& doc = const_cast<CRotamapDoc&>(child->document().core());
        QCOMPARE(QString::fromLatin1(doc.GetDescription().data()), QString(30, 'a'));
    }

    // Each edit in place is one step; typing a description is one step however long.
    void editsUndoToTheSameBytes() {
        CChildFrame* child = openMap();
        const std::vector<std::uint8_t> opened = readBytes(map_);
        QUndoStack* undo = child->document().undoStack();
        // Radio 1 chooses era 1 on a map whose era is 0.
        child->pudView()->terrainEraGroup()->button(1)->click();
        QLineEdit* edit = child->pudView()->descriptionEdit();
        edit->setFocus();
        // Three keystrokes make a single undo step, so the stack holds two steps in all.
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        const std::vector<std::uint8_t> edited = bytesOf(child->document().core());
        QCOMPARE(undo->count(), 2);
        frame_->action("&Undo\tCtrl+Z")->trigger();
        // The first undo takes back only the description, so the era chosen is still 1.
        QCOMPARE(child->document().core().GetEra(), 1);
        frame_->action("&Undo\tCtrl+Z")->trigger();
        QCOMPARE(bytesOf(child->document().core()), opened);
        // The picture's era follows the undo back to 0.
        QCOMPARE(child->document().core().pictureEra(), 0);
        frame_->action("&Redo\tCtrl+Y")->trigger();
        frame_->action("&Redo\tCtrl+Y")->trigger();
        QCOMPARE(bytesOf(child->document().core()), edited);
    }

    void droppedFilesOpenAndF6SwitchesPanes() {
        const fs::path second = folder_->write("second.pud", readBytes(map_));
        QMimeData data;
        // Two local files and one https URL; only the local files open, so two windows result.
        data.setUrls({QUrl::fromLocalFile(qpath(map_)), QUrl::fromLocalFile(qpath(second)),
                      QUrl(QStringLiteral("https://example.org/x.pud"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame_.get(), &drop);
        QCOMPARE(frame_->mdiArea()->subWindowList().size(), 2);
        // The last dropped file becomes the active window.
        QCOMPARE(frame_->activeFrame()->document().path(), qpath(second));

        frame_->action("&Hex Dump")->trigger();
        CChildFrame* dump = frame_->activeFrame();
        // Qt gives keyboard focus only inside the active window, so the frame is made active
        // before F6 is sent.
        QApplication::setActiveWindow(frame_.get());
        dump->treeView()->setFocus();
        // F6 moves focus from the tree to the dump, and Shift+F6 moves it back.
        QTest::keyClick(dump->treeView(), Qt::Key_F6);
        QVERIFY(dump->hexView()->hasFocus());
        QTest::keyClick(dump->hexView(), Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(dump->treeView()->hasFocus());
    }

    void printsTheActiveViewAndKeepsRecentFiles() {
        CChildFrame* child = openMap();
        QVERIFY(child);
        // Print and Print Preview both write a PDF through the fake; the test expects more than
        // 1000 bytes starting with "%PDF".
        for (const char* text : {"&Print...\tCtrl+P", "Print Pre&view"}) {
            const QString pdf = qpath(folder_->path() / "printed.pdf");
            // The old PDF is removed first, so a file left by the first pass cannot pass the
            // second.
            QFile::remove(pdf);
            prompts_.printTo = pdf;
            frame_->action(text)->trigger();
            const std::vector<std::uint8_t> bytes = readBytes(folder_->path() / "printed.pdf");
            QVERIFY2(bytes.size() > 1000, text);
            QCOMPARE(std::string(bytes.begin(), bytes.begin() + 4), std::string("%PDF"));
        }

        // The newest first, at most four; one that no longer opens leaves the list.
        for (int i = 0; i < 5; ++i)
            frame_->openFile(qpath(folder_->write(std::to_string(i) + ".pud", readBytes(map_))));
        // Five opens keep four paths, newest first, so 4.pud leads.
        QCOMPARE(frame_->recentFiles().paths().size(), 4);
        QCOMPARE(frame_->recentFiles().paths().first(), qpath(folder_->path() / "4.pud"));
        QMenu* file = frame_->menuBar()->actions().first()->menu();
        QStringList entries;
        // Recent-file entries are the File menu actions whose text starts with '&' and a digit.
        for (QAction* action : file->actions())
            if (action->text().startsWith('&') && action->text().at(1).isDigit())
                entries << action->text();
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries.first().startsWith("&1 "));
        // Opening a deleted file fails and takes it off the list, leaving 3.pud first.
        fs::remove(folder_->path() / "4.pud");
        frame_->openFile(qpath(folder_->path() / "4.pud"));
        QCOMPARE(frame_->recentFiles().paths().first(), qpath(folder_->path() / "3.pud"));
    }

    void winterWithoutEraChangesNothing() {
        auto sections = scenarioSections(32, 32);
        // Without "ERA " there is nowhere to store a chosen era, and the bytes must stay as in the
        // file.
        sectionNamed(sections, "ERA ").name = "XXXX";
        map_ = folder_->write("noera.pud", joinSections(sections));
        CChildFrame* child = openMap();
        child->pudView()->terrainEraGroup()->button(1)->click();
        QCOMPARE(bytesOf(child->document().core()), readBytes(map_));
    }

    // The map picture grows and shrinks with the window, a whole number of pixels a cell:
    // the first cell (water) ends exactly where the second (grass) begins.
    void mapPictureScalesWithTheWindow() {
        auto sections = scenarioSections(32, 32);
        setCell(sectionNamed(sections, "MTXM"), 32, 0, 0, 0x0010);
        map_ = folder_->write("scaled.pud", joinSections(sections));
        CPudView* view = openMap()->pudView();
        int previous = 0;
        for (const QSize& size : {QSize(600, 420), QSize(1024, 768), QSize(1280, 900)}) {
            // After each resize, processEvents lets the layout settle before the picture's
            // rectangle is read.
            frame_->resize(size);
            QApplication::processEvents();
            const QRect rect = view->pictureRect();
            // The scale is whole pixels per cell, the width divided by 32, and the rectangle must
            // be exactly 32 times that on each side.
            const int scale = rect.width() / 32;
            QCOMPARE(rect.size(), QSize(32 * scale, 32 * scale));
            QVERIFY2(scale > previous, qPrintable(QString::number(scale)));
            QVERIFY(view->rect().contains(rect));
            previous = scale;
            const QImage shot = view->grab().toImage();
            const QRgb water = shot.pixel(rect.topLeft());
            const QRgb grass = shot.pixel(rect.center());
            QVERIFY(water != grass);
            // With scale s, pixel s - 1 is still the first cell and pixel s starts the next: at s
            // = 10, x 9 is water and x 10 grass.
            QCOMPARE(shot.pixel(rect.x() + scale - 1, rect.y() + scale - 1), water);
            QCOMPARE(shot.pixel(rect.x() + scale, rect.y()), grass);
            QCOMPARE(shot.pixel(rect.x(), rect.y() + scale), grass);
        }
        QVERIFY(previous * 32 > 256); // larger than the fixed picture it replaced

        // A picture larger than the room is shrunk into it, not drawn over the buttons.
        map_ = folder_->write("large.pud", joinSections(scenarioSections(400, 400)));
        CPudView* large = openMap()->pudView();
        frame_->resize(600, 420);
        QApplication::processEvents();
        const QRect rect = large->pictureRect();
        // 400 cells in fewer than 400 pixels means less than one pixel a cell; the picture stays
        // square and inside the view.
        QVERIFY(rect.width() < 400 && rect.width() == rect.height());
        QVERIFY(large->rect().contains(rect));
    }

    // Export as Bitmap, from the menu or the dump's right-button menu, says where it wrote;
    // one it could not write says why.
    void exportBitmapSaysWhere() {
        openMap();
        const fs::path bitmap = folder_->path() / "map.bmp";
        // The export writes map.bmp beside map.pud and names the full path in the status bar.
        frame_->action("Export as Bitmap")->trigger();
        QVERIFY(fs::is_regular_file(bitmap));
        QCOMPARE(frame_->statusBar()->currentMessage(),
                 QStringLiteral("Bitmap written to %1").arg(qpath(bitmap)));
        frame_->statusBar()->clearMessage();
        frame_->action("&Hex Dump")->trigger();
        // The menu is built without a parent, so the unique_ptr owns and deletes it.
        std::unique_ptr<QMenu> menu(frame_->activeFrame()->hexView()->buildContextMenu(nullptr));
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Save as bitmap"))
                action->trigger();
        QVERIFY(frame_->statusBar()->currentMessage().endsWith(qpath(bitmap)));
        // A successful export shows no message box.
        QVERIFY(prompts_.told().isEmpty());

        // A directory named other.bmp takes the place of other.pud's bitmap, so writing it fails.
        fs::create_directory(folder_->path() / "other.bmp");
        map_ = folder_->write("other.pud", readBytes(map_));
        openMap();
        frame_->statusBar()->clearMessage();
        frame_->action("Export as Bitmap")->trigger();
        // The failure gives one message naming the blocked path and no status message.
        QCOMPARE(prompts_.told().size(), 1);
        QVERIFY(prompts_.told().first().contains(QStringLiteral("other.bmp")));
        QVERIFY(frame_->statusBar()->currentMessage().isEmpty());
    }

    // A swamp map ("ERA " 2, "ERAX" 3) shows the Swamp radio, not Wasteland; another era
    // chosen is written where the game reads it, and undone to the same bytes.
    void swampMapShowsSwamp() {
        auto sections = scenarioSections(32, 32, {}, 2);
        // "ERA " is set to 2 by the fourth argument; "ERAX" is inserted at index 5 holding 3.
        sections.insert(sections.begin() + 5, FixtureSection{"ERAX", {3, 0}});
        map_ = folder_->write("swamp.pud", joinSections(sections));
        CChildFrame* child = openMap();
        QButtonGroup* eras = child->pudView()->terrainEraGroup();
        // The checked radio follows the 3 in "ERAX", not the 2 in "ERA ".
        QCOMPARE(eras->checkedId(), 3);
        QCOMPARE(eras->checkedButton()->text(), QStringLiteral("Swamp"));
        eras->button(1)->click();
        QCOMPARE(child->document().core().GetTerrainEra(), 1);
        QCOMPARE(eras->checkedId(), 1);
        // Choosing Swamp again restores both eras, so the bytes equal the file again.
        eras->button(3)->click();
        QCOMPARE(bytesOf(child->document().core()), readBytes(map_));
        eras->button(0)->click();
        // Undoing the choice of era 0 gives back the file's bytes and checks Swamp again.
        frame_->action("&Undo\tCtrl+Z")->trigger();
        QCOMPARE(bytesOf(child->document().core()), readBytes(map_));
        QCOMPARE(eras->checkedId(), 3);
    }

    // From a map window the batch writes the transformed folder; with a hex dump of the
    // same document open, the same command writes bitmaps only.
    void batchFollowsTheActiveWindow() {
        // A second map in the same folder, so the batch has two files.
        folder_->write("second.pud", readBytes(map_));
        openMap();
        frame_->action("Batch Process...")->trigger();
        // With a map window active the batch starts in that map's folder.
        QCOMPARE(prompts_.batchStart, qpath(folder_->path()));
        // The fake's default operation, FlipX, writes each transformed map into a flipX subfolder
        // and writes no bitmaps.
        QVERIFY(fs::exists(folder_->path() / "flipX" / "map.pud"));
        QVERIFY(fs::exists(folder_->path() / "flipX" / "second.pud"));
        QVERIFY(!fs::exists(folder_->path() / "map.bmp"));
        QVERIFY(!frame_->progressWindow());
        // The expected sounds: a loop while working, its stop, and a sound when done.
        QCOMPARE(sounds_.played,
                 QStringList({"CONSTRCT.WAV loop", "CONSTRCT.WAV stop", "OWRKDONE.WAV"}));

        QVERIFY(!prompts_.batchBitmapsOnly);
        fs::remove_all(folder_->path() / "flipX");
        // A 0 by 0 scenario, whose bitmap the test expects to fail.
        folder_->write("tiny.pud", joinSections(scenarioSections(0, 0)));
        sounds_.played.clear();
        frame_->action("&Hex Dump")->trigger();
        // The dump stays open after switching back, so the document still has a hex dump window.
        frame_->action("View &Map")->trigger(); // the map window is active again
        frame_->action("Batch Process...")->trigger();
        QVERIFY(prompts_.batchBitmapsOnly); // and the dialog says so
        // With bitmaps only, no flipX folder is made, bitmaps go beside the maps and no sounds
        // play.
        QVERIFY(!fs::exists(folder_->path() / "flipX"));
        QVERIFY(fs::exists(folder_->path() / "map.bmp"));
        QVERIFY(fs::exists(folder_->path() / "second.bmp"));
        QVERIFY(!fs::exists(folder_->path() / "tiny.bmp"));
        QVERIFY(!fs::exists(folder_->path() / "pudlist.txt"));
        QVERIFY(sounds_.played.isEmpty());
        // What it wrote, and why the bitmap it could not write is missing.
        QCOMPARE(prompts_.told().last(), QStringLiteral("2 of 3 files done."));
        // The summary counts files done out of files found, carries an exclamation icon and lists
        // the one failure, tiny.pud.
        QVERIFY(prompts_.recorded.shown.back().icon == pud::MessageIcon::Exclamation);
        QCOMPARE(prompts_.listed().size(), 1);
        QVERIFY2(prompts_.listed().front().contains("tiny.pud"),
                 qPrintable(prompts_.listed().front()));
    }

    // The dialog: a path field wide enough to read, and with a hex dump open no operation
    // but the one that will run, with a note why.
    void batchDialogSaysWhatWillRun() {
        const QString path = QStringLiteral("/home/someone/games/war2/maps/collection/part-two");
        for (bool bitmapsOnly : {false, true}) {
            // The dialog is built from a folder, the operation FlipY and the bitmaps-only flag.
            BatchDialog dialog({path, BatchOperation::FlipY, bitmapsOnly}, prompts_);
            dialog.show();
            QApplication::processEvents();
            auto* edit = dialog.findChild<QLineEdit*>();
            // The path field must be wider than the long path's text.
            QVERIFY(edit->width() > edit->fontMetrics().horizontalAdvance(path));
            auto* group = dialog.findChild<QRadioButton*>()->group();
            // Radio ids are the operation values, so the checked id names the operation.
            QCOMPARE(group->checkedId(), static_cast<int>(bitmapsOnly ? BatchOperation::Bitmap
                                                                      : BatchOperation::FlipY));
            int enabled = 0;
            for (QAbstractButton* radio : group->buttons())
                enabled += radio->isEnabled() ? 1 : 0;
            // Normally seven operations can be chosen; with bitmaps only, just one radio stays
            // enabled.
            QCOMPARE(enabled, bitmapsOnly ? 1 : 7);
            auto* note = dialog.findChild<QLabel*>("bitmapsOnlyNote");
            QCOMPARE(note != nullptr, bitmapsOnly);
            // choice() reports the operation of the checked radio.
            QCOMPARE(dialog.choice().operation,
                     group->checkedId() == 5 ? BatchOperation::Bitmap : BatchOperation::FlipY);
        }
    }

    // Without a map window the batch starts in the folder of the last one (before any, the
    // default folder), and ends with a line for each file it could not do.
    void batchRemembersTheFolderAndListsFailures() {
        // Clearing the remembered batch folder and setting a default makes the start folder known.
        QSettings().remove("ripple/batchDirectory");
        QSettings().setValue("ripple/defaultDirectory", "/default/folder");
        // The 32 by 16 map and the junk file are expected to fail, so only map.pud is done: 1 of
        // 3.
        folder_->write("narrow.pud", joinSections(scenarioSections(32, 16)));
        folder_->write("junk.pud", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p'});
        // batchDirectory makes the fake return the test folder as the folder chosen.
        prompts_.batchDirectory = qpath(folder_->path());
        frame_->action("Batch Process...")->trigger();
        QCOMPARE(prompts_.batchStart, QStringLiteral("/default/folder"));
        QCOMPARE(prompts_.told().last(), QStringLiteral("1 of 3 files done."));
        QCOMPARE(prompts_.listed().size(), 2);
        QVERIFY2(prompts_.listed().join('|').contains("narrow.pud"),
                 qPrintable(prompts_.listed().join('|')));
        QVERIFY(prompts_.listed().join('|').contains("junk.pud"));
        QVERIFY(fs::exists(folder_->path() / "flipX" / "map.pud"));

        prompts_.batchDirectory.clear();
        // With batchDirectory empty the fake keeps the start folder, which is now the one used
        // last time.
        frame_->action("Batch Process...")->trigger();
        QCOMPARE(prompts_.batchStart, qpath(folder_->path()));
        // The keys are removed so later tests start without them.
        QSettings().remove("ripple/batchDirectory");
        QSettings().remove("ripple/defaultDirectory");
    }

    void cancelStopsAfterTheCurrentFile() {
        for (const char* name : {"b.pud", "c.pud", "d.pud"})
            folder_->write(name, readBytes(map_));
        openMap();
        // batchFileStarted passes the number of files done, so cancelling at 1 happens as the
        // second file starts.
        connect(frame_.get(), &CMainFrame::batchFileStarted, this, [this](int done) {
            if (done == 1)
                frame_->progressWindow()->cancel();
        });
        frame_->action("Batch Process...")->trigger();
        std::vector<fs::path> written;
        for (const auto& entry : fs::directory_iterator(folder_->path() / "flipX"))
            written.push_back(entry.path());
        // Only one output file exists, and it has the original's full size.
        QCOMPARE(written.size(), std::size_t(1));
        QCOMPARE(readBytes(written.front()).size(), readBytes(map_).size());
        // The final message starts with "Cancelled".
        QVERIFY(prompts_.told().last().startsWith("Cancelled"));
    }

    void directoryPickerRules() {
        const QString existing = qpath(folder_->path());
        // An existing folder is accepted as it is, with no message.
        QCOMPARE(acceptChosenDirectory(existing, prompts_), existing);
        QVERIFY(prompts_.told().isEmpty());

        // A name containing '*' is refused with a message.
        const QString invalid = existing + "/a*b";
        QCOMPARE(acceptChosenDirectory(invalid, prompts_), QString());
        QCOMPARE(prompts_.told().last(), invalid + " is not a valid pathname.");

        const QString missing = existing + "/new";
        // Answering No to creating the folder gives an empty result and makes no folder.
        prompts_.recorded.answers = {pud::MessageAnswer::No};
        QCOMPARE(acceptChosenDirectory(missing, prompts_), QString());
        QCOMPARE(prompts_.told().last(),
                 "Directory " + missing + " does not exist.\nCreate this directory?");
        QVERIFY(!fs::exists(folder_->path() / "new"));
        // Answering Yes creates the folder and returns its path.
        prompts_.recorded.answers = {pud::MessageAnswer::Yes};
        QCOMPARE(acceptChosenDirectory(missing, prompts_), missing);
        QVERIFY(fs::is_directory(folder_->path() / "new"));

        const QString deep = existing + "/no/such";
        // Two missing levels cannot be created even with Yes, and the message says so.
        prompts_.recorded.answers = {pud::MessageAnswer::Yes};
        QCOMPARE(acceptChosenDirectory(deep, prompts_), QString());
        QCOMPARE(prompts_.told().last(),
                 "There was a problem creating " + deep + ".\nThe new directory was not created.");

        const QString before = QDir::currentPath();
        // A trailing slash is dropped from chosen(), and accepting makes the folder the process's
        // current directory, which the test then restores.
        CChooseDir picker(missing + "/", prompts_);
        picker.accept();
        QCOMPARE(picker.chosen(), missing);
        QCOMPARE(QDir::currentPath(), QDir(missing).canonicalPath());
        QDir::setCurrent(before);
    }

    void preferencesOkStoresCancelDoesNot() {
        // Removing the key makes the dialog show its default folder, which ends in "war2".
        QSettings().remove("ripple/defaultDirectory");
        {
            CPreferencesDlg dialog(prompts_, sounds_);
            QVERIFY(dialog.directoryEdit()->text().endsWith("war2"));
            // That one button plays Tepissd3.WAV once.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "Don't EVER click me")
                    button->click();
            QCOMPARE(sounds_.played, QStringList({"Tepissd3.WAV"}));
            dialog.directoryEdit()->setText("/maps/kept");
            // Accept stores the folder; the second dialog shows it, and reject drops the new edit.
            dialog.accept();
        }
        {
            CPreferencesDlg dialog(prompts_, sounds_);
            QCOMPARE(dialog.directoryEdit()->text(), QStringLiteral("/maps/kept"));
            dialog.directoryEdit()->setText("/maps/dropped");
            dialog.reject();
        }
        QCOMPARE(QSettings().value("ripple/defaultDirectory").toString(),
                 QStringLiteral("/maps/kept"));
    }

    // Both folder rows ask the picker from the folder shown and take only a chosen folder.
    void chooseButtonsFillTheFolderRows() {
        CPreferencesDlg preferences(prompts_, sounds_);
        BatchDialog batch({QStringLiteral("/maps/batch"), BatchOperation::Rotate90}, prompts_);
        // The same checks run on both dialogs, each with a Choose button and a line edit.
        for (QDialog* dialog :
             {static_cast<QDialog*>(&preferences), static_cast<QDialog*>(&batch)}) {
            QPushButton* choose = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "Choose")
                    choose = button;
            QVERIFY(choose);
            auto* edit = dialog->findChild<QLineEdit*>();
            edit->setText("/maps/shown");
            // An empty directoryToChoose acts as a cancelled picker, so the field keeps its text.
            prompts_.directoryToChoose.clear();
            choose->click();
            QCOMPARE(edit->text(), QStringLiteral("/maps/shown"));
            prompts_.directoryToChoose = "/maps/chosen";
            choose->click();
            QCOMPARE(edit->text(), QStringLiteral("/maps/chosen"));
            // Both clicks started the picker at the text shown, "/maps/shown".
            QCOMPARE(prompts_.directoryStarts.mid(prompts_.directoryStarts.size() - 2),
                     QStringList({"/maps/shown", "/maps/shown"}));
        }
        // The batch dialog's choice takes the folder picked.
        QCOMPARE(batch.choice().directory, QStringLiteral("/maps/chosen"));
        prompts_.directoryToChoose.clear();
    }

    // The build ships a sound under every name the window plays; a missing one is silent.
    void shippedSoundsAndMissingOnes() {
        // Each sound the window plays must exist in the build folder as a RIFF file longer than 44
        // bytes.
        for (const char* name : {"pnready.wav", "CONSTRCT.WAV", "OWRKDONE.WAV", "Tepissd3.WAV"}) {
            const auto bytes = readBytes(fs::path(ROTAMAP_BIN_DIR) / name);
            QVERIFY2(bytes.size() > 44, name);
            QCOMPARE(std::string(bytes.begin(), bytes.begin() + 4), std::string("RIFF"));
        }
        // The sounds are looked up only in the test folder, which holds none; play and stop on a
        // missing name must simply return.
        QtSounds sounds({qpath(folder_->path())});
        sounds.play("missing.wav", true);
        sounds.stop("missing.wav");
    }

    void tipsWithAndWithoutTheFile() {
        // Clearing the Tip group resets the remembered position and start-up flag.
        QSettings().remove("Tip");
        {
            // Without tips.txt in the folder the dialog shows a fixed message and disables Next.
            CTipDlg dialog({qpath(folder_->path())});
            QCOMPARE(dialog.tip(),
                     QStringLiteral("Tips file does not exist in the prescribed directory"));
            QVERIFY(!dialog.nextButton()->isEnabled());
        }
        // Two skipped lines, then the tips "One" and "Two", which the dialog shows without their
        // line endings.
        folder_->write("tips.txt", {';', ' ', 'x', '\n', ' ', 'y', '\n', 'O', 'n', 'e', '\n', 'T',
                                    'w', 'o', '\n'});
        {
            CTipDlg dialog({qpath(folder_->path())});
            QCOMPARE(dialog.tip(), QStringLiteral("One"));
            dialog.startUpBox()->setChecked(false);
            dialog.accept();
        }
        QCOMPARE(QSettings().value("Tip/StartUp").toInt(), 1);
        CTipDlg dialog({qpath(folder_->path())}); // goes on where the last one stopped
        QCOMPARE(dialog.tip(), QStringLiteral("Two"));
        dialog.nextTip(); // and starts again at the end
        QCOMPARE(dialog.tip(), QStringLiteral("One"));
    }

    // A first start in a folder without "tips.txt" shows a shipped tip; a user's own file in
    // the current folder comes first. Every shipped tip comes round once.
    void shippedTipsAtFirstStart() {
        QSettings().remove("Tip");
        const QString before = QDir::currentPath();
        // The current folder becomes the test folder, which has no tips.txt yet, so the shipped
        // file is read.
        QDir::setCurrent(qpath(folder_->path()));
        QFile shipped(QStringLiteral(ROTAMAP_BIN_DIR "/tips.txt"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QStringList tips;
        // The same filter as the tips reader: empty lines and lines starting with a space, a tab
        // or ';' are left out.
        for (const QByteArray& line : shipped.readAll().split('\n'))
            if (!line.isEmpty() && !QByteArray(" \t;").contains(line.at(0)))
                tips << QString::fromLatin1(line);
        QVERIFY(tips.size() >= 10);
        {
            CTipDlg dialog(dataFolders());
            QCOMPARE(dialog.tip(), tips.first());
            QStringList seen{dialog.tip()};
            // Stepping as many times as there are shipped tips shows each one once, in file order.
            for (int i = 1; i < tips.size(); ++i) {
                dialog.nextTip();
                seen << dialog.tip();
            }
            QCOMPARE(seen, tips);
        }
        // A tips.txt in the current folder is read before the shipped one.
        folder_->write("tips.txt", {'M', 'i', 'n', 'e', '\n'});
        CTipDlg own(dataFolders());
        // The dialog reads its file when it is built, so the folder can be restored before the
        // check.
        QDir::setCurrent(before);
        QCOMPARE(own.tip(), QStringLiteral("Mine"));
    }

    void helpOffersTheTipOnce() {
        openMap();
        frame_->action("&Hex Dump")->trigger();
        frame_->action("View &Map")->trigger();
        // Help is the last menu; after the window switches it still holds one tip entry, a
        // separator with empty text and About.
        QMenu* help = frame_->menuBar()->actions().last()->menu();
        QStringList texts;
        for (QAction* action : help->actions())
            texts << action->text();
        QCOMPARE(texts, QStringList({"Ti&p of the Day...", "", "&About rotamap..."}));
    }

    // Exit asks once for each document with unsaved changes, whatever number of windows it
    // has, before any window closes.
    void exitAsksOncePerDocument() {
        const fs::path second = folder_->write("second.pud", readBytes(map_));
        CChildFrame* first = openMap();
        // The map is turned, its dump opened, then second.pud is flipped and given another window:
        // two unsaved documents in four windows.
        first->document().transform(Transform::Rotate90);
        frame_->action("&Hex Dump")->trigger();
        frame_->openFile(qpath(second));
        frame_->activeFrame()->document().transform(Transform::FlipX);
        frame_->action("&New Window")->trigger();
        QCOMPARE(frame_->mdiArea()->subWindowList().size(), 4);
        // Unsaved, and the hex dump told apart from the map window.
        QCOMPARE(first->windowTitle(), QStringLiteral("map.pud*"));
        // The second window is the dump, marked both unsaved and "(Hex Dump)".
        QCOMPARE(frame_->mdiArea()->subWindowList().at(1)->widget()->windowTitle(),
                 QStringLiteral("map.pud* (Hex Dump)"));

        // Cancel at the first question stops the exit: one question, four windows, frame still
        // shown.
        prompts_.recorded.answers = {pud::MessageAnswer::Cancel};
        frame_->action("E&xit")->trigger();
        QCOMPARE(prompts_.saveQuestions(), 1);
        QCOMPARE(frame_->mdiArea()->subWindowList().size(), 4);
        QVERIFY(frame_->isVisible());

        // Two Yes answers save both documents; saveQuestions counts every question so far, 1 + 2 =
        // 3.
        prompts_.recorded.answers = {pud::MessageAnswer::Yes, pud::MessageAnswer::Yes};
        const std::vector<std::uint8_t> turned = bytesOf(first->document().core());
        frame_->action("E&xit")->trigger();
        QCOMPARE(prompts_.saveQuestions(), 3);
        QVERIFY(frame_->mdiArea()->subWindowList().isEmpty());
        QVERIFY(!frame_->isVisible());
        // map.pud now holds the turned bytes, and second.pud its own flipped ones.
        QCOMPARE(readBytes(map_), turned);
        QVERIFY(readBytes(second) != readBytes(map_));
    }

    // Undo gives back the bytes held before the step, units pulled in from the edge too.
    void undoGivesBackTheBytesBeforeEachStep() {
        map_ = folder_->write("edge.pud",
                              joinSections(scenarioSections(32, 32,
                                                            {pud::UnitRecord{31, 4, 0x1A, 1, 0},
                                                             pud::UnitRecord{30, 31, 0x4A, 2, 0},
                                                             pud::UnitRecord{31, 0, 0x3C, 3, 0}})));
        CChildFrame* child = openMap();
        const std::vector<std::uint8_t> opened = readBytes(map_);
        // Each transform is undone before the next, so every one starts from the opened bytes.
        for (Transform op : kTransforms) {
            child->document().transform(op);
            // Each transform must change the bytes.
            QVERIFY(bytesOf(child->document().core()) != opened);
            const std::vector<std::uint8_t> done = bytesOf(child->document().core());
            frame_->action("&Undo\tCtrl+Z")->trigger();
            QCOMPARE(bytesOf(child->document().core()), opened);
            frame_->action("&Redo\tCtrl+Y")->trigger();
            QCOMPARE(bytesOf(child->document().core()), done);
            // The extra undo brings the document back to the opened bytes for the next transform.
            frame_->action("&Undo\tCtrl+Z")->trigger();
        }
        // Saving after all the undos writes the original bytes.
        frame_->action("&Save\tCtrl+S")->trigger();
        QCOMPARE(readBytes(map_), opened);
    }

    // A map that cannot be turned stays as it was, says why, and is no step to undo.
    void refusedTransformChangesNothing() {
        // A 64 by 32 map: both Rotate and Flip X are refused, and each refusal gives a message,
        // two in all.
        map_ = folder_->write("wide.pud", joinSections(scenarioSections(64, 32)));
        CChildFrame* child = openMap();
        QTest::mouseClick(child->pudView()->findChild<QPushButton*>("Rotate"), Qt::LeftButton);
        frame_->action("Flip X")->trigger();
        QCOMPARE(prompts_.told().size(), 2);
        QVERIFY2(prompts_.told().first().contains("not square"),
                 qPrintable(prompts_.told().first()));
        QVERIFY(prompts_.told().first().startsWith("Rotate 90"));
        QCOMPARE(bytesOf(child->document().core()), readBytes(map_));
        QVERIFY(!child->document().isModified());
        // Nothing went on the undo stack and the document is unmodified, so Close asks no
        // question.
        QCOMPARE(child->document().undoStack()->count(), 0);
        frame_->action("&Close")->trigger();
        QCOMPARE(prompts_.saveQuestions(), 0);
    }

    // A new window holds no scenario: saving it writes nothing and says so.
    void newDocumentIsNotSavedEmpty() {
        // A new window has no scenario; saving it to the chosen path writes nothing and shows one
        // message.
        frame_->action("&New\tCtrl+N")->trigger();
        const fs::path target = folder_->path() / "new.pud";
        prompts_.fileToSave = qpath(target);
        frame_->action("&Save\tCtrl+S")->trigger();
        QVERIFY(!fs::exists(target));
        QCOMPARE(prompts_.told().size(), 1);
        QVERIFY2(prompts_.told().first().contains("no scenario"),
                 qPrintable(prompts_.told().first()));
    }

    // The description takes only characters the file can hold, one byte each.
    void descriptionRefusesCharactersOutsideLatin1() {
        CChildFrame* child = openMap();
        QLineEdit* edit = child->pudView()->descriptionEdit();
        edit->clear();
        edit->setFocus();
        // a, é and b lie within Latin-1 (up to U+00FF), the euro sign and the CJK character do
        // not; each key event carries its character as text.
        for (const QChar typed : QString::fromUtf8("a\u00e9\u20ac\u4e2db")) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(edit, &key);
        }
        QCOMPARE(edit->text(), QString::fromUtf8("a\u00e9b"));
        auto& doc = const_cast<CRotamapDoc&>(child->document().core());
        QCOMPARE(QString::fromLatin1(doc.GetDescription().data()), QString::fromUtf8("a\u00e9b"));
        // setDescription refuses a string outside Latin-1 and leaves the stored text as it was.
        QVERIFY(!child->document().setDescription(QString::fromUtf8("\u20ac")));
        QCOMPARE(QString::fromLatin1(doc.GetDescription().data()), QString::fromUtf8("a\u00e9b"));
    }

    // Lines start at the section's offset: a section that does not start on a multiple of
    // 16 still gets its differing byte marked.
    void compareMarksBytesOfASectionAtAnOddOffset() {
        CChildFrame* map = openMap();
        const CRotamapDoc& doc = map->document().core();
        const int desc = doc.SectionOffset(*doc.FindSection("DESC"));
        // The test needs a "DESC" header off a multiple of 16, which this fixture gives.
        QVERIFY(desc % 16 != 0);
        // The third data byte of "DESC", ten bytes past its header.
        const int differing = desc + 8 + 2;
        auto bytes = readBytes(map_);
        bytes[static_cast<std::size_t>(differing)] ^= 0xFF;
        prompts_.fileToOpen = qpath(folder_->write("other.pud", bytes));
        frame_->action("&Hex Dump")->trigger();
        CChildFrame* hex = frame_->activeFrame();
        hex->treeView()->setCurrentItem(
            hex->treeView()->findItems("DESC", Qt::MatchExactly).front());
        frame_->action("Compare")->trigger();
        const int first = hex->hexView()->firstLineOffset();
        QCOMPARE(first, desc);
        // Each marked cell comes back as a column and a row of the dump.
        const QList<QPoint> cells = hex->hexView()->markedCells(4);
        QCOMPARE(cells.size(), 1);
        const QPoint cell = cells.front();
        // Reverses the layout: first + row * 16 + (column - 10) / 3; the byte ten past the header
        // is in row 0 at column 10 + 3 * 10 = 40.
        QCOMPARE(first + cell.y() * 16 + (cell.x() - 10) / 3, differing);
        const QString line = CRotamapView::dumpLine(doc.image(), first + cell.y() * 16);
        // The dump line of that row shows the byte's hex value at the marked column.
        QCOMPARE(line.mid(cell.x(), 2),
                 QString::asprintf("%02x", doc.image()[static_cast<std::size_t>(differing)]));
    }

    void aboutNamesTheLicence() {
        QString text;
        // A zero-delay timer fires once the box's event loop runs; it reads the text and accepts
        // the box, so the trigger returns.
        QTimer::singleShot(0, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        frame_->action("&About rotamap...")->trigger();
        QCOMPARE(text, QStringLiteral("Ripple 0.81 beta\nMIT License"));
    }

    void closeAsksOnlyWithUnsavedChanges() {
        CChildFrame* child = openMap();
        // Turned and repainted, the document is still unsaved.
        child->document().transform(Transform::Rotate90);
        child->repaint(); // a repaint does not count as saving
        // Cancel at the save question keeps the window open.
        prompts_.recorded.answers = {pud::MessageAnswer::Cancel};
        frame_->action("&Close")->trigger();
        QCOMPARE(prompts_.saveQuestions(), 1);
        QCOMPARE(frame_->mdiArea()->subWindowList().size(), 1);

        // Save writes the current bytes and takes the "*" off the title.
        frame_->action("&Save\tCtrl+S")->trigger();
        QCOMPARE(readBytes(map_), bytesOf(child->document().core()));
        QCOMPARE(child->windowTitle(), QStringLiteral("map.pud"));
        frame_->action("&Close")->trigger();
        // The count stays at 1: closing a saved document asks nothing.
        QCOMPARE(prompts_.saveQuestions(), 1);
        QVERIFY(frame_->mdiArea()->subWindowList().isEmpty());
    }
};

int main(int argc, char** argv) {
    // QApplication must exist before any widget; the organisation and application names decide
    // where QSettings keeps the tests' values.
    QApplication app(argc, argv);
    // The tests' own settings, apart from the user's.
    QApplication::setOrganizationName("ripple-tests");
    QApplication::setApplicationName("ripple");
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "window_test.moc"
