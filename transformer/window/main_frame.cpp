/*
 * The program's main window, holding an MDI area of CChildFrame windows, the menus, the recent
 * files list, batch processing and printing. Every command is a QAction stored in actions_ by its
 * Command value. rebuildMenus() lays those actions out for the two states, with or without an
 * active frame, and updateActions() enables them from the active frame and its document. Both run
 * again when the active subwindow changes, when a subwindow is destroyed and when the recent list
 * changes. Every shown way of opening a window goes through addFrame(), which numbers the window
 * and connects the document's signals once. Closing the program asks each modified document once
 * before any window closes.
 */
#include "transformer/window/main_frame.h"

#include "transformer/window/child_frame.h"
#include "transformer/window/progress_window.h"
#include "transformer/window/prompts.h"
#include "transformer/window/pud_view.h"
#include "transformer/window/rotamap_document.h"
#include "transformer/window/rotamap_view.h"
#include "transformer/window/sounds.h"
#include "widgets/dropped_files.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace rotamap {

CMainFrame::CMainFrame(Prompts& prompts, Sounds& sounds, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), sounds_(sounds), mdi_(new QMdiArea(this)),
      printer_(QPrinter::HighResolution) {
    setWindowTitle(QStringLiteral("ripple"));
    setCentralWidget(mdi_);
    setAcceptDrops(true);
    createActions();
    QSettings settings;
    // The recent list comes from QSettings and is written back in rememberFile after every change.
    recent_.load(settings);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        rebuildMenus();
        updateActions();
    });
    rebuildMenus();
    updateActions();
    statusBar(); // made now, so the first message does not shrink the windows
    // Room for a large map picture beside its buttons, as the screen allows.
    QSize size(1024, 768);
    // For example, an available area of 1280x720 bounds the size at 1152x648, so the window opens
    // at 1024x648.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

// The child windows go after this object: none of their last signals may reach it.
CMainFrame::~CMainFrame() {
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* window : mdi_->findChildren<QMdiSubWindow*>()) // closed ones too
        disconnect(window, nullptr, this, nullptr);
    // Documents are created with this window as parent, so findChildren finds each one; addFrame
    // connected both the document and its undo stack.
    for (RotamapDocument* document : findChildren<RotamapDocument*>()) {
        disconnect(document->undoStack(), nullptr, this, nullptr);
        disconnect(document, nullptr, this, nullptr);
    }
}

QAction* CMainFrame::addAction(Command command, const QString& text,
                               void (CMainFrame::*handler)()) {
    // A tab separates the menu text from its key: "&Open...\tCtrl+O" becomes the text "&Open..."
    // with the shortcut Ctrl+O.
    const int tab = text.indexOf('\t');
    auto* made = new QAction(tab < 0 ? text : text.left(tab), this);
    if (tab >= 0)
        made->setShortcut(QKeySequence(text.mid(tab + 1)));
    // Without a handler the action starts disabled; the actions the caller connects to lambdas
    // afterwards start disabled too, and updateActions() enables them.
    if (handler)
        connect(made, &QAction::triggered, this, handler);
    else
        made->setEnabled(false);
    // actions_ is indexed by the Command's numeric value.
    actions_[static_cast<std::size_t>(command)] = made;
    return made;
}

QAction* CMainFrame::action(const QString& text) const {
    for (QAction* entry : actions_) {
        const QKeySequence key = entry->shortcut();
        // This rebuilds "text\tkey" for comparison; shortcut() gives only the first key, so
        // entries given a second key by alsoOn still match. It returns null when no entry matches.
        if ((key.isEmpty() ? entry->text() : entry->text() + '\t' + key.toString()) == text)
            return entry;
    }
    return nullptr;
}

