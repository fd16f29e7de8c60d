/*
 * Edits the generation choices on a working copy. MapProperties carries them between
 * GeneratorSettings and the dialog: `of` reads them out of settings, the constructor builds one
 * widget per field from them, and `properties()` reads the widgets back in the same order. The
 * caller takes the result after an accepted dialog and writes it back with `applyTo`. The
 * overridden accept checks the symmetry choices first and keeps the dialog open, with focus on the
 * field at fault, until they fit the player count.
 */
#include "generator/window/map_properties_dlg.h"

#include "widgets/radio_group.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forgemap {

// The braces fill MapProperties in the order its members are declared, so the eleven values here
// must stay in that order.
MapProperties MapProperties::of(const GeneratorSettings& settings) {
    return {settings.mapSizeIndex, settings.playerCountIndex, settings.terrainTypeIndex,
            settings.dirtBase,     settings.symmetric,        settings.description,
            settings.symmetryKind, settings.deepWater,        settings.darkGround,
            settings.landform,     settings.cleanLand};
}

// Only these eleven fields are written; every other setting keeps its value.
void MapProperties::applyTo(GeneratorSettings& settings) const {
    settings.mapSizeIndex = mapSizeIndex;
    settings.playerCountIndex = playerCountIndex;
    settings.terrainTypeIndex = terrainTypeIndex;
    settings.dirtBase = dirtBase;
    settings.symmetric = symmetric;
    settings.description = description;
    settings.symmetryKind = symmetryKind;
    settings.deepWater = deepWater;
    settings.darkGround = darkGround;
    settings.landform = landform;
    settings.cleanLand = cleanLand;
}

