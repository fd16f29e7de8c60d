#pragma once

#include <QTreeWidget>

namespace rotamap {

class RotamapDocument;

// One item per section of the file, in file order; choosing one moves the hex dumps of the
// document to the first section of that name.
class CMapTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMapTreeView(RotamapDocument& document, QWidget* parent = nullptr);
    void fill();

private:
    RotamapDocument& document_;
};

} // namespace rotamap
