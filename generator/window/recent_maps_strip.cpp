#include "generator/window/recent_maps_strip.h"

#include "generator/window/forgemap_doc.h"
#include "generator/window/map_change.h"
#include "generator/window/map_image.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace forgemap {

CRecentMapsStrip::CRecentMapsStrip(CForgemapDoc& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), grid_(new QGridLayout) {
    setObjectName("recentMapsStrip");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(tr("Recent Maps"), this));
    empty_ = new QLabel(tr("The maps you generate appear here."), this);
    empty_->setEnabled(false);
    column->addWidget(empty_);
    grid_->setSpacing(2);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addLayout(grid_);
    column->addStretch();
    // Room for every button from the start, so the window keeps its size when maps come.
    const int rows = (kShown + kColumns - 1) / kColumns;
    setMinimumHeight(fontMetrics().height() + rows * (kThumbnail + fontMetrics().height() + 10));
    // Every push, undo and redo moves the index; a push also drops what could be redone.
    connect(doc_.undoStack(), &QUndoStack::indexChanged, this, &CRecentMapsStrip::rebuild);
    rebuild();
}

QList<QToolButton*> CRecentMapsStrip::buttons() const {
    return findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void CRecentMapsStrip::rebuild() {
    qDeleteAll(buttons());
    QUndoStack* stack = doc_.undoStack();
    // The map on screen is the one the last applied step left.
    const auto* top = stack->index() > 0
                          ? dynamic_cast<const MapChange*>(stack->command(stack->index() - 1))
                          : nullptr;
    int shown = 0;
    for (int i = stack->count() - 1; i >= 0 && shown < kShown; --i) {
        const auto* change = dynamic_cast<const MapChange*>(stack->command(i));
        if (!change || !change->generated())
            continue;
        const MapSnapshot& made = change->after();
        auto* button = new QToolButton(this);
        button->setObjectName(QString("recentMap%1").arg(shown + 1));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kThumbnail, kThumbnail));
        button->setIcon(QPixmap::fromImage(
            mapImage(*made.map, made.settings.terrainTypeIndex)
                .scaled(kThumbnail, kThumbnail, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        button->setText(QString::number(made.seed));
        button->setToolTip(tr("Seed %1: click to bring this map back").arg(made.seed));
        button->setCheckable(true);
        button->setChecked(top && top->after().map == made.map);
        button->setAutoRaise(true);
        const MapSnapshot snapshot = made;
        connect(button, &QToolButton::clicked, this, [this, snapshot] {
            // Later than the click itself: bringing back rebuilds the strip, this button too.
            QMetaObject::invokeMethod(
                this, [this, snapshot] { doc_.bringBack(snapshot); }, Qt::QueuedConnection);
        });
        grid_->addWidget(button, shown / kColumns, shown % kColumns);
        ++shown;
    }
    empty_->setVisible(shown == 0);
}

} // namespace forgemap
