/*
 * Edits the default folder stored under "ripple/defaultDirectory" in QSettings, and writes it back
 * only when OK is pressed. The field starts with the stored value, or with a "war2" folder in the
 * home directory when no value has been saved yet. The directory box gets the Prompts so it can
 * open the picker. A separate button only plays a sound.
 */
#include "transformer/window/preferences_dlg.h"

#include "transformer/window/choose_dir.h"
#include "transformer/window/directory_box.h"
#include "transformer/window/prompts.h"
#include "transformer/window/sounds.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace rotamap {

CPreferencesDlg::CPreferencesDlg(Prompts& prompts, Sounds& sounds, QWidget* parent)
    : QDialog(parent), prompts_(prompts), directory_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Preferences"));
    // The field accepts at most 260 characters.
    directory_->setMaxLength(260);
    directory_->setText(QSettings()
                            .value(QStringLiteral("ripple/defaultDirectory"),
                                   QDir::home().filePath(QStringLiteral("war2")))
                            .toString());
    QGroupBox* group = directoryBox(QStringLiteral("Default Pud Directory"), directory_, prompts_);
    auto* danger = new QGroupBox(QStringLiteral("Danger"));
    auto* dangerLayout = new QHBoxLayout(danger);
    auto* clickMe = new QPushButton(QStringLiteral("Don't EVER click me"));
    dangerLayout->addWidget(clickMe);
    // The lambda captures the Sounds by reference, so that object must outlive the dialog.
    connect(clickMe, &QPushButton::clicked, this,
            [&sounds] { sounds.play(QStringLiteral("Tepissd3.WAV")); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // This is connected to the override, so OK saves the value. Cancel goes straight to reject and
    // leaves the setting as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPreferencesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(danger);
    layout->addWidget(buttons);
}

void CPreferencesDlg::accept() {
    // The value is stored as typed, without checking that the folder exists.
    QSettings().setValue(QStringLiteral("ripple/defaultDirectory"), directory_->text());
    QDialog::accept();
}

} // namespace rotamap
