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
    QButtonGroup* terrainEraGroup() const { return terrainEras_; }
    // Where the picture is drawn: as large as the room beside the buttons allows, a whole
    // number of pixels a cell, so that cells stay square and sharp (a picture larger than
    // the room is shrunk to fit).
    QRect pictureRect();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillControls();

    RotamapDocument& document_;
    QButtonGroup* terrainEras_;
    QLineEdit* description_;
    // Room for the picture, which this view paints over.
    QWidget* pictureArea_;
};

} // namespace rotamap
