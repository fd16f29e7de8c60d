#pragma once

#include <QDialog>

class QLineEdit;

namespace rotamap {

class Prompts;
class Sounds;

// "Preferences": the default folder of the batch, kept in the settings on OK.
class CPreferencesDlg : public QDialog {
    Q_OBJECT

public:
    CPreferencesDlg(Prompts& prompts, Sounds& sounds, QWidget* parent = nullptr);
    QLineEdit* directoryEdit() const { return directory_; }
    void accept() override;

private:
    Prompts& prompts_;
    QLineEdit* directory_;
};

} // namespace rotamap
