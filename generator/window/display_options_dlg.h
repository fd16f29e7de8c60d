#pragma once

#include "common/message_dialog.h"
#include "generator/window/forgemap_doc.h"

#include <QCheckBox>
#include <QDialog>

namespace forgemap {

// "Display Options": five check boxes; OK hands them back, Cancel keeps the old ones.
class CDisplayOptionsDlg : public QDialog {
    Q_OBJECT

public:
    CDisplayOptionsDlg(const DisplayOptions& options, pud::MessageDialog& messages,
                       QWidget* parent = nullptr);
    DisplayOptions options() const;

private:
    QCheckBox* stretch_;
    QCheckBox* hide_;
    QCheckBox* critters_;
    QCheckBox* largeMiniMap_;
    QCheckBox* splash_;
};

} // namespace forgemap
