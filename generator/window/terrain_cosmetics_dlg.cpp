/*
 * Builds the Terrain Cosmetics dialog from a CosmeticsProperties copy of the generator settings
 * and turns its widgets back into one. Two radio groups hold the filler and critter levels, and
 * two check boxes hold the spotter flags. properties() reads the widgets into a struct that
 * applyTo writes back into the settings. OK, Cancel or one of three action buttons closes the
 * dialog. An action button first records which map action it stands for, so the caller reads
 * action() after the dialog closes; OK and Cancel leave it None.
 */
#include "generator/window/terrain_cosmetics_dlg.h"

#include "widgets/radio_group.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>

namespace forgemap {

namespace {

// The five level names both radio groups offer.
const QStringList kLevels = {"None", "Low", "Medium", "High", "Ultra"};

// A group box of the five levels with an action button under them.
QGroupBox* levelGroup(const QString& title, const char* name, int checked, QButtonGroup*& group,
                      QPushButton* action, QWidget* owner) {
    // group is a reference to a pointer that radioGroup sets, which is how filler_ and critters_
    // get their values before properties() reads them.
    QGroupBox* box = pud::radioGroup(title, kLevels, name, checked, group, owner);
    box->layout()->addWidget(action);
    return box;
}

QPushButton* actionButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Without autoDefault, pressing Enter does not run a map action just because its button has
    // focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Reads the same four fields that applyTo writes back, so the two stay a matched pair.
CosmeticsProperties CosmeticsProperties::of(const GeneratorSettings& settings) {
    return {settings.fillerTilesLevel, settings.crittersLevel, settings.spotterCritters,
            settings.keepNormalCritters};
}

void CosmeticsProperties::applyTo(GeneratorSettings& settings) const {
    settings.fillerTilesLevel = fillerTilesLevel;
    settings.crittersLevel = crittersLevel;
    settings.spotterCritters = spotterCritters;
    settings.keepNormalCritters = keepNormalCritters;
}

// keepNormalCritters_ starts from the stored value, so properties() can return it while spotters
// are off.
CTerrainCosmeticsDlg::CTerrainCosmeticsDlg(const CosmeticsProperties& properties, QWidget* parent)
    : QDialog(parent), keepNormalCritters_(properties.keepNormalCritters) {
    setObjectName("terrainCosmeticsDialog");
    setWindowTitle("Terrain Cosmetics");

    QPushButton* applyFiller = actionButton("Apply to map", "applyFillerTiles");
    QPushButton* generateCritters = actionButton("Generate", "generateCritters");
    applySpotters_ = actionButton("Apply to map", "applySpotters");
    QGroupBox* filler = levelGroup("Filler Tiles", "fillerTiles", properties.fillerTilesLevel,
                                   filler_, applyFiller, this);
    QGroupBox* critters = levelGroup("Critters", "critters", properties.crittersLevel, critters_,
                                     generateCritters, this);

    auto* spotterGroup = new QGroupBox("Spotter Critters");
    auto* spotterGrid = new QGridLayout(spotterGroup);
    spotter_ = new QCheckBox("Enable Spotter Critters");
    spotter_->setObjectName("spotterCritters");
    // The settings hold flags as integers: any nonzero value shows as checked, and properties()
    // writes back 1 or 0.
    spotter_->setChecked(properties.spotterCritters != 0);
    keepNormal_ = new QCheckBox("Keep Normal Critters");
    keepNormal_->setObjectName("keepNormalCritters");
    keepNormal_->setChecked(properties.keepNormalCritters != 0);
    spotterGrid->addWidget(spotter_, 0, 0);
    spotterGrid->addWidget(keepNormal_, 1, 0);
    spotterGrid->addWidget(applySpotters_, 1, 1);
    // Called once by hand so the dependent controls start enabled or disabled to match the stored
    // flag; clicked is not emitted by setChecked, so the connection below only covers later
    // clicks.
    spotterClicked();

    connect(spotter_, &QCheckBox::clicked, this, &CTerrainCosmeticsDlg::spotterClicked);
    // Each click is mirrored here because properties() falls back on this value while the spotter
    // box is unchecked.
    connect(keepNormal_, &QCheckBox::clicked, this,
            [this](bool checked) { keepNormalCritters_ = checked ? 1 : 0; });
    // Each action button closes the dialog as accepted, with its own action recorded first.
    connect(applyFiller, &QPushButton::clicked, this,
            [this] { finishWith(CosmeticsAction::ApplyFillerTiles); });
    connect(generateCritters, &QPushButton::clicked, this,
            [this] { finishWith(CosmeticsAction::GenerateCritters); });
    connect(applySpotters_, &QPushButton::clicked, this,
            [this] { finishWith(CosmeticsAction::ApplySpotters); });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(filler, 0, 0);
    grid->addWidget(critters, 0, 1);
    grid->addWidget(spotterGroup, 1, 0, 1, 2);
    grid->addWidget(buttons, 0, 2, Qt::AlignTop);
}

// The keep-normal box and the spotter apply button are usable only while spotters are enabled.
void CTerrainCosmeticsDlg::spotterClicked() {
    keepNormal_->setEnabled(spotter_->isChecked());
    applySpotters_->setEnabled(spotter_->isChecked());
}

void CTerrainCosmeticsDlg::finishWith(CosmeticsAction action) {
    // action_ must be set before accept() closes the dialog, because the caller reads action()
    // afterwards.
    action_ = action;
    accept();
}

CosmeticsProperties CTerrainCosmeticsDlg::properties() const {
    CosmeticsProperties chosen;
    chosen.fillerTilesLevel = filler_->checkedId();
    chosen.crittersLevel = critters_->checkedId();
    chosen.spotterCritters = spotter_->isChecked() ? 1 : 0;
    // The box counts only while spotters are enabled; otherwise the last click stands.
    chosen.keepNormalCritters =
        spotter_->isChecked() ? (keepNormal_->isChecked() ? 1 : 0) : keepNormalCritters_;
    return chosen;
}

} // namespace forgemap
