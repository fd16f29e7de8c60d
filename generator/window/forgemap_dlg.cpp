/*
 * Builds and runs the main window: the map view and slider controls, the menus, two right-click
 * menus and the status bar, each forwarding user actions to the CForgemapDoc it is given. The
 * document drives the widgets back through its signals (title, status, sliders, check boxes,
 * progress, map), which the constructor connects once the widgets exist. Window-level choices such
 * as balanced starts, symmetry kind and landform, and the recent-maps list, live in a per-user INI
 * store read at construction and written when dialogs are accepted or a map file is used. Dialogs
 * open without blocking, delete themselves on close and apply their result only on OK.
 */
#include "generator/window/forgemap_dlg.h"

#include "generator/core/model/generator_map.h"
#include "generator/core/report/cell_readout.h"
#include "generator/window/about_dlg.h"
#include "generator/window/display_options_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/gold_oil_dlg.h"
#include "generator/window/help_window.h"
#include "generator/window/large_mini_map.h"
#include "generator/window/map_image.h"
#include "generator/window/map_properties_dlg.h"
#include "generator/window/map_summary_pane.h"
#include "generator/window/map_view.h"
#include "generator/window/player_properties_dlg.h"
#include "generator/window/recent_maps_strip.h"
#include "generator/window/seed_dlg.h"
#include "generator/window/seed_field.h"
#include "generator/window/slider_readout.h"
#include "generator/window/starting_conditions_dlg.h"
#include "generator/window/terrain_cosmetics_dlg.h"
#include "widgets/dropped_files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>
#include <utility>

namespace forgemap {

namespace {

// At most this many paths stay in the recent list; rememberMap drops the oldest, so the File menu
// shows entries &1 to &4 at most.
constexpr int kRecentMapCount = 4;
// Keys in the per-user store; apart from the recent list, each holds a window-level choice the
// constructor reads back, with a default when the key is absent.
constexpr const char* kRecentKey = "recentMaps";
constexpr const char* kBalancedKey = "balancedStarts";
constexpr const char* kSymmetryKindKey = "symmetryKind";
constexpr const char* kDeepWaterKey = "deepWater";
constexpr const char* kLandformKey = "landform";
constexpr const char* kDarkGroundKey = "darkGround";
constexpr const char* kCleanLandKey = "cleanLand";

// The widest number beside a terrain slider: the first group's Density at 128 x 128.
const QString kWidestTerrainValue = QStringLiteral("15000 (0–15000)");

// Indexed by brush number 0 to 7; the Draw Terrain and Generate Terrain menus both use this order,
// and the index is what chooseBrush and growTerrain receive.
const char* const kTerrainTexts[8] = {"Water On Dirt",   "Dirt On Water", "Dirt On Grass",
                                      "Dirt On Rock",    "Grass On Dirt", "Grass On Forest",
                                      "Forest On Grass", "Rock On Dirt"};
// Separators follow these brush numbers in the terrain menus.
bool separatorAfter(int brush) {
    // Splits the eight brushes into five runs, 0 | 1 2 3 | 4 5 | 6 | 7: water on dirt alone, the
    // three dirt brushes, the two grass brushes, forest, then rock.
    return brush == 0 || brush == 3 || brush == 5 || brush == 6;
}

// Pairs a Generate Blank item's text with the tile code that fillBase receives for it.
struct BaseItem {
    const char* text;
    std::uint16_t code;
};
const BaseItem kBaseItems[5] = {{"Water Base", Tile::Water},
                                {"Dirt Base", Tile::Dirt},
                                {"Grass Base", Tile::Grass},
                                {"Forest Base", Tile::Forest},
                                {"Rock Base", Tile::Rock}};

QSettings recentSettings() {
    // A fresh handle on each call; in INI format at user scope it lives under XDG_CONFIG_HOME on
    // Unix-like systems, and values written through a temporary handle are flushed when it is
    // destroyed.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Forgemap", "Forgemap");
}

QString lowerSuffix(const QString& path) {
    // Lower-cased so a file named MAP.PUD still counts as a map.
    return QFileInfo(path).suffix().toLower();
}

bool openable(const QString& path) {
    const QString suffix = lowerSuffix(path);
    // Only maps (.pud) and settings files (.fgs, .fgd) are taken from a drop; openDropped tells
    // them apart again by suffix.
    return suffix == "pud" || suffix == "fgs" || suffix == "fgd";
}

// The default empty key sequence leaves the action without a shortcut; the object name is what
// findChild looks the action up by.
QAction* menuAction(QMenu* menu, const QString& text, const char* name,
                    const QKeySequence& key = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
}

QPixmap programIcon() {
    // Painted in code at 32 x 32, so no image file is needed; the About dialog takes its icon from
    // the window icon set from this.
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(4, 56, 116));
    QPainter painter(&pixmap);
    painter.fillRect(4, 6, 18, 14, QColor(40, 84, 12));
    painter.fillRect(12, 14, 16, 12, QColor(0, 76, 0));
    painter.fillRect(8, 9, 4, 4, QColor(255, 255, 0));
    painter.fillRect(20, 18, 3, 3, QColor(164, 0, 0));
    return pixmap;
}

} // namespace

