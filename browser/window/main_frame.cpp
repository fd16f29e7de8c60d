/*
 * Builds the main window around a CMapvistaDoc: a map pane and a text pane share one splitter, a
 * browse list sits in a dock, and commands act on the document. Each command is a QAction stored
 * in actions_ under its Command value and shared by the menus and the toolbar. updateCommands
 * reads the document again and enables or checks these actions whenever the summary, browse
 * position or display mode changes. The frame also filters key events application-wide, so the
 * list's stepping keys work from the map pane and Alt+F, N, P and L reach navigation before the
 * menu mnemonics do.
 */
#include "main_frame.h"

#include "browse_list.h"
#include "browser/core/csv_report.h"
#include "browser/core/map_entry.h"
#include "browser/core/report.h"
#include "mapvista_icon.h"
#include "pud_map_view.h"
#include "pud_text_view.h"
#include "widgets/dropped_files.h"
#include "widgets/wait_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace mapvista {

namespace {

// Shown alone with no document, and after the file name otherwise.
const QString kTitle = QStringLiteral("Mapvista");

// Keeps the map pane square at the full height on every resize; the information pane
// takes the rest, but never less than a readable column of text: in a narrow window the
// map gives way.
class SquareSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

    void layoutSquare() {
        // The text pane's floor is the width of 36 'M' characters in its own font; with no second
        // widget it is 0.
        const int text =
            widget(1) ? widget(1)->fontMetrics().horizontalAdvance(QString(36, 'M')) : 0;
        // Example: a 1000x600 splitter with a 300-pixel floor and a 5-pixel handle gives side
        // min(600, 695) = 600 and 395 for the text. At width 700 the side shrinks to 395, leaving
        // exactly 300 for the text.
        const int side = std::max(0, std::min(height(), width() - text - handleWidth()));
        // Both sizes clamp at 0 when the splitter is narrower than the floor plus the handle.
        setSizes({side, std::max(0, width() - side - handleWidth())});
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class lays the panes out first; layoutSquare then replaces its sizes with the
        // square ones.
        QSplitter::resizeEvent(event);
        layoutSquare();
    }
};

