#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_settings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QStringList>

#include <array>

namespace forgemap {

// The fields "Player Properties" edits.
struct PlayerProperties {
    std::array<std::int32_t, kMaxPlayers> race{};
    std::array<std::int32_t, kMaxPlayers> controller{};
    std::array<std::int32_t, kMaxPlayers> ai{};
    std::int32_t aiListKind = 0;
    std::int32_t startOrder = StartOrder::Standard;

    static PlayerProperties of(const GeneratorSettings& settings);
    void applyTo(GeneratorSettings& settings) const;
};

// The entries of the Standard, +Tides or +Expansion AI list.
QStringList aiList(int kind);

// "Player Properties": race, controller and AI of each of the eight players, the start
// order and the AI list, on a working copy. Choosing another AI list fills every AI box
// afresh; Distributed and Adjacent are refused on a map that is not symmetrical.
class CPlayerPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    CPlayerPropertiesDlg(const PlayerProperties& properties, bool symmetric,
                         pud::MessageDialog& messages, QWidget* parent = nullptr);
    PlayerProperties properties() const;

private:
    void fillAiLists(int kind);
    void startOrderClicked(int order);

    pud::MessageDialog& messages_;
    bool symmetric_;
    std::array<QButtonGroup*, kMaxPlayers> race_{};
    std::array<QComboBox*, kMaxPlayers> controller_{};
    std::array<QComboBox*, kMaxPlayers> ai_{};
    QButtonGroup* startOrder_;
    QButtonGroup* aiListKind_;
};

} // namespace forgemap
