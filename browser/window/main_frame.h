#pragma once

#include "browser/core/picture_export.h"
#include "mapvista_doc.h"
#include "widgets/recent_files.h"
#include "window_dialogs.h"

#include <QMainWindow>
#include <QPrinter>

#include <array>
#include <memory>

class QDockWidget;
class QLabel;
class QSplitter;

namespace mapvista {

class CBrowseList;
class CPudMapView;
class CPudTextView;

// The main window: menus, toolbar and status bar over the map pane (square, at the full
// client height) and the information pane beside it; while a set is browsed, its side list
// docked on the left.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(std::unique_ptr<WindowDialogs> dialogs = nullptr,
                        QWidget* parent = nullptr);
    ~CMainFrame() override;

    CMapvistaDoc& document() { return doc_; }
    CPudMapView* mapView() const { return mapView_; }
    CPudTextView* textView() const { return textView_; }
    CBrowseList* browseList() const { return browseList_; }
    QLabel* browsePane() const { return browsePane_; }
    QLabel* mapSizePane() const { return mapSizePane_; }
    QLabel* hoverPane() const { return hoverPane_; }
    const pud::RecentFiles& recentFiles() const { return recent_; }
    ExportResolution exportResolution() const { return exportResolution_; }

    // The files of the command line or of a drop: one is opened, several are browsed.
    void openFiles(const QStringList& paths);
    // Open, the recent-file list: leaves browse mode and loads `path`.
    bool openDocument(const QString& path);

    void OnFileOpen();
    void OnBrowse();
    // Browses every scenario file in a folder and the folders below it.
    void OnOpenFolder();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnSaveGif();
    void OnSaveInfo();
    // Writes the report of every file in the browse set as CSV, after the list has read
    // them all.
    void OnExportCsv();
    // Lays the panes out again: the map pane square at the full height.
    void OnSplit();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's commands, in the order they are made.
    enum class Command {
        Open,
        Browse,
        OpenFolder,
        Reload,
        Print,
        PrintPreview,
        PrintSetup,
        SaveGif,
        SaveInfo,
        ExportCsv,
        Exit,
        First,
        Last,
        Next,
        Previous,
        AllUnits,
        StartPositions,
        Split,
        About,
        StatusBar,
        Count
    };

    QAction* makeAction(Command command, const char* name, const QString& text,
                        const QString& prompt, const QString& tip = {});
    QAction* action(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void updateCommands();
    void updateRecentMenu();
    void updateTitle();
    // A warning about `file`, which shows under the text.
    void warnAbout(const QString& text, const QString& file);

    std::unique_ptr<WindowDialogs> dialogs_;
    CMapvistaDoc doc_;
    pud::RecentFiles recent_{16};
    QPrinter printer_;
    ExportResolution exportResolution_ = ExportResolution::ScreenSize;

    QSplitter* splitter_ = nullptr;
    CPudMapView* mapView_ = nullptr;
    CPudTextView* textView_ = nullptr;
    CBrowseList* browseList_ = nullptr;
    QDockWidget* browseDock_ = nullptr;
    QLabel* browsePane_ = nullptr;
    QLabel* mapSizePane_ = nullptr;
    QLabel* hoverPane_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> recentActions_;
    std::array<QAction*, static_cast<std::size_t>(Command::Count)> actions_{};
};

} // namespace mapvista