// The summary's file name without its last extension (a dot after the first character).
QString baseName(const std::string& fileName) {
    QString name = QString::fromStdString(fileName);
    // Example: "map.v2.pud" gives "map.v2", while ".pud" stays whole because its only dot is at
    // position 0.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

CMainFrame::CMainFrame(std::unique_ptr<WindowDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtWindowDialogs>()),
      printer_(QPrinter::HighResolution) {
    setWindowTitle(kTitle);
    setWindowIcon(mapvistaIcon());
    setAcceptDrops(true);

    // Held as a QSplitter in splitter_; OnSplit casts it back, which holds because this is the
    // only object assigned to it.
    auto* splitter = new SquareSplitter(Qt::Horizontal, this);
    splitter_ = splitter;
    // Both views are built on the same doc_ and read it directly.
    mapView_ = new CPudMapView(doc_, splitter_);
    textView_ = new CPudTextView(doc_, splitter_);
    // Strong focus lets the map pane take key presses, which eventFilter turns into list steps.
    mapView_->setFocusPolicy(Qt::StrongFocus);
    splitter_->addWidget(mapView_);
    splitter_->addWidget(textView_);
    // Between layoutSquare runs, any extra width goes to the text pane.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(true);
    setCentralWidget(splitter_);

    browseList_ = new CBrowseList(this);
    browseDock_ = new QDockWidget(QStringLiteral("Browse List"), this);
    browseDock_->setObjectName(QStringLiteral("browseDock"));
    browseDock_->setWidget(browseList_);
    addDockWidget(Qt::LeftDockWidgetArea, browseDock_);
    // The dock stays hidden until a set with files arrives.
    browseDock_->hide();
    // The list emits a row of the set after mapToSource, so it can go straight to browseTo
    // whatever the sort or filter.
    connect(browseList_, &CBrowseList::indexChosen, &doc_, &CMapvistaDoc::browseTo);
    // A new set resets the model, which stops the old reading and starts a new one; the dock shows
    // only for a non-empty set.
    connect(&doc_, &CMapvistaDoc::browseSetChanged, this, [this] {
        browseList_->setPaths(doc_.browseList());
        browseDock_->setVisible(doc_.browseCount() > 0);
    });
    // showIndex sets the current row while showing_ is raised, so indexChosen is not emitted and
    // this cannot loop back into browseTo.
    connect(&doc_, &CMapvistaDoc::browseChanged, this,
            [this] { browseList_->showIndex(doc_.browseIndex()); });

    QSettings settings;
    // Loaded before createMenus, whose updateRecentMenu builds the recent entries from it.
    recent_.load(settings);

    // Order matters: createToolBar adds its toggles to viewMenu_, which createMenus made. The
    // connects below and updateCommands need the status panes that createStatusBar makes.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    connect(&doc_, &CMapvistaDoc::summaryChanged, this, [this] {
        updateTitle();
        updateCommands();
    });
    connect(&doc_, &CMapvistaDoc::browseChanged, this, &CMainFrame::updateCommands);
    connect(&doc_, &CMapvistaDoc::displayModeChanged, this, &CMainFrame::updateCommands);
    connect(&doc_, &CMapvistaDoc::loadFailed, this,
            [this](const QString& message, const QString& path) { warnAbout(message, path); });
    connect(&doc_, &CMapvistaDoc::loadedDamaged, this,
            [this](const QString& message, const QString& path) { warnAbout(message, path); });
    connect(mapView_, &CPudMapView::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    // mapSizePane_ and hoverPane_ exist by now because createStatusBar has already run.
    connect(mapView_, &CPudMapView::mapSizeChanged, mapSizePane_, &QLabel::setText);
    connect(mapView_, &CPudMapView::hoverText, hoverPane_, &QLabel::setText);

    // Alt+F, Alt+N and Alt+P are also the mnemonics of the File and Navigate menus; the
    // navigation commands win, as their keys promise.
    qApp->installEventFilter(this);
    // Brings the enabled and checked states in line with the empty document before the window is
    // shown.
    updateCommands();
}

CMainFrame::~CMainFrame() {
    // The application-wide filter must go before this object does, or later events would reach a
    // destroyed frame.
    qApp->removeEventFilter(this);
}

QAction* CMainFrame::makeAction(Command command, const char* name, const QString& text,
                                const QString& prompt, const QString& tip) {
    auto* made = new QAction(text, this);
    made->setObjectName(QString::fromLatin1(name));
    made->setStatusTip(prompt);
    if (!tip.isEmpty())
        made->setToolTip(tip);
    // actions_ is indexed by the Command value, and action(command) reads it back; each Command is
    // made once here or in createToolBar.
    actions_[static_cast<std::size_t>(command)] = made;
    return made;
}