void CMainFrame::createActions() {
    addAction(Command::New, "&New\tCtrl+N", &CMainFrame::fileNew);
    addAction(Command::Open, "&Open...\tCtrl+O", &CMainFrame::fileOpen);
    addAction(Command::Close, "&Close", &CMainFrame::fileClose);
    addAction(Command::Save, "&Save\tCtrl+S", &CMainFrame::fileSave);
    addAction(Command::SaveAs, "Save &As...", &CMainFrame::fileSaveAs);
    addAction(Command::ExportBitmap, "Export as Bitmap", &CMainFrame::exportBitmap);
    addAction(Command::BatchProcess, "Batch Process...", &CMainFrame::batchProcess);
    addAction(Command::Preferences, "Preferences...", &CMainFrame::preferences);
    addAction(Command::Print, "&Print...\tCtrl+P", &CMainFrame::print);
    addAction(Command::PrintPreview, "Print Pre&view", &CMainFrame::printPreview);
    addAction(Command::PrintSetup, "P&rint Setup...", &CMainFrame::printSetup);
    addAction(Command::RecentFile, "Recent File");
    addAction(Command::Exit, "E&xit", &CMainFrame::exitProgram);
    addAction(Command::Undo, "&Undo\tCtrl+Z", &CMainFrame::editUndo);
    addAction(Command::Redo, "&Redo\tCtrl+Y", &CMainFrame::editRedo);
    addAction(Command::Cut, "Cu&t\tCtrl+X");
    addAction(Command::Copy, "&Copy\tCtrl+C");
    addAction(Command::Paste, "&Paste\tCtrl+V");
    addAction(Command::Compare, "Compare", &CMainFrame::compare);
    connect(addAction(Command::NextDifference, "Next Difference\tF8"), &QAction::triggered, this,
            [this] { stepDifference(true); });
    connect(addAction(Command::PreviousDifference, "Previous Difference\tShift+F8"),
            &QAction::triggered, this, [this] { stepDifference(false); });
    // The five transforms, in the order of their commands.
    for (Transform t : kTransforms) {
        // The transform commands are found by offset from Rotate90, so the Command values after
        // Rotate90 must follow the order of the Transform values.
        const auto command =
            static_cast<Command>(static_cast<int>(Command::Rotate90) + static_cast<int>(t));
        // The caption is the batch operation's name, so the menu and the batch dialog use the same
        // words.
        connect(addAction(command, QString::fromLatin1(namesOf(batchOperation(t)).caption)),
                &QAction::triggered, this, [this, t] { transform(t); });
    }
    addAction(Command::PudInfo, "Pud Info");
    addAction(Command::Toolbar, "&Toolbar");
    addAction(Command::StatusBar, "&Status Bar");
    addAction(Command::ViewMap, "View &Map", &CMainFrame::viewMap);
    addAction(Command::HexDump, "&Hex Dump", &CMainFrame::viewHexDump);
    addAction(Command::NewWindow, "&New Window", &CMainFrame::newWindow);
    connect(addAction(Command::Cascade, "&Cascade"), &QAction::triggered, mdi_,
            &QMdiArea::cascadeSubWindows);
    connect(addAction(Command::Tile, "&Tile"), &QAction::triggered, mdi_,
            &QMdiArea::tileSubWindows);
    addAction(Command::ArrangeIcons, "&Arrange Icons");
    addAction(Command::About, "&About rotamap...", &CMainFrame::about);
    addAction(Command::TipOfTheDay, "Ti&p of the Day...", &CMainFrame::tipOfTheDay);

    // The second keys of the edit entries, and F6 between the panes of a hex-dump window.
    auto alsoOn = [this](Command command, const QKeySequence& key) {
        QAction* entry = action(command);
        // The original shortcut is kept first and the extra key is added after it.
        entry->setShortcuts({entry->shortcut(), key});
    };
    alsoOn(Command::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace));
    alsoOn(Command::Cut, QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    alsoOn(Command::Copy, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    alsoOn(Command::Paste, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    // This action has no text and sits in no menu; adding it to the window is what makes F6 and
    // Shift+F6 work anywhere inside it.
    auto* pane = new QAction(this);
    pane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(pane, &QAction::triggered, this, [this] {
        if (CChildFrame* frame = activeFrame())
            frame->nextPane();
    });
    QMainWindow::addAction(pane);
}

void CMainFrame::rebuildMenus() {
    QMenuBar* bar = menuBar();
    // The whole bar is rebuilt on every call; the actions themselves belong to this window and are
    // reused.
    bar->clear();
    const CChildFrame* frame = activeFrame();
    using C = Command;
    // A nullopt entry in a list below stands for a separator line.
    constexpr std::nullopt_t separator = std::nullopt;
    auto add = [this](QMenu* menu, std::initializer_list<std::optional<Command>> entries) {
        for (const std::optional<Command>& entry : entries) {
            if (!entry)
                menu->addSeparator();
            else if (*entry == Command::RecentFile)
                addRecentFiles(menu);
            else
                menu->addAction(action(*entry));
        }
    };
    // With no window open, File keeps only the commands that need no document, and Edit,
    // Manipulate and Window are left out.
    if (!frame) {
        add(bar->addMenu("&File"), {C::Open, separator, C::BatchProcess, C::Preferences, separator,
                                    C::PrintSetup, separator, C::RecentFile, separator, C::Exit});
        add(bar->addMenu("&View"), {C::Toolbar, C::StatusBar});
        add(bar->addMenu("&Help"), {C::TipOfTheDay, separator, C::About});
        return;
    }
    add(bar->addMenu("&File"),
        {C::New, C::Open, C::Close, C::Save, C::SaveAs, separator, C::ExportBitmap, C::BatchProcess,
         C::Preferences, separator, C::Print, C::PrintPreview, C::PrintSetup, separator,
         C::RecentFile, separator, C::Exit});
    add(bar->addMenu("&Edit"), {C::Undo, C::Redo, separator, C::Cut, C::Copy, C::Paste});
    add(bar->addMenu("Manipulate"),
        {C::Compare, C::NextDifference, C::PreviousDifference, C::Rotate90, C::Rotate180,
         C::Rotate270, separator, C::FlipX, C::FlipY, separator, C::PudInfo});
    add(bar->addMenu("&View"),
        {C::Toolbar, C::StatusBar,
         frame->kind() == CChildFrame::Kind::HexDump ? C::ViewMap : C::HexDump});
    QMenu* windows = bar->addMenu("&Window");
    add(windows, {C::NewWindow, C::Cascade, C::Tile, C::ArrangeIcons});
    addWindowList(windows);
    // Titles change while the menu bar stays ("*" after a change): listed anew on opening.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        // clear() empties the whole menu, so the four fixed entries are added again before the
        // window list.
        windows->clear();
        for (Command command : {C::NewWindow, C::Cascade, C::Tile, C::ArrangeIcons})
            windows->addAction(action(command));
        addWindowList(windows);
    });
    add(bar->addMenu("&Help"), {C::TipOfTheDay, separator, C::About});
}