CMapPropertiesDlg::CMapPropertiesDlg(const MapProperties& properties, pud::MessageDialog& messages,
                                     QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName("mapPropertiesDialog");
    setWindowTitle("Map Generation Properties");

    // Each group starts with the button at the given index checked and hands its button group back
    // in the member; `properties()` reads that group's checked id as the index. The first caption
    // of a list is index 0, so size index 0 is 128 x 128.
    QGroupBox* size = pud::radioGroup("Map Size", {"128 x 128", "96 x 96", "64 x 64", "32 x 32"},
                                      "mapSize", properties.mapSizeIndex, size_, this);
    QGroupBox* era = pud::radioGroup("Save Map As", {"Forest", "Winter", "Wasteland", "Swampland"},
                                     "era", properties.terrainTypeIndex, era_, this);
    QGroupBox* players =
        pud::radioGroup("Players", {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight"},
                        "players", properties.playerCountIndex, players_, this);
    symmetric_ = new QCheckBox("Generate symmetrical map");
    symmetric_->setObjectName("symmetric");
    // `symmetric` and `dirtBase` are integers, so any nonzero value checks the box.
    symmetric_->setChecked(properties.symmetric != 0);
    symmetryKind_ = new QComboBox;
    symmetryKind_->setObjectName("symmetryKind");
    // Items go in by enum value, so a row number equals its SymmetryKind; `setCurrentIndex` here
    // and the cast in `properties()` both rely on that.
    for (int i = 0; i < kSymmetryKindCount; ++i)
        symmetryKind_->addItem(
            QString::fromUtf8(symmetryKindCaption(static_cast<SymmetryKind>(i)).data()));
    symmetryKind_->setCurrentIndex(static_cast<int>(properties.symmetryKind));
    symmetryKind_->setEnabled(symmetric_->isChecked());
    // The kind combo is usable only while the box is checked, both at the start and after each
    // toggle.
    connect(symmetric_, &QCheckBox::toggled, symmetryKind_, &QComboBox::setEnabled);
    auto* kindLabel = new QLabel("S&ymmetry:");
    // The buddy makes the label's Alt+Y shortcut move focus to the combo.
    kindLabel->setBuddy(symmetryKind_);
    dirtBase_ = new QCheckBox("Generate with a dirt base");
    dirtBase_->setObjectName("dirtBase");
    dirtBase_->setChecked(properties.dirtBase != 0);
    deepWater_ = new QCheckBox("Deep &water offshore");
    deepWater_->setObjectName("deepWater");
    deepWater_->setChecked(properties.deepWater);
    deepWater_->setToolTip("Open water three or more cells from the shore becomes deep water.");
    darkGround_ = new QCheckBox("Dar&k grass and dirt");
    darkGround_->setObjectName("darkGround");
    darkGround_->setChecked(properties.darkGround);
    darkGround_->setToolTip("Patches of dark grass and dark dirt scattered over the open ground.");
    landform_ = new QComboBox;
    landform_->setObjectName("landform");
    // Same rule as the symmetry combo: row number equals Landform value.
    for (int i = 0; i < kLandformCount; ++i)
        landform_->addItem(QString::fromUtf8(landformCaption(static_cast<Landform>(i)).data()));
    landform_->setCurrentIndex(static_cast<int>(properties.landform));
    landform_->setToolTip("Islands: one island per start on open sea, each with its gold and "
                          "oil. Rivers: land cut by rivers with fords.");
    auto* landformLabel = new QLabel("&Landform:");
    landformLabel->setBuddy(landform_);
    cleanLand_ = new QCheckBox("Clea&n land");
    cleanLand_->setObjectName("cleanLand");
    cleanLand_->setChecked(properties.cleanLand);
    cleanLand_->setToolTip("Lakes under 16 water cells filled; land narrower than three cells "
                           "between water and rock widened or taken away.");
    description_ = new QLineEdit(QString::fromStdString(properties.description));
    description_->setObjectName("description");
    // The limit counts QString characters; the UTF-8 string `toStdString` later makes can be
    // longer in bytes.
    description_->setMaxLength(32);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    // OK goes through the overridden accept, so the checks run before the dialog closes; Cancel
    // closes straight away.
    connect(buttons, &QDialogButtonBox::accepted, this, &CMapPropertiesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Size over era on the left, players and the two boxes in the middle, the buttons at
    // the right, the description across the bottom.
    auto* grid = new QGridLayout(this);
    grid->addWidget(size, 0, 0);
    // Era spans rows 1 and 2, beside players and the column of boxes.
    grid->addWidget(era, 1, 0, 2, 1);
    grid->addWidget(players, 0, 1);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(symmetric_);
    auto* kind = new QHBoxLayout;
    kind->addWidget(kindLabel);
    kind->addWidget(symmetryKind_, 1);
    boxes->addLayout(kind);
    boxes->addWidget(dirtBase_);
    boxes->addWidget(deepWater_);
    boxes->addWidget(darkGround_);
    auto* landform = new QHBoxLayout;
    landform->addWidget(landformLabel);
    landform->addWidget(landform_, 1);
    boxes->addLayout(landform);
    boxes->addWidget(cleanLand_);
    boxes->addStretch();
    grid->addLayout(boxes, 1, 1);
    grid->addWidget(buttons, 0, 2, Qt::AlignTop);
    // Label and description take rows 3 and 4 across all three columns.
    grid->addWidget(new QLabel("Map Description:"), 3, 0, 1, 3);
    grid->addWidget(description_, 4, 0, 1, 3);
}

MapProperties CMapPropertiesDlg::properties() const {
    // The check boxes become 0 or 1 for the integer fields and stay bools for the others.
    return {size_->checkedId(),
            players_->checkedId(),
            era_->checkedId(),
            dirtBase_->isChecked() ? 1 : 0,
            symmetric_->isChecked() ? 1 : 0,
            description_->text().toStdString(),
            static_cast<SymmetryKind>(symmetryKind_->currentIndex()),
            deepWater_->isChecked(),
            darkGround_->isChecked(),
            static_cast<Landform>(landform_->currentIndex()),
            cleanLand_->isChecked()};
}

void CMapPropertiesDlg::accept() {
    // A fresh settings object is enough for the tests: it only has to supply `playerCount()`
    // derived from the chosen index.
    GeneratorSettings chosen;
    properties().applyTo(chosen);
    // Tested with the Standard kind first: when even that does not fit, the player count cannot be
    // mirrored at all, so the message is about the count and focus goes to the check box. These
    // tests apply only while symmetry is chosen; with it unchecked any kind passes.
    if (chosen.symmetric && !symmetryKindFits(SymmetryKind::Standard, chosen.playerCount())) {
        messages_.show("You can have symmetrical maps only with 2, 4 or 8 players", "Error",
                       pud::MessageIcon::Information, pud::MessageButtons::Ok);
        symmetric_->setFocus();
        return;
    }
    // The count can be mirrored, but not by the chosen kind; the message names the player counts
    // that kind is made for and focus goes to the combo.
    if (chosen.symmetric && !symmetryKindFits(chosen.symmetryKind, chosen.playerCount())) {
        const SymmetryKind kind = chosen.symmetryKind;
        messages_.show("The symmetry \"" + std::string(symmetryKindCaption(kind)) +
                           "\" is made only with " + std::string(symmetryKindPlayers(kind)),
                       "Error", pud::MessageIcon::Information, pud::MessageButtons::Ok);
        symmetryKind_->setFocus();
        return;
    }
    // Reached only when both tests pass, or when no symmetry was asked for.
    QDialog::accept();
}

} // namespace forgemap