void CMainFrame::createActions() {
    QStyle* s = style();
    QAction* a = makeAction(Command::Open, "actionOpen", QStringLiteral("&Open..."),
                            QStringLiteral("Open an existing PUD file"), QStringLiteral("Open"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    a->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    connect(a, &QAction::triggered, this, &CMainFrame::OnFileOpen);

    a = makeAction(Command::Browse, "actionBrowse", QStringLiteral("&Browse..."),
                   QStringLiteral("Browse a PUD file directory"), QStringLiteral("Browse"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    a->setIcon(s->standardIcon(QStyle::SP_DirOpenIcon));
    connect(a, &QAction::triggered, this, &CMainFrame::OnBrowse);

    a = makeAction(Command::OpenFolder, "actionOpenFolder", QStringLiteral("Open &Folder..."),
                   QStringLiteral("Browse the PUD files of a folder and its subfolders"),
                   QStringLiteral("Open Folder"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    a->setIcon(s->standardIcon(QStyle::SP_DirIcon));
    connect(a, &QAction::triggered, this, &CMainFrame::OnOpenFolder);

    a = makeAction(Command::Reload, "actionReload", QStringLiteral("Re&load"),
                   QStringLiteral("Reload current PUD file"), QStringLiteral("Reload"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    a->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    connect(a, &QAction::triggered, &doc_, &CMapvistaDoc::Reload);

    a = makeAction(Command::Print, "actionPrint", QStringLiteral("&Print..."),
                   QStringLiteral("Print the active PUD file"), QStringLiteral("Print"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a->setIcon(mapvistaPrintIcon());
    connect(a, &QAction::triggered, this, &CMainFrame::OnPrint);

    a = makeAction(Command::PrintPreview, "actionPrintPreview", QStringLiteral("Print Pre&view"),
                   QStringLiteral("Display full pages"));
    connect(a, &QAction::triggered, this, &CMainFrame::OnPrintPreview);

    a = makeAction(Command::PrintSetup, "actionPrintSetup", QStringLiteral("P&rint Setup..."),
                   QStringLiteral("Change the printer and printing options"));
    connect(a, &QAction::triggered, this, &CMainFrame::OnPrintSetup);

    a = makeAction(Command::SaveGif, "actionSaveGif", QStringLiteral("Save &GIF File..."),
                   QStringLiteral("Save PUD as GIF file"), QStringLiteral("GIF File"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    a->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    connect(a, &QAction::triggered, this, &CMainFrame::OnSaveGif);

    a = makeAction(Command::SaveInfo, "actionSaveInfo", QStringLiteral("Save PUD &Info File..."),
                   QStringLiteral("Save PUD Information File"), QStringLiteral("PUD Info File"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    a->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(a, &QAction::triggered, this, &CMainFrame::OnSaveInfo);

    a = makeAction(Command::ExportCsv, "actionExportCsv",
                   QStringLiteral("Export Report as &CSV..."),
                   QStringLiteral("Save the report of every file browsed as CSV"),
                   QStringLiteral("Export CSV"));
    connect(a, &QAction::triggered, this, &CMainFrame::OnExportCsv);

    a = makeAction(Command::Exit, "actionExit", QStringLiteral("E&xit"),
                   QStringLiteral("Quit the application"));
    // Both Ctrl+X and Ctrl+Q close the window.
    a->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    connect(a, &QAction::triggered, this, &QWidget::close);

    a = makeAction(Command::First, "actionFirst", QStringLiteral("&First"),
                   QStringLiteral("First file in list"), QStringLiteral("First file"));
    // Alt+F also opens the File menu by mnemonic; eventFilter takes the key first, as it does for
    // Alt+N, Alt+P and Alt+L.
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    a->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    connect(a, &QAction::triggered, &doc_, &CMapvistaDoc::First);

    a = makeAction(Command::Last, "actionLast", QStringLiteral("&Last"),
                   QStringLiteral("Last file in list"), QStringLiteral("Last file"));
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    a->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    connect(a, &QAction::triggered, &doc_, &CMapvistaDoc::Last);

    a = makeAction(Command::Next, "actionNext", QStringLiteral("&Next"),
                   QStringLiteral("Next file in list"), QStringLiteral("Next file"));
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    a->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    connect(a, &QAction::triggered, &doc_, &CMapvistaDoc::Next);

    a = makeAction(Command::Previous, "actionPrevious", QStringLiteral("&Previous"),
                   QStringLiteral("Previous file in list"), QStringLiteral("Previous file"));
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    a->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    connect(a, &QAction::triggered, &doc_, &CMapvistaDoc::Previous);

    // The QActionGroup makes the two display modes exclusive, so checking one unchecks the other.
    auto* modes = new QActionGroup(this);
    a = makeAction(Command::AllUnits, "actionAllUnits", QStringLiteral("All Units"),
                   QStringLiteral("Display All Units"), QStringLiteral("All Units"));
    a->setCheckable(true);
    a->setIcon(mapvistaModeIcon(true));
    modes->addAction(a);
    connect(a, &QAction::triggered, this, [this] { doc_.setDisplayMode(DisplayMode::AllUnits); });

    a = makeAction(Command::StartPositions, "actionStartPositions",
                   QStringLiteral("Start Positions"), QStringLiteral("Display Start Positions"),
                   QStringLiteral("Start Positions"));
    a->setCheckable(true);
    // Start positions are checked at first; updateCommands then sets both from the document's
    // mode.
    a->setChecked(true);
    a->setIcon(mapvistaModeIcon(false));
    modes->addAction(a);
    connect(a, &QAction::triggered, this,
            [this] { doc_.setDisplayMode(DisplayMode::StartPositions); });

    a = makeAction(Command::Split, "actionSplit", QStringLiteral("S&plit"),
                   QStringLiteral("Split the active window into panes"));
    connect(a, &QAction::triggered, this, &CMainFrame::OnSplit);

    a = makeAction(Command::About, "actionAbout", QStringLiteral("&About Mapvista..."),
                   QStringLiteral("Display program information, version number and copyright"),
                   QStringLiteral("About"));
    a->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    connect(a, &QAction::triggered, this, [this] { dialogs_->about(this); });

    // F6 and Shift+F6: the next and the previous pane.
    auto* nextPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    auto* previousPane = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    // Both shortcuts toggle between the two panes: from the map pane focus goes to the text, and
    // from anywhere else it goes to the map.
    auto switchPane = [this] {
        if (mapView_->hasFocus())
            textView_->setFocus(Qt::OtherFocusReason);
        else
            mapView_->setFocus(Qt::OtherFocusReason);
    };
    connect(nextPane, &QShortcut::activated, this, switchPane);
    connect(previousPane, &QShortcut::activated, this, switchPane);
}

void CMainFrame::createMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->addAction(action(Command::Open));
    fileMenu_->addAction(action(Command::Browse));
    fileMenu_->addAction(action(Command::OpenFolder));
    fileMenu_->addAction(action(Command::Reload));
    fileMenu_->addSeparator();
    fileMenu_->addAction(action(Command::Print));
    fileMenu_->addAction(action(Command::PrintPreview));
    fileMenu_->addAction(action(Command::PrintSetup));
    fileMenu_->addSeparator();
    fileMenu_->addAction(action(Command::SaveGif));
    fileMenu_->addAction(action(Command::SaveInfo));
    fileMenu_->addAction(action(Command::ExportCsv));
    // recentSeparator_ opens the block of recent files, and the next separator closes it before
    // Exit.
    recentSeparator_ = fileMenu_->addSeparator();
    fileMenu_->addSeparator();
    fileMenu_->addAction(action(Command::Exit));
    // Needs fileMenu_ and recentSeparator_, so it runs only after both exist.
    updateRecentMenu();

    QMenu* navigate = menuBar()->addMenu(QStringLiteral("&Navigate"));
    navigate->addAction(action(Command::First));
    navigate->addAction(action(Command::Last));
    navigate->addSeparator();
    navigate->addAction(action(Command::Next));
    navigate->addAction(action(Command::Previous));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(action(Command::AllUnits));
    options->addAction(action(Command::StartPositions));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    viewMenu_ = view;
    // The toolbar and status bar toggles are added once those exist.
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(action(Command::About));
}

void CMainFrame::createToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("toolBar"));
    // Fixed small icons keep the toolbar compact whatever the style's default.
    bar->setIconSize(QSize(16, 15));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    const std::vector<std::vector<Command>> groups = {{Command::Open, Command::Reload},
                                                      {Command::Browse, Command::OpenFolder,
                                                       Command::First, Command::Previous,
                                                       Command::Next, Command::Last},
                                                      {Command::StartPositions, Command::AllUnits},
                                                      {Command::SaveGif, Command::SaveInfo},
                                                      {Command::Print, Command::About}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            bar->addSeparator();
        for (Command command : groups[i])
            bar->addAction(action(command));
    }

    QMenu* view = viewMenu_;
    // The toolbar's own toggle action stays checked in step with the toolbar's visibility,
    // including when it is closed from its context menu.
    QAction* toolbarToggle = bar->toggleViewAction();
    toolbarToggle->setText(QStringLiteral("&Toolbar"));
    toolbarToggle->setObjectName(QStringLiteral("actionToolbar"));
    toolbarToggle->setStatusTip(QStringLiteral("Show or hide the toolbar"));
    view->addAction(toolbarToggle);

    // Made through makeAction so it is stored as Command::StatusBar like the other commands.
    QAction* statusToggle =
        makeAction(Command::StatusBar, "actionStatusBar", QStringLiteral("&Status Bar"),
                   QStringLiteral("Show or hide the status bar"));
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    connect(statusToggle, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });
    view->addAction(statusToggle);
    view->addAction(action(Command::Split));
    // The dock's toggle also follows browseSetChanged, which shows or hides the dock.
    QAction* listToggle = browseDock_->toggleViewAction();
    listToggle->setText(QStringLiteral("Browse &List"));
    listToggle->setObjectName(QStringLiteral("actionBrowseList"));
    listToggle->setStatusTip(QStringLiteral("Show or hide the list of the files browsed"));
    view->addAction(listToggle);
}

void CMainFrame::createStatusBar() {
    browsePane_ = new QLabel(this);
    browsePane_->setObjectName(QStringLiteral("browsePane"));
    // Minimum widths fit the widest text each pane is expected to show, so the panes do not jump
    // as the text changes.
    browsePane_->setMinimumWidth(
        browsePane_->fontMetrics().horizontalAdvance(QStringLiteral("Browsing 0000 of 0000")) + 8);
    // Starts with the map view's current text; mapSizeChanged keeps it current afterwards.
    mapSizePane_ = new QLabel(mapView_->mapSizeText(), this);
    mapSizePane_->setObjectName(QStringLiteral("mapSizePane"));
    mapSizePane_->setMinimumWidth(
        mapSizePane_->fontMetrics().horizontalAdvance(QStringLiteral("Map Size: 0000x0000")) + 8);
    // The read-out of the cell under the pointer, before the panes of the browse position
    // and the map size.
    hoverPane_ = new QLabel(this);
    hoverPane_->setObjectName(QStringLiteral("hoverPane"));
    hoverPane_->setMinimumWidth(hoverPane_->fontMetrics().horizontalAdvance(QStringLiteral(
                                    "Cell 127,127  Tile 0x0000  Human Barracks (Yellow)")) +
                                8);
    // Permanent widgets sit at the right in order added: hover read-out, browse position, map
    // size.
    statusBar()->addPermanentWidget(hoverPane_);
    statusBar()->addPermanentWidget(browsePane_);
    statusBar()->addPermanentWidget(mapSizePane_);
    statusBar()->showMessage(QStringLiteral("Ready"));
    // When a command's prompt goes away the pane says "Ready" again.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        // A temporary prompt clears to an empty message, which would otherwise leave the bar
        // blank.
        if (text.isEmpty())
            statusBar()->showMessage(QStringLiteral("Ready"));
    });
}

void CMainFrame::updateCommands() {
    // These commands act on the loaded file, so they are enabled only while there is a summary.
    const bool loaded = doc_.hasSummary();
    for (Command command : {Command::Print, Command::PrintPreview, Command::SaveGif,
                            Command::SaveInfo, Command::Reload})
        action(command)->setEnabled(loaded);
    // Export needs a set to report on, even before any of its rows are read.
    action(Command::ExportCsv)->setEnabled(doc_.browseCount() > 0);
    action(Command::First)->setEnabled(doc_.canFirst());
    action(Command::Last)->setEnabled(doc_.canLast());
    action(Command::Next)->setEnabled(doc_.canNext());
    action(Command::Previous)->setEnabled(doc_.canPrevious());
    const bool allUnits = doc_.displayMode() == DisplayMode::AllUnits;
    action(Command::AllUnits)->setChecked(allUnits);
    action(Command::StartPositions)->setChecked(!allUnits);
    // Example: index 0 of a 12-file set shows "Browsing 1 of 12"; with no set the pane is emptied.
    browsePane_->setText(doc_.browseCount() > 0 ? QStringLiteral("Browsing %1 of %2")
                                                      .arg(doc_.browseIndex() + 1)
                                                      .arg(doc_.browseCount())
                                                : QString());
}

void CMainFrame::updateRecentMenu() {
    // Deleting each old action also removes it from the menu.
    qDeleteAll(recentActions_);
    recentActions_.clear();
    const QStringList& paths = recent_.paths();
    // before is the separator that follows recentSeparator_; inserting each entry before it keeps
    // the entries in list order between the two separators.
    QAction* before = fileMenu_->actions().at(fileMenu_->actions().indexOf(recentSeparator_) + 1);
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(pud::RecentFiles::shortName(path)), this);
        action->setStatusTip(QStringLiteral("Open this document"));
        // The path is captured by value, so the entry keeps its file after the list changes.
        connect(action, &QAction::triggered, this, [this, path] { openDocument(path); });
        fileMenu_->insertAction(before, action);
        recentActions_ << action;
    }
    // With no recent files the separator is hidden, leaving only the one before Exit.
    recentSeparator_->setVisible(!paths.isEmpty());
}

void CMainFrame::warnAbout(const QString& text, const QString& file) {
    // The file, in native separators, goes in the message's line field beneath the text.
    dialogs_->messages(this).show(text.toStdString(), {}, pud::MessageIcon::Exclamation,
                                  pud::MessageButtons::Ok,
                                  {.line = QDir::toNativeSeparators(file).toStdString()});
}

void CMainFrame::updateTitle() {
    const CPudInfo* info = doc_.summary();
    // Example: a summary for "forest.pud" gives "forest.pud - Mapvista".
    setWindowTitle(info ? QString::fromStdString(info->fileName) + QStringLiteral(" - ") + kTitle
                        : kTitle);
}

bool CMainFrame::openDocument(const QString& path) {
    // The document and the recent list both get the absolute path.
    const QString full = QFileInfo(path).absoluteFilePath();
    const bool loaded = doc_.OnOpenDocument(full);
    // A path that fails to open drops out of the recent list, as for a file that no longer opens.
    if (loaded)
        recent_.add(full);
    else
        recent_.remove(full);
    // Saved on every open, so the list lasts even if the program does not close normally.
    QSettings settings;
    recent_.save(settings);
    updateRecentMenu();
    return loaded;
}

void CMainFrame::openFiles(const QStringList& paths) {
    // One dropped file opens on its own; two or more become a browse set; an empty list does
    // nothing.
    if (paths.size() == 1) {
        openDocument(paths.constFirst());
    } else if (paths.size() > 1) {
        QStringList full;
        for (const QString& path : paths)
            full << QFileInfo(path).absoluteFilePath();
        doc_.browse(full);
    }
}

void CMainFrame::OnFileOpen() {
    const QString path = dialogs_->openFile(this);
    if (!path.isEmpty())
        openDocument(path);
}

void CMainFrame::OnBrowse() {
    // Cancel keeps the set being browsed: stepping through a collection goes on.
    if (const std::optional<QStringList> chosen = dialogs_->browseFiles(this))
        doc_.browse(*chosen);
}

void CMainFrame::OnOpenFolder() {
    const QString folder = dialogs_->openFolder(this);
    if (folder.isEmpty())
        return;
    QStringList paths;
    // Collects the folder's scenario files, subfolders included, in the order scenarioFilesBelow
    // returns them.
    for (const std::filesystem::path& path : scenarioFilesBelow(folder.toStdString()))
        paths << QString::fromStdString(path.string());
    // A folder without scenario files keeps the set being browsed, as Cancel does.
    if (paths.isEmpty()) {
        warnAbout(QStringLiteral("No PUD files in this folder"), folder);
        return;
    }
    doc_.browse(paths);
}

void CMainFrame::OnPrint() {
    // The print dialog's result decides whether to print; false as the second argument is the
    // non-preview path.
    if (doc_.hasSummary() && dialogs_->print(this, printer_))
        mapView_->OnPrint(&printer_, false);
}

void CMainFrame::OnPrintPreview() {
    if (doc_.hasSummary())
        dialogs_->printPreview(this, printer_,
                               [this](QPrinter* printer) { mapView_->OnPrint(printer, true); });
}

void CMainFrame::OnPrintSetup() {
    dialogs_->printSetup(this, printer_);
}

void CMainFrame::OnSaveGif() {
    const CPudInfo* info = doc_.summary();
    if (!info)
        return;
    const QString path = dialogs_->saveGifFile(
        this, baseName(info->fileName) + QStringLiteral(".gif"), exportResolution_);
    if (path.isEmpty())
        return;
    // The picture's side comes from the chosen resolution and the map pane's size; under 2 pixels
    // nothing is written.
    const int side = exportSide(exportResolution_, mapView_->width(), mapView_->height());
    if (side < 2) {
        warnAbout(QStringLiteral("Error Creating Picture"), path);
        return;
    }
    // FileResult tests false on failure and carries the message shown.
    if (pud::FileResult written =
            exportPicture(*info, path.toStdString(), doc_.displayMode(), side);
        !written)
        warnAbout(QString::fromStdString(written.error), path);
}

void CMainFrame::OnSaveInfo() {
    const CPudInfo* info = doc_.summary();
    if (!info)
        return;
    const QString path =
        dialogs_->saveInfoFile(this, QString::fromStdString(pfoFileName(info->fileName)));
    if (path.isEmpty())
        return;
    // Writes the document's current report lines, not ones rebuilt from the file.
    if (pud::FileResult written = writePfo(path.toStdString(), doc_.reportLines()); !written)
        warnAbout(QString::fromStdString(pfoFailureMessage(written)), path);
}

void CMainFrame::OnExportCsv() {
    if (doc_.browseCount() == 0)
        return;
    const QString path = dialogs_->saveCsvFile(this);
    if (path.isEmpty())
        return;
    CBrowseListModel& model = browseList_->model();
    {
        pud::WaitCursor wait;
        // Blocks until every row is read, so no entry below holds only a path and name.
        model.waitUntilRead();
    }
    std::vector<MapEntry> entries;
    // Rows are copied in the set's order, not the table's sorted and filtered order, so hidden
    // rows are exported too.
    for (int row = 0; row < model.rowCount(); ++row)
        entries.push_back(model.entry(row));
    if (pud::FileResult written = writeCsvReport(path.toStdString(), entries); !written)
        warnAbout(QStringLiteral("Could not write the report"), path);
}

void CMainFrame::OnSplit() {
    // Re-squares the map pane with the splitter's current size, undoing any manual drag of the
    // handle.
    static_cast<SquareSplitter*>(splitter_)->layoutSquare();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // acceptDroppedFiles decides whether the drag is accepted; its list is used only on drop.
    pud::acceptDroppedFiles(*event);
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // A drop with no files accepted leaves the document as it is.
    if (const QStringList paths = pud::acceptDroppedFiles(*event); !paths.isEmpty())
        openFiles(paths);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The list's stepping keys work from the map pane as well.
    if (event->type() == QEvent::KeyPress && watched == mapView_ && doc_.browseCount() > 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        // stepKey returns false for keys that do not step, letting them go on to the map pane.
        if (key->modifiers() == Qt::NoModifier && browseList_->stepKey(key))
            return true;
    }
    // Only shortcut overrides for widgets in this window are considered, so dialogs keep their own
    // Alt keys.
    if (event->type() != QEvent::ShortcutOverride || !widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only plain Alt counts: with Shift or Ctrl added, the key goes on as usual.
    if (key->modifiers() != Qt::AltModifier)
        return QMainWindow::eventFilter(watched, event);
    Command command;
    switch (key->key()) {
    case Qt::Key_F:
        command = Command::First;
        break;
    case Qt::Key_N:
        command = Command::Next;
        break;
    case Qt::Key_P:
        command = Command::Previous;
        break;
    case Qt::Key_L:
        command = Command::Last;
        break;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
    // Taking the override keeps the menu bar's mnemonic from firing.
    event->accept();
    // A disabled command still consumes the key, so Alt+F on the last file does not open the File
    // menu.
    if (action(command)->isEnabled())
        action(command)->trigger();
    return true;
}

} // namespace mapvista
