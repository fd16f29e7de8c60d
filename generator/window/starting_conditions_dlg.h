#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <array>
#include <cstdint>

namespace forgemap {

// Gold, lumber and oil each player starts with; element 0 is player 1 (Red).
struct StartingResources {
    std::array<std::uint16_t, kMaxPlayers> gold{};
    std::array<std::uint16_t, kMaxPlayers> lumber{};
    std::array<std::uint16_t, kMaxPlayers> oil{};
    bool balanced = false; // "Balanced starts": placement by construction
};

// "Starting Conditions": 24 boxes of 0..65535. "Duplicate" gives players 2 to 8 the values
// of player 1; OK refuses a box outside the range, with that box focused. "Balanced starts"
// chooses the balanced placement of starts, mines and oil for the next generations.
class CStartingConditionsDlg : public QDialog {
    Q_OBJECT

public:
    CStartingConditionsDlg(const StartingResources& resources, pud::MessageDialog& messages,
                           QWidget* parent = nullptr);
    StartingResources resources() const { return resources_; }

    void accept() override;

private:
    void duplicate();

    pud::MessageDialog& messages_;
    StartingResources resources_;
    // Columns gold, lumber and oil of each player.
    std::array<std::array<QLineEdit*, 3>, kMaxPlayers> boxes_{};
    QCheckBox* balanced_ = nullptr;
};

} // namespace forgemap
