/*
 * Builds the Player Properties dialog and converts between it and the generator settings.
 * PlayerProperties::of copies the five player fields out of GeneratorSettings. The dialog shows
 * them as a grid of race radio pairs, controller boxes and AI boxes, plus two radio groups.
 * properties() reads the widgets back into a new PlayerProperties, and applyTo writes that into
 * the settings. An AI value is a position in the list aiList builds for the chosen list kind, so
 * switching the list kind refills every AI box and resets it to the first entry.
 */
#include "generator/window/player_properties_dlg.h"

#include "common/names.h"
#include "widgets/radio_group.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forgemap {

namespace {

const QStringList kPlayerNames = {"1 (Red)",    "2 (Blue)",  "3 (Green)", "4 (Violet)",
                                  "5 (Orange)", "6 (Black)", "7 (White)", "8 (Yellow)"};

} // namespace

// Kind 0 gives 4 entries, kind 2 the codes 0 through 82 (83 entries), and any other kind the codes
// 0 through 31 (32 entries). In the standard list position 2 is code 25, so a stored AI index is a
// list position, not a code.
QStringList aiList(int kind) {
    // The standard list offers the four general behaviours; the others every code in order.
    static constexpr unsigned kStandardCodes[] = {0, 1, 25, 26};
    constexpr unsigned kLastTidesCode = 31;
    constexpr unsigned kLastExpansionCode = 82;
    QStringList list;
    if (kind == 0) {
        for (unsigned code : kStandardCodes)
            list << QString::fromStdString(pud::aiCodeName(code));
        return list;
    }
    const unsigned last = kind == 2 ? kLastExpansionCode : kLastTidesCode;
    for (unsigned code = 0; code <= last; ++code)
        list << QString::fromStdString(pud::aiCodeName(code));
    return list;
}

// The brace order follows the field order of PlayerProperties: race, controller, ai, aiListKind,
// startOrder.
PlayerProperties PlayerProperties::of(const GeneratorSettings& settings) {
    return {settings.playerRace, settings.playerController, settings.playerAi, settings.aiListKind,
            settings.startOrder};
}

void PlayerProperties::applyTo(GeneratorSettings& settings) const {
    settings.playerAi = ai;
    settings.playerRace = race;
    settings.playerController = controller;
    settings.aiListKind = aiListKind;
    settings.startOrder = startOrder;
}

CPlayerPropertiesDlg::CPlayerPropertiesDlg(const PlayerProperties& properties, bool symmetric,
                                           pud::MessageDialog& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), symmetric_(symmetric) {
    setObjectName("playerPropertiesDialog");
    setWindowTitle("Player Properties");

    // One row per player in a single grid, so that every row lines up across the columns
    // Race, Controller and A.I. Players.
    auto* rows = new QGridLayout;
    // The empty heading sits over the second race column, since race takes two grid columns: Human
    // in column 1, Orc in column 2.
    const QStringList headings = {"Player", "Race", "", "Controller", "A.I. Players"};
    for (int column = 0; column < headings.size(); ++column)
        rows->addWidget(new QLabel(headings[column]), 0, column);
    for (int p = 0; p < kMaxPlayers; ++p) {
        const int row = p + 1;
        rows->addWidget(new QLabel(kPlayerNames[p]), row, 0);
        race_[p] = new QButtonGroup(this);
        race_[p]->setObjectName(QString("race%1").arg(p + 1));
        for (int r = 0; r < 2; ++r) {
            auto* button = new QRadioButton(r == 0 ? "Human" : "Orc");
            // Button ids 0 and 1 are the stored race values, so the checked id is exactly what
            // properties() reads back.
            race_[p]->addButton(button, r);
            rows->addWidget(button, row, 1 + r);
        }
        // A race value other than 0 or 1 matches no button and leaves both unchecked, so
        // checkedId() then reports -1.
        if (QAbstractButton* button = race_[p]->button(properties.race[p]))
            button->setChecked(true);

        controller_[p] = new QComboBox;
        controller_[p]->setObjectName(QString("controller%1").arg(p + 1));
        controller_[p]->addItems({"Human", "Computer", "Rescue (Passive)", "Rescue (Active)"});
        // The stored controller value is the item position: 0 Human, 1 Computer, 2 and 3 the two
        // Rescue kinds.
        controller_[p]->setCurrentIndex(properties.controller[p]);
        rows->addWidget(controller_[p], row, 3);

        ai_[p] = new QComboBox;
        ai_[p]->setObjectName(QString("ai%1").arg(p + 1));
        rows->addWidget(ai_[p], row, 4);
    }
    // The lists must be filled before the saved AI indices are selected, because fillAiLists
    // resets each box to its first entry.
    fillAiLists(properties.aiListKind);
    for (int p = 0; p < kMaxPlayers; ++p)
        ai_[p]->setCurrentIndex(properties.ai[p]);

    QGroupBox* order = pud::radioGroup("Start Order", {"Standard", "Distributed", "Adjacent"},
                                       "startOrder", properties.startOrder, startOrder_, this);
    connect(startOrder_, &QButtonGroup::idClicked, this, &CPlayerPropertiesDlg::startOrderClicked);
    QGroupBox* list = pud::radioGroup("A.I. List", {"Standard", "+Tides", "+Expansion"},
                                      "aiListKind", properties.aiListKind, aiListKind_, this);
    // idClicked fires only on user clicks, so the initial check made by radioGroup does not wipe
    // the AI choices set above; a later click does.
    connect(aiListKind_, &QButtonGroup::idClicked, this, &CPlayerPropertiesDlg::fillAiLists);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* right = new QVBoxLayout;
    right->addWidget(buttons);
    right->addWidget(order);
    right->addWidget(list);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(right);
}

// Every box gets the same entries and starts at the first, so an old index never carries over to a
// list where it would name a different code.
void CPlayerPropertiesDlg::fillAiLists(int kind) {
    const QStringList entries = aiList(kind);
    for (QComboBox* box : ai_) {
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(0);
    }
}

void CPlayerPropertiesDlg::startOrderClicked(int order) {
    // On a symmetrical map every order is accepted; otherwise Distributed or Adjacent shows a
    // message and Standard is checked again, so a click cannot leave them chosen.
    if (symmetric_ || order == StartOrder::Standard)
        return;
    messages_.show(order == StartOrder::Distributed
                       ? "Distributed order only valid for symmetrical maps."
                       : "Adjacent order only valid for symmetrical maps.",
                   "Invalid Selection", pud::MessageIcon::Information, pud::MessageButtons::Ok);
    // Checking a button from code emits no idClicked, so this does not re-enter startOrderClicked.
    startOrder_->button(StartOrder::Standard)->setChecked(true);
}

// The list kind and start order are the checked ids of their groups, -1 if none is checked.
PlayerProperties CPlayerPropertiesDlg::properties() const {
    PlayerProperties chosen;
    for (int p = 0; p < kMaxPlayers; ++p) {
        chosen.ai[p] = ai_[p]->currentIndex();
        chosen.race[p] = race_[p]->checkedId();
        chosen.controller[p] = controller_[p]->currentIndex();
    }
    chosen.aiListKind = aiListKind_->checkedId();
    chosen.startOrder = startOrder_->checkedId();
    return chosen;
}

} // namespace forgemap