CForgemapDlg::CForgemapDlg(CForgemapDoc& doc, pud::MessageDialog& messages, QWidget* parent)
    : QMainWindow(parent), doc_(doc), messages_(messages) {
    setObjectName("forgemapMainWindow");
    setWindowTitle(doc_.title());
    setWindowIcon(programIcon());
    setAcceptDrops(true);
    // Built before the menus and status bar, which connect to mapView_ and statusLine_ created
    // here.
    setCentralWidget(buildControls());
    buildMenus();
    buildStatusBar();

    // From here on the document's changes reach the widgets; the calls below copy in the state it
    // already had before these connections were made.
    connect(&doc_, &CForgemapDoc::titleChanged, this, &QWidget::setWindowTitle);
    connect(&doc_, &CForgemapDoc::statusChanged, statusLine_, &QLineEdit::setText);
    connect(&doc_, &CForgemapDoc::slidersChanged, this, &CForgemapDlg::showSliders);
    connect(&doc_, &CForgemapDoc::checkBoxesChanged, this, &CForgemapDlg::showCheckBoxes);
    connect(&doc_, &CForgemapDoc::progressChanged, this, &CForgemapDlg::showProgress);
    connect(&doc_, &CForgemapDoc::displayOptionsChanged, this, &CForgemapDlg::applyLargeMiniMap);
    connect(&doc_, &CForgemapDoc::mapChanged, this, &CForgemapDlg::refreshLargeMiniMap);
    connect(&doc_, &CForgemapDoc::mapFileUsed, this, &CForgemapDlg::rememberMap);
    // Right presses inside the view report their cell directly; presses elsewhere on the window go
    // through mousePressEvent and recordRightClick.
    connect(mapView_, &CMapView::rightButtonPressed, this,
            [this](QPoint cell) { lastRightClickCell_ = cell; });
    statusLine_->setText(doc_.status());
    showSliders();
    showCheckBoxes();
    showRecentMaps();
    // Absent keys give: no balanced starts, standard symmetry, no deep water, no dark ground, the
    // standard landform and no land clean-up.
    const bool balanced = recentSettings().value(kBalancedKey, false).toBool();
    const std::string kindName =
        recentSettings().value(kSymmetryKindKey, "standard").toString().toStdString();
    // A stored name that symmetryKindNamed does not know falls back to Standard instead of
    // failing; the landform below is read the same way.
    const SymmetryKind kind = symmetryKindNamed(kindName).value_or(SymmetryKind::Standard);
    const bool deepWater = recentSettings().value(kDeepWaterKey, false).toBool();
    const bool darkGround = recentSettings().value(kDarkGroundKey, false).toBool();
    const Landform landform =
        landformNamed(recentSettings().value(kLandformKey, "standard").toString().toStdString())
            .value_or(Landform::Standard);
    const bool cleanLand = recentSettings().value(kCleanLandKey, false).toBool();
    // All six stored choices go into the settings in a single edit, after the widgets are
    // connected.
    doc_.editSettings(
        [balanced, kind, deepWater, darkGround, landform, cleanLand](GeneratorSettings& s) {
            s.balanced = balanced;
            s.symmetryKind = kind;
            s.deepWater = deepWater;
            s.darkGround = darkGround;
            s.landform = landform;
            s.cleanLand = cleanLand;
        });
}

CForgemapDlg::~CForgemapDlg() {
    delete largeMiniMap_;
    delete helpWindow_;
}