void CMainFrame::addWindowList(QMenu* menu) {
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    if (windows.isEmpty())
        return;
    menu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows.at(i);
        // For example "&2 map.pud:2*": the number doubles as the mnemonic, and the frame's title
        // is preferred because the frame is what updateTitle() sets.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            window->widget() ? window->widget()->windowTitle() : window->windowTitle()));
        entry->setCheckable(true);
        // The check mark marks the active window.
        entry->setChecked(window == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, this,
                [this, window] { mdi_->setActiveSubWindow(window); });
    }
}

void CMainFrame::addRecentFiles(QMenu* menu) {
    const QStringList& paths = recent_.paths();
    if (paths.isEmpty())
        menu->addAction(action(Command::RecentFile));
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction* entry = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(pud::RecentFiles::shortName(path)));
        // The path is captured by value; opening it again moves it to the top and rebuilds the
        // menu.
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
}

// An opened file goes to the top of the list; one that no longer opens leaves it.
void CMainFrame::rememberFile(const QString& path, bool opened) {
    // Making the path absolute keeps one entry for a file reached through different relative
    // paths.
    const QString full = QFileInfo(path).absoluteFilePath();
    opened ? recent_.add(full) : recent_.remove(full);
    QSettings settings;
    recent_.save(settings);
    // The File menu is rebuilt because the recent list inside it has changed.
    rebuildMenus();
    updateActions();
}

void CMainFrame::updateActions() {
    CChildFrame* frame = activeFrame();
    const bool open = frame != nullptr;
    using C = Command;
    // These commands need only an open window, whatever its kind.
    for (Command command : {C::Close, C::Save, C::SaveAs, C::ExportBitmap, C::Rotate90,
                            C::Rotate180, C::Rotate270, C::FlipX, C::FlipY, C::ViewMap, C::HexDump,
                            C::NewWindow, C::Cascade, C::Tile, C::Print, C::PrintPreview})
        action(command)->setEnabled(open);
    QUndoStack* undo = open ? frame->document().undoStack() : nullptr;
    // Undo and Redo follow the active document's stack; addFrame connects indexChanged so that
    // these refresh after each step.
    action(C::Undo)->setEnabled(undo && undo->canUndo());
    action(C::Redo)->setEnabled(undo && undo->canRedo());
    // Compare belongs to the hex dump: reachable while the document has one.
    action(C::Compare)->setEnabled(open && hasHexDump(frame->document()));
    // Stepping needs a hex-dump window active and a document with at least one difference range,
    // as left by Compare.
    const bool steps = open && frame->kind() == CChildFrame::Kind::HexDump &&
                       !frame->document().core().diffRanges().empty();
    action(C::NextDifference)->setEnabled(steps);
    action(C::PreviousDifference)->setEnabled(steps);
}

