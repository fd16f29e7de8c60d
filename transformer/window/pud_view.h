#pragma once

#include <QWidget>

class QButtonGroup;
class QLineEdit;

namespace rotamap {

class RotamapDocument;

// The map window's form: the picture, the five transformation buttons, the terrain radios
// and the scenario description.
class CPudView : public QWidget {
    Q_OBJECT

public:
    explicit CPudView(RotamapDocument& document, QWidget* parent = nullptr);
    RotamapDocument& document() { return document_; }
    QLineEdit* descriptionEdit() const { return description_; }
    QButtonGroup* eraGroup() const { return eras_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillControls();

    RotamapDocument& document_;
    QButtonGroup* eras_;
    QLineEdit* description_;
    QRect pictureRect_;
};

} // namespace rotamap
