/*
 * Builds the Display Options dialog from a DisplayOptions value: one check box per field in a
 * group, with OK and Cancel stacked beside it. The boxes start from the given values, and
 * options() reads their current states back, which the caller applies only after OK.
 */
#include "generator/window/display_options_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace forgemap {

namespace {

// Creates a named box with its starting state and adds it to the given layout; the object name
// lets findChild reach it.
QCheckBox* checkBox(const QString& text, const char* name, bool checked, QLayout* layout) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

} // namespace

CDisplayOptionsDlg::CDisplayOptionsDlg(const DisplayOptions& options, pud::MessageDialog& messages,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("displayOptionsDialog");
    setWindowTitle("Display Options");
    auto* group = new QGroupBox;
    auto* boxes = new QVBoxLayout(group);
    stretch_ =
        checkBox("&Stretch smaller maps", "stretchSmallMaps", options.stretchSmallMaps, boxes);
    hide_ = checkBox("&Do not display map", "hideMap", options.hideMap, boxes);
    critters_ = checkBox("Show &critters", "showCritters", options.showCritters, boxes);
    largeMiniMap_ = checkBox("Show large &mini-map", "largeMiniMap", options.largeMiniMap, boxes);
    splash_ = checkBox("Sho&w splash screen on startup", "showSplash", options.showSplash, boxes);
    // clicked fires on user toggles only, so the notice appears on each click and never for the
    // starting state set above; messages is held by reference.
    connect(splash_, &QCheckBox::clicked, this, [&messages] {
        messages.show("You now need to Save Settings As Default\nso this setting takes effect.",
                      "Splash Setting", pud::MessageIcon::Information, pud::MessageButtons::Ok);
    });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons, 0, Qt::AlignTop);
}

DisplayOptions CDisplayOptionsDlg::options() const {
    // The braces fill the fields in declaration order, so this order must match the order
    // DisplayOptions declares them in.
    return {stretch_->isChecked(), hide_->isChecked(), critters_->isChecked(),
            largeMiniMap_->isChecked(), splash_->isChecked()};
}

} // namespace forgemap
