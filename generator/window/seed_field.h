#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace forgemap {

class CForgemapDoc;

// The seed of the map shown, in a read-only field the user can select and copy, and "Keep
// seed": Hold Pattern under a plainer name, the same state of the document (either box
// changes both).
class CSeedField : public QWidget {
    Q_OBJECT

public:
    explicit CSeedField(CForgemapDoc& doc, QWidget* parent = nullptr);

private:
    void showSeed();
    void showKeepSeed();

    CForgemapDoc& doc_;
    QLineEdit* seed_ = nullptr;
    QCheckBox* keepSeed_ = nullptr;
};

} // namespace forgemap