bool CMainFrame::hasHexDump(const RotamapDocument& document) const {
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* other = qobject_cast<CChildFrame*>(window->widget());
        if (other && &other->document() == &document && other->kind() == CChildFrame::Kind::HexDump)
            return true;
    }
    return false;
}

CChildFrame* CMainFrame::activeFrame() const {
    QMdiSubWindow* window = mdi_->activeSubWindow();
    // While the application is not active, activeSubWindow() can be null even though
    // currentSubWindow() still names the last active window.
    if (!window && !mdi_->subWindowList().isEmpty())
        window = mdi_->currentSubWindow();
    // qobject_cast gives null for any subwindow that does not hold a CChildFrame.
    return window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
}

CChildFrame* CMainFrame::addFrame(RotamapDocument& document, int kind) {
    auto* frame = new CChildFrame(document, static_cast<CChildFrame::Kind>(kind), prompts_);
    // The new number is one more than the highest among windows of the same document and kind:
    // with :1 and :3 open it gets 4, and with none open it gets 1.
    int number = 0;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* other = qobject_cast<CChildFrame*>(window->widget());
        if (other && &other->document() == &document && other->kind() == frame->kind())
            number = std::max(number, other->number());
    }
    frame->setNumber(number + 1);
    QMdiSubWindow* window = mdi_->addSubWindow(frame);
    // Deleting the subwindow on close makes destroyed fire, and the lambda below then refreshes
    // the menus.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // addFrame runs for every window of a document, and UniqueConnection keeps each of these
    // signals connected once, so each slot runs once per emission.
    connect(document.undoStack(), &QUndoStack::indexChanged, this, &CMainFrame::updateActions,
            Qt::UniqueConnection);
    connect(&document, &RotamapDocument::refused, this, &CMainFrame::tell, Qt::UniqueConnection);
    connect(&document, &RotamapDocument::changed, this, &CMainFrame::updateActions,
            Qt::UniqueConnection);
    connect(&document, &RotamapDocument::bitmapWritten, this, &CMainFrame::showWritten,
            Qt::UniqueConnection);
    connect(window, &QObject::destroyed, this, [this] {
        rebuildMenus();
        updateActions();
    });
    // The new window is shown maximized and made active, then the menus are rebuilt for it.
    window->showMaximized();
    mdi_->setActiveSubWindow(window);
    rebuildMenus();
    updateActions();
    return frame;
}

bool CMainFrame::openFile(const QString& path) {
    // The document's parent is this window, which is how the destructor finds it.
    auto* document = new RotamapDocument(this);
    if (pud::FileResult opened = document->open(path); !opened) {
        prompts_.messages().show(QStringLiteral("Cannot open %1: %2")
                                     .arg(path, QString::fromStdString(opened.error))
                                     .toStdString(),
                                 {}, pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
        // A document that fails to open never gets a frame and is deleted straight away.
        delete document;
        // A file that no longer opens is dropped from the recent list.
        rememberFile(path, false);
        return false;
    }
    addFrame(*document, static_cast<int>(CChildFrame::Kind::Map));
    rememberFile(path, true);
    return true;
}

void CMainFrame::fileNew() {
    // The new document has no path yet, so its first Save turns into Save As.
    addFrame(*new RotamapDocument(this), static_cast<int>(CChildFrame::Kind::Map));
}

void CMainFrame::fileOpen() {
    const QString path = prompts_.openFileName(QStringLiteral("Open"));
    if (!path.isEmpty())
        openFile(path);
}

void CMainFrame::fileClose() {
    // The frame's parent is its QMdiSubWindow; closing that runs the frame's closeEvent, which may
    // ask about saving and refuse the close.
    if (CChildFrame* frame = activeFrame())
        frame->parentWidget()->close();
}

void CMainFrame::fileSave() {
    if (CChildFrame* frame = activeFrame())
        frame->save();
}

void CMainFrame::fileSaveAs() {
    if (CChildFrame* frame = activeFrame())
        frame->saveAs();
}

void CMainFrame::exportBitmap() {
    if (CChildFrame* frame = activeFrame())
        frame->document().exportBitmap();
}

void CMainFrame::editUndo() {
    if (CChildFrame* frame = activeFrame())
        frame->document().undoStack()->undo();
}

void CMainFrame::editRedo() {
    if (CChildFrame* frame = activeFrame())
        frame->document().undoStack()->redo();
}

void CMainFrame::compare() {
    if (CChildFrame* frame = activeFrame())
        frame->compare();
}

void CMainFrame::stepDifference(bool forward) {
    CChildFrame* frame = activeFrame();
    if (frame && frame->kind() == CChildFrame::Kind::HexDump &&
        !frame->hexView()->showDifference(forward))
        statusBar()->showMessage(forward ? QStringLiteral("No difference after this one.")
                                         : QStringLiteral("No difference before this one."));
}

void CMainFrame::transform(Transform transform) {
    if (CChildFrame* frame = activeFrame())
        frame->document().transform(transform);
}

void CMainFrame::showKind(int kind) {
    CChildFrame* frame = activeFrame();
    if (!frame)
        return;
    // An existing window of that kind on the same document is activated rather than opening
    // another.
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* other = qobject_cast<CChildFrame*>(window->widget());
        if (other && &other->document() == &frame->document() &&
            static_cast<int>(other->kind()) == kind) {
            mdi_->setActiveSubWindow(window);
            return;
        }
    }
    // Only when no such window exists is a new one made.
    addFrame(frame->document(), kind);
}

