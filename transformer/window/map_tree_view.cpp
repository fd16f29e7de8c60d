/*
 * Lists the file's sections in a table of name, hex offset and declared length, and ties the
 * selection to the document's section choice. The document moves its dumps to the chosen section,
 * and showIndex selects an item without sending that choice back.
 */
#include "transformer/window/map_tree_view.h"

#include "transformer/window/rotamap_document.h"

#include "common/byte_reader.h"

#include <QHeaderView>

namespace rotamap {

CMapTreeView::CMapTreeView(RotamapDocument& document, QWidget* parent)
    : QTreeWidget(parent), document_(document) {
    setColumnCount(3);
    setHeaderLabels(
        {QStringLiteral("Section"), QStringLiteral("Offset"), QStringLiteral("Length")});
    setRootIsDecorated(false);
    header()->setStretchLastSection(false); // the lengths beside the offsets
    fill();
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            document_.chooseSection(item->text(0));
    });
    // A click on the current section goes back to its start too.
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { document_.chooseSection(item->text(0)); });
}

void CMapTreeView::fill() {
    // The constructor's fill runs before the connections are made, so only a later refill passes
    // its final setCurrentItem on to the document through currentItemChanged.
    clear();
    const auto image = document_.core().image();
    const std::size_t length = image.size();
    std::size_t offset = 0;
    // Each header is a 4-byte name followed by a little-endian 32-bit length. For example, a
    // section at offset 0 that declares 16 bytes places the next header at 0x18. A trailing piece
    // shorter than 8 bytes gets no item.
    while (length >= 8 && offset + 8 <= length) {
        const char* name = reinterpret_cast<const char*>(image.data() + offset);
        const std::uint32_t declared = pud::le32(image.data() + offset + 4);
        auto* item = new QTreeWidgetItem(
            {QString::fromLatin1(name, 4), QString::number(offset, 16), QString::number(declared)});
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
        addTopLevelItem(item);
        offset += 8 + declared;
    }
    for (int column = 0; column < 3; ++column)
        resizeColumnToContents(column);
    // The dump opens at the file's first byte, in the first section.
    setCurrentItem(topLevelItem(0));
}

void CMapTreeView::showIndex(int index) {
    // Blocking the signals keeps currentItemChanged from reaching the document, so the dumps stay
    // where they are.
    const QSignalBlocker blocker(this);
    setCurrentItem(topLevelItem(index));
}

} // namespace rotamap
