#include "transformer/window/map_tree_view.h"

#include "transformer/window/rotamap_document.h"

#include "common/byte_reader.h"

namespace rotamap {

CMapTreeView::CMapTreeView(RotamapDocument& document, QWidget* parent)
    : QTreeWidget(parent), document_(document) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    fill();
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            document_.chooseSection(item->text(0));
    });
}

void CMapTreeView::fill() {
    clear();
    const auto image = document_.core().image();
    const std::size_t length = image.size();
    std::size_t offset = 0;
    while (length >= 8 && offset + 8 <= length) {
        const char* name = reinterpret_cast<const char*>(image.data() + offset);
        addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(name, 4)}));
        offset += 8 + pud::le32(image.data() + offset + 4);
    }
}

} // namespace rotamap