void CMainFrame::viewMap() {
    showKind(static_cast<int>(CChildFrame::Kind::Map));
}

void CMainFrame::viewHexDump() {
    showKind(static_cast<int>(CChildFrame::Kind::HexDump));
}

void CMainFrame::newWindow() {
    if (CChildFrame* frame = activeFrame())
        addFrame(frame->document(), static_cast<int>(frame->kind()));
}

// With a hex dump of the active document open, the batch writes bitmaps only (the dialog
// says so); otherwise it runs the chosen operation over the folder. It starts in the
// folder of the active map, else in the folder of the last batch, else in the default one.
void CMainFrame::batchProcess() {
    CChildFrame* frame = activeFrame();
    BatchChoice choice;
    QSettings settings;
    if (frame && !frame->document().path().isEmpty())
        choice.directory = QFileInfo(frame->document().path()).absolutePath();
    else
        choice.directory =
            settings
                .value(QStringLiteral("ripple/batchDirectory"),
                       settings.value(QStringLiteral("ripple/defaultDirectory"), QDir::homePath()))
                .toString();
    // Matches the note in the dialog: a hex dump open on the active document limits the batch to
    // bitmaps.
    choice.bitmapsOnly = frame && hasHexDump(frame->document());
    // A cancelled dialog leaves the settings and the folder untouched.
    if (!prompts_.askBatch(choice))
        return;
    // Saved only after OK, so the next batch without a saved map starts here.
    settings.setValue(QStringLiteral("ripple/batchDirectory"), choice.directory);
    const std::filesystem::path folder = choice.directory.toStdString();
    // The progress window's total is the number of files batchFileList finds in the folder;
    // progressWindow_ points at this stack object only while runBatch runs.
    ProgressWindow progress(static_cast<int>(batchFileList(folder).size()), this);
    progress.show();
    progressWindow_ = &progress;
    // Only a full batch plays the working sounds.
    if (!choice.bitmapsOnly)
        sounds_.play(QStringLiteral("CONSTRCT.WAV"), true);
    const BatchResult result =
        runBatch(folder, {.operation = choice.operation, .bitmapsOnly = choice.bitmapsOnly},
                 random_, [&](const BatchProgress& report) {
                     progress.showFile(static_cast<int>(report.done),
                                       QString::fromStdString(report.current.filename().string()));
                     emit batchFileStarted(static_cast<int>(report.done));
                     return !progress.cancelled();
                 });
    // The pointer is cleared before the stack object goes out of scope.
    progressWindow_ = nullptr;
    progress.hide();
    if (!choice.bitmapsOnly) {
        sounds_.stop(QStringLiteral("CONSTRCT.WAV"));
        sounds_.play(QStringLiteral("OWRKDONE.WAV"));
    }
    // Skipped files get "; skipped" added to their text, failures give their error text, and
    // refusals are listed as they are.
    pud::MessageDetail problems;
    for (const std::string& skipped : result.skipped)
        problems.list.push_back(skipped + "; skipped");
    for (const pud::FileResult& failure : result.failures)
        problems.list.push_back(failure.error);
    for (const std::string& refused : result.refused)
        problems.list.push_back(refused);
    // For example, a batch cancelled on the fifth of 12 files with 4 done reads "Cancelled after 5
    // of 12 files: 4 done.".
    const QString summary =
        result.cancelled
            ? QStringLiteral("Cancelled after %1 of %2 files: %3 done.")
                  .arg(result.reached)
                  .arg(result.files)
                  .arg(result.processed)
            : QStringLiteral("%1 of %2 files done.").arg(result.processed).arg(result.files);
    // The icon turns to a warning as soon as the problem list has any entry.
    prompts_.messages().show(summary.toStdString(), {},
                             problems.list.empty() ? pud::MessageIcon::Information
                                                   : pud::MessageIcon::Exclamation,
                             pud::MessageButtons::Ok, problems);
}