QWidget* CForgemapDlg::buildControls() {
    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 0, 8, 6);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 0, 0, 1, 2);

    // Each slider is stored at its Slider index in sliders_, which showSliders walks by index;
    // every value change, from mouse or keyboard, goes straight to setSliderPosition.
    auto makeSlider = [this](Slider which, const char* name, int width) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(name);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setMinimumWidth(width);
        sliders_[static_cast<int>(which)] = slider;
        connect(slider, &QSlider::valueChanged, this,
                [this, which](int value) { doc_.setSliderPosition(which, value); });
        return slider;
    };

    // Left: the picture, as large as the window allows. Right: the buttons, gold mines and
    // oil patches above the terrain groups.
    mapView_ = new CMapView(doc_);
    // Resizable and at least as large as the view's minimum hint, so the picture keeps its room
    // however the window shrinks; growToScreen finds it by this object name.
    auto* mapArea = new QScrollArea;
    mapArea->setObjectName("mapArea");
    mapArea->setFrameShape(QFrame::NoFrame);
    mapArea->setWidgetResizable(true);
    mapArea->setWidget(mapView_);
    mapArea->setMinimumSize(mapView_->minimumSizeHint());
    mapArea->setFocusPolicy(Qt::NoFocus); // the tab order stays the controls'
    grid->addWidget(mapArea, 1, 0);
    grid->setColumnStretch(0, 1);
    auto* controls = new QVBoxLayout;
    controls->setObjectName("controlsColumn");
    auto* left = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    generateButton_ = new QPushButton("&Generate");
    generateButton_->setObjectName("generateButton");
    // Generate is also reachable through F5; the button and the shortcut call the same document
    // slot.
    connect(generateButton_, &QPushButton::clicked, &doc_, &CForgemapDoc::generate);
    // Alt+E is the Edit menu's.
    auto* editButton = new QPushButton("E&dit");
    editButton->setObjectName("editButton");
    connect(editButton, &QPushButton::clicked, &doc_, &CForgemapDoc::handOffToEditor);
    buttons->addWidget(generateButton_, 2);
    buttons->addWidget(editButton, 1);
    left->addLayout(buttons);
    left->addWidget(new CSeedField(doc_));
    auto* resources = new QGroupBox;
    auto* resourceGrid = new QGridLayout(resources);
    resourceGrid->addWidget(new QLabel("Gold Mines"), 0, 0);
    resourceGrid->addWidget(makeSlider(Slider::GoldMineCount, "goldMines", 70), 0, 1);
    // The resource readouts get no widest text, unlike the terrain readouts below, which reserve
    // room for the longest terrain number.
    resourceGrid->addWidget(new SliderReadout(sliders_[int(Slider::GoldMineCount)]), 0, 2);
    resourceGrid->addWidget(new QLabel("Oil Patches"), 1, 0);
    resourceGrid->addWidget(makeSlider(Slider::OilPatchCount, "oilPatches", 70), 1, 1);
    resourceGrid->addWidget(new SliderReadout(sliders_[int(Slider::OilPatchCount)]), 1, 2);
    left->addWidget(resources);
    controls->addLayout(left);

    // Right: a group of two sliders for each terrain.
    auto* right = new QVBoxLayout;
    // Ties each terrain box to its two slider slots and the object names those sliders carry.
    struct Group {
        const char* title;
        Slider density;
        const char* densityName;
        Slider quantity;
        const char* quantityName;
    };
    const Group groups[4] = {
        {"Water", Slider::WaterOrDirtDensity, "waterOrDirtDensity", Slider::WaterOrDirtQuantity,
         "waterOrDirtQuantity"},
        {"Grass", Slider::GrassDensity, "grassDensity", Slider::GrassQuantity, "grassQuantity"},
        {"Forest", Slider::ForestDensity, "forestDensity", Slider::ForestQuantity,
         "forestQuantity"},
        {"Rock", Slider::RockDensity, "rockDensity", Slider::RockQuantity, "rockQuantity"},
    };
    for (const Group& g : groups) {
        auto* box = new QGroupBox(g.title);
        auto* boxGrid = new QGridLayout(box);
        boxGrid->addWidget(new QLabel("Density"), 0, 0);
        boxGrid->addWidget(makeSlider(g.density, g.densityName, 200), 0, 1);
        boxGrid->addWidget(new SliderReadout(sliders_[int(g.density)], kWidestTerrainValue), 0, 2);
        boxGrid->addWidget(new QLabel("Quantity"), 1, 0);
        boxGrid->addWidget(makeSlider(g.quantity, g.quantityName, 200), 1, 1);
        boxGrid->addWidget(new SliderReadout(sliders_[int(g.quantity)], kWidestTerrainValue), 1, 2);
        right->addWidget(box);
        // The first box built, the water one, becomes baseGroup_, whose title showSliders later
        // replaces with the document's base group title.
        if (!baseGroup_) {
            baseGroup_ = box;
            box->setObjectName("baseGroup");
        }
    }
    controls->addLayout(right);
    // Kept so closeEvent can close its fairness window together with the main one.
    summaryPane_ = new CMapSummaryPane(doc_);
    controls->addWidget(summaryPane_);
    // Last in the column, so the controls before it keep their tab order.
    controls->addWidget(new CRecentMapsStrip(doc_));
    controls->addStretch();
    grid->addLayout(controls, 1, 1);

    // Bottom: status line, check boxes, progress bar.
    auto* bottom = new QHBoxLayout;
    statusLine_ = new QLineEdit;
    statusLine_->setObjectName("statusLine");
    statusLine_->setReadOnly(true);
    statusLine_->setFocusPolicy(Qt::NoFocus);
    statusLine_->setContextMenuPolicy(Qt::NoContextMenu); // right clicks are the map's
    bottom->addWidget(statusLine_, 1);
    holdPattern_ = new QCheckBox("Hold Pattern");
    holdPattern_->setObjectName("holdPattern");
    // clicked, not toggled, so the setChecked calls in showCheckBoxes do not send the state
    // straight back to the document; the same holds for the box below.
    connect(holdPattern_, &QCheckBox::clicked, &doc_, &CForgemapDoc::setHoldPattern);
    bottom->addWidget(holdPattern_);
    terrainEditMode_ = new QCheckBox("Terrain Edit Mode");
    terrainEditMode_->setObjectName("terrainEditMode");
    connect(terrainEditMode_, &QCheckBox::clicked, &doc_, &CForgemapDoc::setTerrainEditMode);
    bottom->addWidget(terrainEditMode_);
    grid->addLayout(bottom, 2, 0, 1, 2);

    progress_ = new QProgressBar;
    progress_->setObjectName("progressBar");
    // Positions 1 to 10; reset leaves the value below the minimum, which Qt shows as an empty bar
    // and which showProgress treats as the end of a run.
    progress_->setRange(1, 10);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(10);
    progress_->reset();
    grid->addWidget(progress_, 3, 0, 1, 2);
    return central;
}

