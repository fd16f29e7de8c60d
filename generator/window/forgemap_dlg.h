#pragma once

#include "generator/core/model/slider_model.h"
#include "widgets/wait_cursor.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;

namespace pud {
class MessageDialog;
}

namespace forgemap {

class CForgemapDoc;
class CHelpWindow;
class CLargeMiniMap;
class CMapSummaryPane;
class CMapView;

// The main window: the map picture, the ten sliders, the Generate and Edit buttons, the two
// check boxes, the status line and the progress bar, the menu bar and the two right-click
// menus. Every control asks the document to act and shows what it reports.
class CForgemapDlg : public QMainWindow {
    Q_OBJECT

public:
    CForgemapDlg(CForgemapDoc& doc, pud::MessageDialog& messages, QWidget* parent = nullptr);
    ~CForgemapDlg() override;

    // The start of the program: the document's start, then the large mini-map and the
    // splash screen as the settings ask.
    void start();
    // Before the window is first shown: larger, so that the map takes the largest zoom
    // for which the whole window fits in nine tenths of the screen.
    void growToScreen();

    CMapView* mapView() const { return mapView_; }
    CMapSummaryPane* summaryPane() const { return summaryPane_; }
    CLargeMiniMap* largeMiniMap() const;
    QMenu* editModeMenu() const { return editModeMenu_; }
    QMenu* mouseMenu() const { return mouseMenu_; }
    // The cell of the last right click, for the placement commands.
    QPoint lastRightClickCell() const { return lastRightClickCell_; }
    // Right click at a point of the window, as the mouse does it: the press records the
    // cell under it, the menu follows.
    void rightClick(QPointF windowPoint);

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildControls();
    void buildMenus();
    void buildTerrainMenus(QMenu* menu, bool editMode);
    // The read-out of the cell under the pointer, and the zoom.
    void buildStatusBar();
    // Keep the symmetry kind and the landform of the settings for the next start, as the
    // dialogs' other choices.
    void rememberSymmetryKind();
    void rememberLandform();
    void listPresets(QMenu* menu);
    void showSliders();
    void showCheckBoxes();
    void showProgress(int position);
    void applyLargeMiniMap();
    void refreshLargeMiniMap();
    void showDisplayOptionsDialog();
    void showMapPropertiesDialog();
    void showGoldOilDialog();
    void showPlayerPropertiesDialog();
    void showStartingConditionsDialog();
    void showTerrainCosmeticsDialog();
    void showSeedDialog();
    void showAboutBox();
    void showHelp();
    void recordRightClick(QPointF windowPoint);
    void showContextMenu(QPoint windowPoint);
    void showSplash();
    void rememberMap(const QString& path);
    void showRecentMaps();
    void openDropped(const QString& path);

    CForgemapDoc& doc_;
    pud::MessageDialog& messages_;
    CMapView* mapView_ = nullptr;
    CMapSummaryPane* summaryPane_ = nullptr;
    std::array<QSlider*, kSliderCount> sliders_{};
    QGroupBox* baseGroup_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QCheckBox* holdPattern_ = nullptr;
    QCheckBox* terrainEditMode_ = nullptr;
    QLineEdit* statusLine_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::optional<pud::WaitCursor> busy_;
    QMenu* editModeMenu_ = nullptr; // used while Terrain Edit Mode is checked
    QMenu* mouseMenu_ = nullptr;    // used otherwise
    std::array<QAction*, 8> drawTerrainActions_{};
    QAction* startPositionAction_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> recentActions_;
    QPointer<CLargeMiniMap> largeMiniMap_;
    QPointer<CHelpWindow> helpWindow_;
    int seedListPosition_ = 0; // of the last confirmed seed settings file
    QPoint lastRightClickCell_;
};

} // namespace forgemap
