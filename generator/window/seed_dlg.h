#pragma once

#include "common/message_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <cstdint>
#include <filesystem>

namespace forgemap {

// The seed dialog of Generate From Seed: a seed and one of the ".fgd" files of the start
// folder, listed sorted. A choice counts once OK confirms it.
class CSeedDlg : public QDialog {
    Q_OBJECT

public:
    CSeedDlg(std::uint32_t seed, std::filesystem::path startDir, int position,
             pud::MessageDialog& messages, QWidget* parent = nullptr);

    std::uint32_t seed() const { return seed_; }
    int position() const { return position_; }
    // The chosen file in the start folder.
    std::filesystem::path settingsFile() const { return startDir_ / name_.toStdString(); }

    void accept() override;

private:
    void fillList();

    pud::MessageDialog& messages_;
    std::filesystem::path startDir_;
    QLineEdit* seedBox_;
    QComboBox* list_;
    std::uint32_t seed_ = 0;
    int position_;
    QString name_;
};

} // namespace forgemap