// Wires every menu item to a document slot or a dialog opener; mapView_ must already exist for the
// zoom items to connect.
void CForgemapDlg::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    fileMenu_ = file;
    // The desktop's usual keys, beside the mnemonics, for Open, Save, Save As and Exit.
    connect(menuAction(file, "&Open Map...", "actionOpenMap", QKeySequence::Open),
            &QAction::triggered, &doc_, &CForgemapDoc::openMap);
    connect(menuAction(file, "&Save Map", "actionSaveMap", QKeySequence::Save), &QAction::triggered,
            &doc_, &CForgemapDoc::saveMap);
    connect(menuAction(file, "Save Map &As...", "actionSaveMapAs",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, &doc_, &CForgemapDoc::saveMapAs);
    file->addSeparator();
    connect(menuAction(file, "&Load Settings...", "actionLoadSettings"), &QAction::triggered, &doc_,
            &CForgemapDoc::loadSettings);
    QMenu* presets = file->addMenu("&Presets");
    presets->setObjectName("presetsMenu");
    // Listed as the menu opens, so a preset put in a presets folder shows at once.
    connect(presets, &QMenu::aboutToShow, this, [this, presets] { listPresets(presets); });
    connect(menuAction(file, "Sa&ve Settings", "actionSaveSettings"), &QAction::triggered, &doc_,
            &CForgemapDoc::saveSettings);
    connect(menuAction(file, "Save S&ettings As...", "actionSaveSettingsAs"), &QAction::triggered,
            &doc_, &CForgemapDoc::saveSettingsAs);
    file->addSeparator();
    connect(menuAction(file, "Save Settings As &Default", "actionSaveSettingsAsDefault"),
            &QAction::triggered, &doc_, &CForgemapDoc::saveSettingsAsDefault);
    file->addSeparator();
    connect(menuAction(file, "E&xit", "actionExit", QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &QWidget::close);
    // Kept so showRecentMaps can hide it when the list is empty; the numbered recent maps are
    // appended after it, at the end of the File menu.
    recentSeparator_ = file->addSeparator();

    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* regenerate = menuAction(edit, "&Regenerate Last Map", "actionRegenerateLastMap");
    regenerate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(regenerate, &QAction::triggered, &doc_, &CForgemapDoc::regenerateLastMap);
    // F5 is Generate; the button keeps Alt+G.
    QAction* generate = new QAction(this);
    generate->setObjectName("actionGenerate");
    generate->setShortcut(QKeySequence(Qt::Key_F5));
    connect(generate, &QAction::triggered, &doc_, &CForgemapDoc::generate);
    // Added to the window rather than a menu, so F5 works though no menu item shows it.
    addAction(generate);
    edit->addSeparator();
    connect(menuAction(edit, "&Generate From Seed...", "actionGenerateFromSeed"),
            &QAction::triggered, this, &CForgemapDlg::showSeedDialog);
    edit->addSeparator();
    connect(menuAction(edit, "&Delete All Units", "actionDeleteAllUnits"), &QAction::triggered,
            &doc_, &CForgemapDoc::deleteAllUnits);
    connect(menuAction(edit, "&Undo Delete All Units", "actionUndoDeleteAllUnits"),
            &QAction::triggered, &doc_, &CForgemapDoc::undoDeleteAllUnits);
    edit->addSeparator();
    QAction* undo = menuAction(edit, "Undo", "actionUndo");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Disabled until the undo stack reports something to undo; the connections keep Undo and Redo
    // in step with the stack from then on.
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, &doc_, &CForgemapDoc::undo);
    connect(doc_.undoStack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QAction* redo = menuAction(edit, "Redo", "actionRedo");
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, &doc_, &CForgemapDoc::redo);
    connect(doc_.undoStack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);

    QMenu* view = menuBar()->addMenu("&View");
    struct ZoomItem {
        const char* text;
        const char* name;
        QList<QKeySequence> keys; // Ctrl+= as well as Ctrl++, where + needs Shift
        void (CMapView::*step)();
    };
    // Each item names the CMapView member it calls, so the loop below connects all three the same
    // way.
    const ZoomItem zoomItems[] = {
        {"Zoom &In",
         "actionZoomIn",
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &CMapView::zoomIn},
        {"Zoom &Out", "actionZoomOut", {QKeySequence(QKeySequence::ZoomOut)}, &CMapView::zoomOut},
        {"&Fit to Window",
         "actionFitToWindow",
         {QKeySequence(Qt::CTRL | Qt::Key_0)},
         &CMapView::fitToWindow},
    };
    for (const ZoomItem& item : zoomItems) {
        QAction* action = menuAction(view, item.text, item.name);
        action->setShortcuts(item.keys);
        connect(action, &QAction::triggered, mapView_, item.step);
    }

    QMenu* options = menuBar()->addMenu("&Options");
    connect(menuAction(options, "&Display Options...", "actionDisplayOptions"), &QAction::triggered,
            this, &CForgemapDlg::showDisplayOptionsDialog);
    options->addSeparator();
    connect(menuAction(options, "&Map Properties...", "actionMapProperties"), &QAction::triggered,
            this, &CForgemapDlg::showMapPropertiesDialog);
    connect(menuAction(options, "&Gold and Oil Properties...", "actionGoldAndOilProperties"),
            &QAction::triggered, this, &CForgemapDlg::showGoldOilDialog);
    connect(menuAction(options, "&Player Properties...", "actionPlayerProperties"),
            &QAction::triggered, this, &CForgemapDlg::showPlayerPropertiesDialog);
    connect(menuAction(options, "&Starting Conditions...", "actionStartingConditions"),
            &QAction::triggered, this, &CForgemapDlg::showStartingConditionsDialog);
    options->addSeparator();
    connect(menuAction(options, "&Terrain Cosmetics...", "actionTerrainCosmetics"),
            &QAction::triggered, this, &CForgemapDlg::showTerrainCosmeticsDialog);

    QMenu* help = menuBar()->addMenu("&Help");
    connect(menuAction(help, "&Contents", "actionHelpContents"), &QAction::triggered, this,
            &CForgemapDlg::showHelp);
    help->addSeparator();
    QAction* about = menuAction(help, "&About Forgemap...", "actionAbout");
    about->setMenuRole(QAction::AboutRole); // also in the application menu where there is one
    connect(about, &QAction::triggered, this, &CForgemapDlg::showAboutBox);

    // Right-click menus: one while Terrain Edit Mode is checked, one otherwise.
    editModeMenu_ = new QMenu(this);
    // Both right-click menus are built once and reused; showContextMenu picks this one while
    // Terrain Edit Mode is checked, the other otherwise.
    editModeMenu_->setObjectName("MouseMenu");
    QMenu* placement = editModeMenu_->addMenu("Unit Placement");
    using Place = std::function<HandPlacement(CForgemapDoc&, QPoint)>;
    // Each placement acts on the cell of the last right click, not where the menu item is clicked;
    // a refused placement only beeps.
    auto placeAction = [this, placement](const char* text, const char* name, Place place) {
        QAction* action = menuAction(placement, text, name);
        connect(action, &QAction::triggered, this, [this, place] {
            if (place(doc_, lastRightClickCell_) == HandPlacement::Refused)
                QApplication::beep();
        });
        return action;
    };
    placeAction("Goldmine", "actionGoldmine",
                [](CForgemapDoc& doc, QPoint cell) { return doc.placeGoldMine(cell); });
    placeAction("Oil Patch", "actionOilPatch",
                [](CForgemapDoc& doc, QPoint cell) { return doc.placeOilPatch(cell); });
    // Kept so showContextMenu can enable it only on maps whose symmetric setting is 1.
    startPositionAction_ =
        placeAction("Start Position", "actionStartPosition",
                    [](CForgemapDoc& doc, QPoint cell) { return doc.placeStart(cell); });
    QMenu* draw = editModeMenu_->addMenu("Draw Terrain");
    // Checkable and kept in drawTerrainActions_, so each showing of the menu checks the brush the
    // document is using.
    for (int brush = 0; brush < 8; ++brush) {
        QAction* action = draw->addAction(kTerrainTexts[brush]);
        action->setObjectName(QString("actionDraw%1").arg(brush));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, brush] { doc_.chooseBrush(brush); });
        drawTerrainActions_[brush] = action;
        if (separatorAfter(brush))
            draw->addSeparator();
    }
    // Both right-click menus get their own Generate Blank and Generate Terrain submenus; the flag
    // picks their object name prefix.
    buildTerrainMenus(editModeMenu_, true);
    editModeMenu_->addSeparator();
    connect(menuAction(editModeMenu_, "Map Options ", "actionMapOptions"), &QAction::triggered,
            this, &CForgemapDlg::showMapPropertiesDialog);

    mouseMenu_ = new QMenu(this);
    mouseMenu_->setObjectName("MouseMenu 2");
    connect(menuAction(mouseMenu_, "&Regenerate Last Map", "actionMenuRegenerate"),
            &QAction::triggered, &doc_, &CForgemapDoc::regenerateLastMap);
    mouseMenu_->addSeparator();
    buildTerrainMenus(mouseMenu_, false);
}