void CMainFrame::print() {
    // Nothing prints without an open window or when the print dialog is cancelled.
    if (activeFrame() && prompts_.print(printer_))
        printView(&printer_);
}

void CMainFrame::printPreview() {
    // The preview calls printView for each rendering it needs, on the printer it passes.
    if (activeFrame())
        prompts_.printPreview(printer_, [this](QPrinter* printer) { printView(printer); });
}

void CMainFrame::printSetup() {
    prompts_.printSetup(printer_);
}

void CMainFrame::printView(QPrinter* printer) {
    CChildFrame* frame = activeFrame();
    if (!frame)
        return;
    // A map prints the whole map view; a hex dump prints only the hex view's viewport, that is,
    // what is on screen.
    QWidget* view = frame->kind() == CChildFrame::Kind::Map
                        ? static_cast<QWidget*>(frame->pudView())
                        : static_cast<QWidget*>(frame->hexView()->viewport());
    QPainter painter(printer);
    const QRect page = painter.viewport();
    QSize size = view->size();
    // The view's size is scaled to fit the page keeping its shape: 800x600 on a 4800x6600 page
    // becomes 4800x3600.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    // Setting the window to the view's rectangle maps the widget's coordinates onto the scaled
    // area of the page.
    painter.setWindow(view->rect());
    view->render(&painter);
}

void CMainFrame::showWritten(const QString& path) {
    statusBar()->showMessage(QStringLiteral("Bitmap written to %1").arg(path));
}

void CMainFrame::tell(const QString& text) {
    prompts_.messages().show(text.toStdString(), {}, pud::MessageIcon::Exclamation,
                             pud::MessageButtons::Ok);
}

void CMainFrame::preferences() {
    prompts_.showPreferences(sounds_);
}

void CMainFrame::tipOfTheDay() {
    prompts_.showTips();
}

void CMainFrame::exitProgram() {
    close();
}

void CMainFrame::about() {
    QMessageBox::about(this, QStringLiteral("About Ripple"),
                       QStringLiteral("Ripple 0.81 beta\nMIT License"));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Here only the drag is accepted; the returned list is used by dropEvent.
    pud::acceptDroppedFiles(*event);
}

// Each dropped file opens in a map window of its own, as File Open would.
void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QString& path : pud::acceptDroppedFiles(*event))
        openFile(path);
}

// Each document with unsaved changes is asked about once, however many windows it has,
// before any window closes: Cancel leaves them all open.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // asked holds one frame per document that has already been asked.
    QList<CChildFrame*> asked;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(window->widget());
        // Frames of a document already asked, and subwindows without a frame, are skipped.
        if (!frame || std::any_of(asked.begin(), asked.end(), [frame](CChildFrame* other) {
                return &other->document() == &frame->document();
            }))
            continue;
        // The first Cancel or failed save stops the close before any window has closed.
        if (!frame->settleUnsaved()) {
            event->ignore();
            return;
        }
        asked << frame;
    }
    // Marking the documents keeps each frame's own closeEvent from asking again.
    for (CChildFrame* frame : asked)
        frame->document().setCloseAnswered();
    mdi_->closeAllSubWindows();
    // A window that still refuses to close leaves it in the list, and the main window then stays
    // open.
    if (mdi_->subWindowList().isEmpty())
        event->accept();
    else
        event->ignore();
}

} // namespace rotamap
