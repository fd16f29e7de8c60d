#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QSlider>

namespace forgemap {

// "Gold and Oil": one slider per resource in steps of 2500, each with its amount beside it.
// The steps are taken as they stand however the dialog closes.
class CGoldOilDlg : public QDialog {
    Q_OBJECT

public:
    CGoldOilDlg(int goldStep, int oilStep, QWidget* parent = nullptr);
    int goldStep() const { return gold_->value(); }
    int oilStep() const { return oil_->value(); }

private:
    QSlider* gold_;
    QSlider* oil_;
};

} // namespace forgemap