void CForgemapDlg::buildStatusBar() {
    // The stretching left label follows the cell under the pointer; the permanent right one
    // follows the view's zoom, reading for example Zoom 3x (fit) while the view fits the window.
    auto* hover = new QLabel;
    hover->setObjectName("hoverReadout");
    statusBar()->addWidget(hover, 1);
    auto* zoom = new QLabel;
    zoom->setObjectName("zoomReadout");
    statusBar()->addPermanentWidget(zoom);
    // The readout text comes from cellReadout on the document's current map at the hovered cell.
    connect(mapView_, &CMapView::hoveredCellChanged, hover, [this, hover](QPoint cell) {
        hover->setText(QString::fromStdString(cellReadout(doc_.map(), cell.x(), cell.y())));
    });
    connect(mapView_, &CMapView::zoomChanged, zoom, [this, zoom] {
        zoom->setText(mapView_->fitsWindow() ? tr("Zoom %1x (fit)").arg(mapView_->zoom())
                                             : tr("Zoom %1x").arg(mapView_->zoom()));
    });
}

void CForgemapDlg::rememberSymmetryKind() {
    // Stored by name, the form the constructor turns back into a kind with symmetryKindNamed.
    recentSettings().setValue(
        kSymmetryKindKey, QString::fromUtf8(symmetryKindName(doc_.settings().symmetryKind).data()));
}

void CForgemapDlg::rememberLandform() {
    recentSettings().setValue(kLandformKey,
                              QString::fromUtf8(landformName(doc_.settings().landform).data()));
}

void CForgemapDlg::listPresets(QMenu* menu) {
    // Rebuilt on every opening, so a preset file added or removed since shows at once; presetNames
    // decides the order.
    menu->clear();
    const QStringList names = doc_.presetNames();
    for (const QString& name : names) {
        // A single & would be taken as a mnemonic, so it is doubled and "my & mine" shows as
        // written; the object name keeps the name unchanged.
        QAction* action = menu->addAction(QString(name).replace('&', "&&"));
        action->setObjectName("actionPreset_" + name);
        connect(action, &QAction::triggered, this, [this, name] {
            // A preset may change the landform, so the choice is stored where the constructor will
            // read it on the next start.
            doc_.loadPreset(name);
            rememberLandform();
        });
    }
    // An empty list leaves one disabled line so the submenu never opens blank.
    if (names.isEmpty())
        menu->addAction("No presets found")->setEnabled(false);
}

