#include "browse_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace mapvista {

namespace {

bool isStepKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

CBrowseList::CBrowseList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("browseList"));
    filter_.setSourceModel(&model_);

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("filterName"));
    nameBox_->setPlaceholderText(QStringLiteral("Filter by name"));
    nameBox_->setClearButtonEnabled(true);
    playersBox_ = new QComboBox(this);
    playersBox_->setObjectName(QStringLiteral("filterPlayers"));
    playersBox_->addItem(QStringLiteral("Any players"), 0);
    for (int players = 1; players <= 8; ++players)
        playersBox_->addItem(QStringLiteral("%1 players").arg(players), players);
    playersBox_->setItemText(1, QStringLiteral("1 player"));
    sizeBox_ = new QComboBox(this);
    sizeBox_->setObjectName(QStringLiteral("filterSize"));
    sizeBox_->addItem(QStringLiteral("Any size"), 0);
    for (int side : {32, 64, 96, 128})
        sizeBox_->addItem(QStringLiteral("%1x%1").arg(side), side);
    eraBox_ = new QComboBox(this);
    eraBox_->setObjectName(QStringLiteral("filterEra"));
    eraBox_->addItem(QStringLiteral("Any era"), -1);
    int era = 0;
    for (const char* name : {"Forest", "Winter", "Wasteland", "Swamp"})
        eraBox_->addItem(QString::fromLatin1(name), era++);

    connect(nameBox_, &QLineEdit::textChanged, &filter_, &CBrowseFilter::setNameText);
    connect(playersBox_, &QComboBox::currentIndexChanged, this,
            [this] { filter_.setPlayers(playersBox_->currentData().toInt()); });
    connect(sizeBox_, &QComboBox::currentIndexChanged, this,
            [this] { filter_.setMapSide(sizeBox_->currentData().toInt()); });
    connect(eraBox_, &QComboBox::currentIndexChanged, this,
            [this] { filter_.setEra(eraBox_->currentData().toInt()); });

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("browseTable"));
    table_->setModel(&filter_);
    // The set's own order until a header is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setIconSize(QSize(CBrowseListModel::kThumbnailSide, CBrowseListModel::kThumbnailSide));
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Fixed row heights keep a long list cheap to lay out.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(CBrowseListModel::kThumbnailSide + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(CBrowseListModel::Name, 180);
    table_->setColumnWidth(CBrowseListModel::Size, 64);
    table_->setColumnWidth(CBrowseListModel::Players, 70);
    table_->setColumnWidth(CBrowseListModel::Era, 76);
    table_->setColumnWidth(CBrowseListModel::Gold, 80);
    table_->installEventFilter(this);
    nameBox_->installEventFilter(this);

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (showing_ || !current.isValid())
                    return;
                emit indexChosen(filter_.mapToSource(current).row());
            });

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(nameBox_, 1);
    filters->addWidget(playersBox_);
    filters->addWidget(sizeBox_);
    filters->addWidget(eraBox_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
}

void CBrowseList::setPaths(const QStringList& paths) {
    model_.setPaths(paths);
}

void CBrowseList::showIndex(int index) {
    const QModelIndex shown = filter_.mapFromSource(model_.index(index, 0));
    if (!shown.isValid() || table_->currentIndex().row() == shown.row())
        return;
    showing_ = true;
    table_->setCurrentIndex(shown);
    table_->scrollTo(shown);
    showing_ = false;
}

bool CBrowseList::stepKey(QKeyEvent* event) {
    if (!isStepKey(event->key()) || filter_.rowCount() == 0)
        return false;
    // The table's own Home and End keep the row and go to its first or last column.
    const int current = table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
    int row = -1;
    if (event->key() == Qt::Key_Space)
        row = std::min(current + 1, filter_.rowCount() - 1);
    else if (event->key() == Qt::Key_Home)
        row = 0;
    else if (event->key() == Qt::Key_End)
        row = filter_.rowCount() - 1;
    if (row >= 0) {
        table_->setCurrentIndex(filter_.index(row, 0));
        return true;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(table_, &copy);
    return true;
}

bool CBrowseList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Space steps in the table; in the name box the list takes only the stepping
        // keys that do not edit the text.
        const bool steps =
            watched == table_
                ? key->key() == Qt::Key_Space
                : watched == nameBox_ &&
                      (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                       key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        if (steps && key->modifiers() == Qt::NoModifier)
            return stepKey(key);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mapvista
