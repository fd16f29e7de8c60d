#pragma once

#include "transformer/core/batch_process.h"
#include "widgets/recent_files.h"

#include <QMainWindow>
#include <QPrinter>

#include <array>

class QAction;
class QMenu;
class QMdiArea;
class QMdiSubWindow;

namespace rotamap {

class CChildFrame;
class ProgressWindow;
class Sounds;
class Prompts;
class RotamapDocument;

// The main window: the child windows of every open document and the menus, which follow
// the kind of the active child window.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(Prompts& prompts, Sounds& sounds, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens the file into a new map window; false (and a message) when it cannot be read.
    bool openFile(const QString& path);
    CChildFrame* activeFrame() const;
    QMdiArea* mdiArea() const { return mdi_; }
    // The menu entry with that text (mnemonic and shortcut included), for the tests.
    QAction* action(const QString& text) const;
    const pud::RecentFiles& recentFiles() const { return recent_; }
    // The progress window while a batch runs, else none.
    ProgressWindow* progressWindow() const { return progressWindow_; }

signals:
    // A batch is about to process its file number done (or has finished all of them).
    void batchFileStarted(int done);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The window's commands, each an entry of the menus.
    enum class Command {
        New,
        Open,
        Close,
        Save,
        SaveAs,
        ExportBitmap,
        BatchProcess,
        Preferences,
        Print,
        PrintPreview,
        PrintSetup,
        RecentFile,
        Exit,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Compare,
        NextDifference,
        PreviousDifference,
        Rotate90,
        Rotate180,
        Rotate270,
        FlipX,
        FlipY,
        PudInfo,
        Toolbar,
        StatusBar,
        ViewMap,
        HexDump,
        NewWindow,
        Cascade,
        Tile,
        ArrangeIcons,
        About,
        TipOfTheDay,
        Count
    };

    // The entry of `command`, "text\tkey" giving its shortcut. Without a handler the entry
    // has nothing to act on and stays disabled.
    QAction* addAction(Command command, const QString& text,
                       void (CMainFrame::*handler)() = nullptr);
    QAction* action(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
    void createActions();
    void rebuildMenus();
    // The recent files in place of the "Recent File" entry, which stays while there are none.
    void addRecentFiles(QMenu* menu);
    // An entry for each open window, the active one checked.
    void addWindowList(QMenu* menu);
    void rememberFile(const QString& path, bool opened);
    void updateActions();
    CChildFrame* addFrame(RotamapDocument& document, int kind);
    void showKind(int kind);

    void fileNew();
    void fileOpen();
    void fileClose();
    void fileSave();
    void fileSaveAs();
    void exportBitmap();
    void editUndo();
    void editRedo();
    void compare();
    // F8 and Shift+F8 in a hex dump after Compare.
    void stepDifference(bool forward);
    void transform(Transform transform);
    void viewMap();
    void viewHexDump();
    void newWindow();
    void batchProcess();
    bool hasHexDump(const RotamapDocument& document) const;
    void print();
    void printPreview();
    void printSetup();
    // The active view as it stands, scaled to the page.
    void printView(QPrinter* printer);
    void tell(const QString& text);
    // Where Export as Bitmap wrote, in the status bar until the next message.
    void showWritten(const QString& path);
    void preferences();
    void tipOfTheDay();
    void exitProgram();
    void about();

    Prompts& prompts_;
    Sounds& sounds_;
    QMdiArea* mdi_;
    std::array<QAction*, static_cast<std::size_t>(Command::Count)> actions_{};
    ProgressWindow* progressWindow_ = nullptr;
    pud::RecentFiles recent_{4};
    QPrinter printer_;
    // One for the whole run: Random goes on with its sequence from batch to batch.
    BatchRandom random_;
};

} // namespace rotamap