void CForgemapDlg::buildTerrainMenus(QMenu* menu, bool editMode) {
    // The prefix keeps the two menus' object names apart, e.g. editBlankWaterBase beside
    // mouseBlankWaterBase, or mouseTerrainWaterOnDirt.
    const QString prefix = editMode ? "edit" : "mouse";
    QMenu* blank = menu->addMenu("Generate Blank");
    for (const BaseItem& item : kBaseItems) {
        QAction* action = blank->addAction(item.text);
        action->setObjectName(prefix + "Blank" + QString(item.text).remove(' '));
        const std::uint16_t code = item.code;
        connect(action, &QAction::triggered, this, [this, code] { doc_.fillBase(code); });
    }
    QMenu* terrain = menu->addMenu("Generate Terrain");
    for (int brush = 0; brush < 8; ++brush) {
        QAction* action = terrain->addAction(kTerrainTexts[brush]);
        action->setObjectName(prefix + "Terrain" + QString(kTerrainTexts[brush]).remove(' '));
        connect(action, &QAction::triggered, this, [this, brush] { doc_.growTerrain(brush); });
        if (separatorAfter(brush))
            terrain->addSeparator();
    }
}

// Called once the window exists; the document starts first, so the mini-map and the splash read
// its map after it has started.
void CForgemapDlg::start() {
    doc_.start();
    applyLargeMiniMap();
    if (doc_.settings().showSplash)
        showSplash();
}

// Picks the largest zoom, from CMapView::kMaxZoom down to 2, at which the map beside the controls
// fits in nine tenths of the screen; if none fits the window keeps its size, and without a screen
// nothing happens.
void CForgemapDlg::growToScreen() {
    if (!screen())
        return;
    // On a 1920 x 1080 free area this room is 1728 x 972.
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    // At its natural size the map has the width it asks for and the height of the taller of
    // itself and the controls beside it.
    const QSize area = findChild<QScrollArea*>("mapArea")->sizeHint();
    const int rowHeight =
        std::max(area.height(), findChild<QLayout*>("controlsColumn")->sizeHint().height());
    // The frame the window manager adds, roughly.
    const QSize frame(16, 40);
    for (int zoom = CMapView::kMaxZoom; zoom > 1; --zoom) {
        const int side = CMapView::sideAt(zoom);
        // The window grows only by what the map side exceeds the area's width and the row's
        // height; a side already smaller adds nothing in that direction.
        const QSize grown =
            sizeHint() + QSize(std::max(0, side - area.width()), std::max(0, side - rowHeight));
        if (grown.width() + frame.width() <= room.width() &&
            grown.height() + frame.height() <= room.height()) {
            resize(grown);
            return;
        }
    }
}

void CForgemapDlg::showSliders() {
    const SliderModel& model = doc_.sliders();
    for (int i = 0; i < kSliderCount; ++i) {
        const Slider which = static_cast<Slider>(i);
        // Blocked so setting range and value does not call setSliderPosition back into the
        // document.
        QSignalBlocker block(sliders_[i]);
        // The range is set before the value, so a value valid in the new range is not clipped to
        // the old one: going from 1–4 to 1–16 with value 12 would otherwise end at 4.
        sliders_[i]->setRange(model.range(which).min, model.range(which).max);
        sliders_[i]->setValue(sliderValue(doc_.settings(), which));
        sliders_[i]->setToolTip(
            sliderToolTip(which, QString::fromStdString(model.baseGroupTitle())));
    }
    // The same title goes into every tooltip above, so the tooltips name the terrain the group
    // grows.
    baseGroup_->setTitle(QString::fromStdString(model.baseGroupTitle()));
    // The sliders were set without their signals.
    for (SliderReadout* readout : findChildren<SliderReadout*>())
        readout->refresh();
}

void CForgemapDlg::showCheckBoxes() {
    // Both the checked and the enabled state come from the document, which decides when each box
    // may be used.
    holdPattern_->setChecked(doc_.state().holdPattern);
    holdPattern_->setEnabled(doc_.holdPatternEnabled());
    terrainEditMode_->setChecked(doc_.state().terrainEditMode);
    terrainEditMode_->setEnabled(doc_.terrainEditModeEnabled());
}

void CForgemapDlg::showProgress(int position) {
    // The passes run under the wait cursor, from the first position to the last.
    if (position == progress_->minimum())
        busy_.emplace();
    // Any position below the minimum, such as 0, ends a run: the bar empties and the busy state
    // ends. A run is thus 1 up to 10, then a value under 1.
    if (position < progress_->minimum()) {
        progress_->reset();
        busy_.reset();
    } else {
        progress_->setValue(position);
    }
    // Painted at once rather than on the next pass of the event loop.
    progress_->repaint();
}

// Records the cell before showing the menu, so an item chosen from it acts on the cell just
// clicked.
void CForgemapDlg::rightClick(QPointF windowPoint) {
    recordRightClick(windowPoint);
    showContextMenu(windowPoint.toPoint());
}

void CForgemapDlg::recordRightClick(QPointF windowPoint) {
    // Window coordinates are mapped into the view's own before cellAt turns them into a cell.
    lastRightClickCell_ = mapView_->cellAt(mapView_->mapFrom(this, windowPoint));
}

