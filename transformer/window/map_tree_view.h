#pragma once

#include <QTreeWidget>

namespace rotamap {

class RotamapDocument;

// One item per section of the file, in file order, with its header's offset (hex, as the
// dump counts) and its data length; choosing one moves the hex dumps of the document to
// the first section of that name.
class CMapTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit CMapTreeView(RotamapDocument& document, QWidget* parent = nullptr);
    void fill();
    // Selects the item of that index without moving the dumps.
    void showIndex(int index);

private:
    RotamapDocument& document_;
};

} // namespace rotamap