void CForgemapDlg::showContextMenu(QPoint windowPoint) {
    // Nothing shows when the document forbids right clicks or the point lies outside the window.
    if (!doc_.rightClickAllowed())
        return;
    if (!rect().contains(windowPoint))
        return;
    QMenu* menu = mouseMenu_;
    if (doc_.state().terrainEditMode) {
        menu = editModeMenu_;
        // In edit mode the brush in use is checked and the others cleared at every showing, and
        // Start Position is enabled only when symmetric is 1.
        for (int brush = 0; brush < 8; ++brush)
            drawTerrainActions_[brush]->setChecked(brush == doc_.brushNumber());
        startPositionAction_->setEnabled(doc_.settings().symmetric == 1);
    }
    // popup does not block; the chosen item runs later through its own connection.
    menu->popup(mapToGlobal(windowPoint));
}

void CForgemapDlg::mousePressEvent(QMouseEvent* event) {
    // Presses over the map view are told by the view itself.
    if (event->button() == Qt::RightButton)
        recordRightClick(event->position());
    // Passed on so the base class still handles the press.
    QMainWindow::mousePressEvent(event);
}

void CForgemapDlg::contextMenuEvent(QContextMenuEvent* event) {
    // Context requests from mouse or keyboard end here; the cell used is the one last recorded by
    // a press.
    showContextMenu(event->pos());
}

void CForgemapDlg::closeEvent(QCloseEvent* event) {
    // When confirmExit returns false the event is ignored and the window stays open.
    if (!doc_.confirmExit()) {
        event->ignore();
        return;
    }
    // The tool windows end with the main window, or the program would live on.
    if (largeMiniMap_)
        largeMiniMap_->close();
    if (helpWindow_)
        helpWindow_->close();
    if (summaryPane_->fairnessWindow())
        summaryPane_->fairnessWindow()->close();
    event->accept();
}

void CForgemapDlg::showDisplayOptionsDialog() {
    // The dialog starts from the document's options and hands all five back on OK; Cancel leaves
    // them untouched.
    auto* dialog = new CDisplayOptionsDlg(doc_.displayOptions(), messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { doc_.setDisplayOptions(dialog->options()); });
    dialog->open();
}

void CForgemapDlg::showMapPropertiesDialog() {
    auto* dialog = new CMapPropertiesDlg(MapProperties::of(doc_.settings()), messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Besides applying the properties, the window-level choices are stored, so the constructor
        // reads them back on the next start.
        doc_.editSettings([&](GeneratorSettings& s) { dialog->properties().applyTo(s); });
        rememberSymmetryKind();
        recentSettings().setValue(kDeepWaterKey, doc_.settings().deepWater);
        recentSettings().setValue(kDarkGroundKey, doc_.settings().darkGround);
        rememberLandform();
        recentSettings().setValue(kCleanLandKey, doc_.settings().cleanLand);
    });
    // The base label, slider ranges and edit mode follow the map after OK and Cancel alike.
    connect(dialog, &QDialog::finished, &doc_, &CForgemapDoc::mapSizeChosen);
    dialog->open();
}

void CForgemapDlg::showGoldOilDialog() {
    auto* dialog =
        new CGoldOilDlg(doc_.settings().goldAmountStep, doc_.settings().oilAmountStep, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        doc_.editSettings([&](GeneratorSettings& s) {
            s.goldAmountStep = dialog->goldStep();
            s.oilAmountStep = dialog->oilStep();
        });
    });
    dialog->open();
}

void CForgemapDlg::showPlayerPropertiesDialog() {
    // Runs before the dialog reads the settings, so the dialog starts from what this call leaves.
    doc_.editSettings([](GeneratorSettings& s) { s.keepStartOrderWithSymmetry(); });
    const GeneratorSettings& settings = doc_.settings();
    auto* dialog = new CPlayerPropertiesDlg(PlayerProperties::of(settings), settings.symmetric != 0,
                                            messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        doc_.editSettings([&](GeneratorSettings& s) { dialog->properties().applyTo(s); });
        rememberSymmetryKind();
    });
    dialog->open();
}

void CForgemapDlg::showStartingConditionsDialog() {
    StartingResources resources;
    const GeneratorMap& map = doc_.map();
    // Only the first kMaxPlayers entries of each of the map's start lists are copied into the
    // dialog.
    std::copy_n(map.startGold.begin(), kMaxPlayers, resources.gold.begin());
    std::copy_n(map.startLumber.begin(), kMaxPlayers, resources.lumber.begin());
    std::copy_n(map.startOil.begin(), kMaxPlayers, resources.oil.begin());
    resources.balanced = doc_.settings().balanced;
    auto* dialog = new CStartingConditionsDlg(resources, messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const StartingResources chosen = dialog->resources();
        // The three lists go to the document; balanced goes only into the settings and the store.
        doc_.setStartingResources(chosen.gold, chosen.lumber, chosen.oil);
        // The window's own choice, kept with its settings rather than in settings files.
        doc_.editSettings([&chosen](GeneratorSettings& s) { s.balanced = chosen.balanced; });
        recentSettings().setValue(kBalancedKey, chosen.balanced);
    });
    dialog->open();
}

void CForgemapDlg::showTerrainCosmeticsDialog() {
    // Nothing opens while the document does not allow cosmetics.
    if (!doc_.terrainCosmeticsAllowed())
        return;
    auto* dialog = new CTerrainCosmeticsDlg(CosmeticsProperties::of(doc_.settings()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        doc_.editSettings([&](GeneratorSettings& s) { dialog->properties().applyTo(s); });
        // The properties are applied first, so the chosen action runs with them; at most one
        // action runs per OK.
        switch (dialog->action()) {
        case CosmeticsAction::GenerateCritters:
            doc_.generateCritters();
            break;
        case CosmeticsAction::ApplyFillerTiles:
            doc_.applyFillerTiles();
            break;
        case CosmeticsAction::ApplySpotters:
            doc_.applySpotterCritters();
            break;
        case CosmeticsAction::None:
            break;
        }
    });
    dialog->open();
}

void CForgemapDlg::showSeedDialog() {
    // Called before the dialog opens, while the dialog's starting seed is the document's current
    // one.
    doc_.saveCurrentSettingsForSeed();
    auto* dialog =
        new CSeedDlg(doc_.state().currentSeed, doc_.startDir(), seedListPosition_, messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The list position is kept across openings, so the next seed dialog starts where this one
        // was left.
        seedListPosition_ = dialog->position();
        doc_.generateFromSeed(dialog->seed(), dialog->settingsFile());
    });
    dialog->open();
}

CLargeMiniMap* CForgemapDlg::largeMiniMap() const {
    return largeMiniMap_;
}

void CForgemapDlg::applyLargeMiniMap() {
    // Created only when the option is on and none exists; it is filled before it shows and placed
    // 8 pixels right of the window frame's top-right corner.
    if (doc_.settings().largeMiniMap && !largeMiniMap_) {
        largeMiniMap_ = new CLargeMiniMap(this);
        refreshLargeMiniMap();
        largeMiniMap_->move(frameGeometry().topRight() + QPoint(8, 0));
        largeMiniMap_->show();
    } else if (!doc_.settings().largeMiniMap && largeMiniMap_) {
        delete largeMiniMap_;
    }
}

void CForgemapDlg::refreshLargeMiniMap() {
    // With hideMap set the mini-map shows nothing; without a mini-map nothing happens.
    if (largeMiniMap_ && doc_.settings().hideMap)
        largeMiniMap_->showNothing();
    else if (largeMiniMap_)
        largeMiniMap_->showMap(doc_.map(), doc_.settings().showCritters != 0,
                               doc_.settings().terrainTypeIndex);
}

void CForgemapDlg::showAboutBox() {
    auto* dialog = new CAboutDlg(messages_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CForgemapDlg::showHelp() {
    // Made on first use; later calls only show and raise the same window.
    if (!helpWindow_)
        helpWindow_ = new CHelpWindow;
    helpWindow_->show();
    helpWindow_->raise();
}

void CForgemapDlg::showSplash() {
    QPixmap pixmap(300, 190);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    // The map is drawn into a 128 x 128 square at x 10; y 31 centres it in the 190-pixel height,
    // as (190 − 128) / 2 = 31. The title fills the 160 pixels to its right.
    painter.drawImage(QRect(10, 31, 128, 128),
                      mapImage(doc_.map(), doc_.settings().terrainTypeIndex));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(140, 0, 160, 190), Qt::AlignCenter, "Forgemap");
    painter.end();
    auto* splash = new QSplashScreen(pixmap, Qt::WindowStaysOnTopHint);
    // Owned by the window as well: a click only hides the splash, and a window closed
    // before the timer fires must not leave it behind.
    splash->setParent(this, splash->windowFlags());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // The splash is the timer's context, so a splash already gone cancels the timer; close then
    // deletes it through WA_DeleteOnClose.
    QTimer::singleShot(2000, splash, &QWidget::close);
}

void CForgemapDlg::rememberMap(const QString& path) {
    // Most recent first without duplicates: with a, b, c, d stored, using c gives c, a, b, d; a
    // new e gives e, a, b, c after the trim.
    QSettings settings = recentSettings();
    QStringList maps = settings.value(kRecentKey).toStringList();
    maps.removeAll(path);
    maps.prepend(path);
    while (maps.size() > kRecentMapCount)
        maps.removeLast();
    settings.setValue(kRecentKey, maps);
    showRecentMaps();
}

void CForgemapDlg::showRecentMaps() {
    // Deleting the old actions removes them from the File menu before the list is appended again.
    qDeleteAll(recentActions_);
    recentActions_.clear();
    const QStringList maps = recentSettings().value(kRecentKey).toStringList();
    recentSeparator_->setVisible(!maps.isEmpty());
    for (int i = 0; i < maps.size(); ++i) {
        const QString path = maps[i];
        // Each entry reads &1, &2 and so on with the file name, shows its full path as tooltip,
        // and opens that path through the document when triggered.
        QAction* action =
            fileMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QString("actionRecentMap%1").arg(i + 1));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this,
                [this, path] { doc_.openMapFile(path.toStdString()); });
        recentActions_ << action;
    }
}

void CForgemapDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying a file that openable accepts are taken.
    pud::acceptDroppedFiles(*event, openable);
}

// The first map or settings file dropped opens.
void CForgemapDlg::dropEvent(QDropEvent* event) {
    // Several files may arrive; only the first accepted path opens, and an empty result does
    // nothing.
    if (const QStringList paths = pud::acceptDroppedFiles(*event, openable); !paths.isEmpty())
        openDropped(paths.constFirst());
}

void CForgemapDlg::openDropped(const QString& path) {
    // Anything not ending in .pud, which after the drop filter means .fgs or .fgd, is read as a
    // settings file.
    if (lowerSuffix(path) == "pud")
        doc_.openMapFile(path.toStdString());
    else
        doc_.loadSettingsFile(path.toStdString());
}

} // namespace forgemap
