/*
 * Holds one row per file of the browse set and fills the rows from a concurrent map over the
 * paths, run on the model's own thread pool. The future watcher reports each finished range of
 * results to noteResults, which widens one pending range and starts a single-shot timer. When the
 * timer fires, takePending hands that range to takeResults, which moves entries in, turns
 * thumbnails into QImages, marks rows read and emits one dataChanged. setPaths and the destructor
 * both call stopReading first, so results of an old set stop before the rows are replaced.
 */
#include "browse_list_model.h"

#include "browser/core/report.h"
#include "browser/picture/qt_picture.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <limits>

namespace mapvista {

CBrowseListModel::CBrowseListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Rows are taken in batches: the list is sorted, filtered and repainted once for many
    // files rather than once for each.
    intake_.setSingleShot(true);
    // Every result noted within 100 ms of the first one is taken in the same batch, because
    // noteResults does not restart a running timer.
    intake_.setInterval(kIntakeMilliseconds);
    connect(&intake_, &QTimer::timeout, this, &CBrowseListModel::takePending);
    connect(&watcher_, &QFutureWatcher<MapEntry>::resultsReadyAt, this,
            &CBrowseListModel::noteResults);
}

CBrowseListModel::~CBrowseListModel() {
    stopReading();
}

void CBrowseListModel::stopReading() {
    // Files already started finish; the rest are never read.
    watcher_.disconnect(this);
    watcher_.cancel();
    // Blocks until the tasks already running on pool_ return, so no worker still touches the old
    // paths afterwards.
    watcher_.waitForFinished();
    intake_.stop();
    // The empty pending range: begin above end, so takePending takes nothing.
    pendingBegin_ = std::numeric_limits<int>::max();
    pendingEnd_ = 0;
    connect(&watcher_, &QFutureWatcher<MapEntry>::resultsReadyAt, this,
            &CBrowseListModel::noteResults);
}

void CBrowseListModel::setPaths(const QStringList& paths) {
    stopReading();
    beginResetModel();
    // Each row starts default-constructed, unread and without a thumbnail; only its path and file
    // name are set below, so the table can show names at once.
    entries_.assign(static_cast<std::size_t>(paths.size()), {});
    thumbnails_.assign(entries_.size(), {});
    read_.assign(entries_.size(), false);
    readCount_ = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        MapEntry& entry = entries_[static_cast<std::size_t>(i)];
        entry.path = paths.at(i).toStdString();
        entry.name = QFileInfo(paths.at(i)).fileName().toStdString();
    }
    endResetModel();
    if (paths.isEmpty()) {
        // An empty future means waitUntilRead on an empty set returns at once and takes nothing.
        watcher_.setFuture({});
        return;
    }
    // Result i of the mapped future belongs to row i, which takeResults relies on when it calls
    // resultAt(i).
    watcher_.setFuture(QtConcurrent::mapped(&pool_, paths, [](const QString& path) {
        return readMapEntry(path.toStdString(), kThumbnailSide);
    }));
}

void CBrowseListModel::noteResults(int begin, int end) {
    // Ranges merge by span: notes of [3,5) and then [9,10) leave [3,10) pending.
    pendingBegin_ = std::min(pendingBegin_, begin);
    pendingEnd_ = std::max(pendingEnd_, end);
    if (!intake_.isActive())
        intake_.start();
}

void CBrowseListModel::takePending() {
    if (pendingBegin_ < pendingEnd_)
        takeResults(pendingBegin_, pendingEnd_);
    pendingBegin_ = std::numeric_limits<int>::max();
    pendingEnd_ = 0;
}

void CBrowseListModel::takeResults(int begin, int end) {
    const QFuture<MapEntry> future = watcher_.future();
    // Clamps the range to the current row count, so resultAt and the three vectors are never
    // indexed past the rows.
    end = std::min(end, rowCount());
    for (int i = begin; i < end; ++i) {
        // Rows already read are skipped, so a range taken twice, as by the timer and then
        // waitUntilRead, counts each row once and readCount_ stops at rowCount.
        if (read_[static_cast<std::size_t>(i)])
            continue;
        MapEntry entry = future.resultAt(i);
        // The pixels move into a QImage kept beside the entry, and the entry's own copy is
        // emptied, so entries_ holds no pixel data.
        if (!entry.thumbnail.pixels.empty())
            thumbnails_[static_cast<std::size_t>(i)] = toQImage(entry.thumbnail);
        entry.thumbnail = {};
        entries_[static_cast<std::size_t>(i)] = std::move(entry);
        read_[static_cast<std::size_t>(i)] = true;
        ++readCount_;
    }
    // One signal spans every column of rows begin to end-1: [3,10) repaints rows 3 to 9, Name
    // through Findings.
    if (begin < end)
        emit dataChanged(index(begin, 0), index(end - 1, ColumnCount - 1));
    // Emitted from every take that finds all rows read, even one that read nothing new.
    if (allRead())
        emit allRowsRead();
}

void CBrowseListModel::waitUntilRead() {
    watcher_.waitForFinished();
    // Results announced but not yet taken, or not yet delivered by the event loop.
    intake_.stop();
    pendingBegin_ = std::numeric_limits<int>::max();
    pendingEnd_ = 0;
    // Takes every finished result directly, skipping rows read already, so the caller can use each
    // entry once this returns.
    if (!allRead())
        takeResults(0, static_cast<int>(watcher_.future().resultCount()));
}

int CBrowseListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int CBrowseListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CBrowseListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const MapEntry& e = entries_[row];
    // Figures are shown only for a row that is both read and loaded; a row that was read but
    // failed to load still shows its findings.
    const bool known = read_[row] && e.loaded;
    if (role == Qt::DecorationRole && index.column() == Name && !thumbnails_[row].isNull())
        return thumbnails_[row];
    if (role == Qt::ToolTipRole && index.column() == Name)
        return QString::fromStdString(e.path);
    if (role == Qt::TextAlignmentRole && index.column() != Name && index.column() != Era &&
        index.column() != Findings)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != SortRole)
        return {};
    const bool sorting = role == SortRole;
    switch (index.column()) {
    case Name:
        // Names sort in lower case, so "b.pud" falls between "A.pud" and "C.pud".
        return sorting ? QString::fromStdString(e.name).toLower() : QString::fromStdString(e.name);
    case Size:
        if (!known)
            return sorting ? QVariant(-1) : QVariant();
        // Size sorts by area, multiplied as qlonglong so the product of two 32-bit sides cannot
        // wrap: 64x128 sorts as 8192.
        return sorting ? QVariant(static_cast<qlonglong>(e.width) * e.height)
                       : QVariant(QStringLiteral("%1x%2").arg(e.width).arg(e.height));
    case Players:
        return known ? QVariant(e.players) : (sorting ? QVariant(-1) : QVariant());
    case Era: {
        if (!known)
            return sorting ? QVariant(-1) : QVariant();
        const std::string_view name = eraText(e.era);
        return sorting ? QVariant(e.era)
                       : QVariant(
                             QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    case Gold:
        if (!known)
            return sorting ? QVariant(-1) : QVariant();
        return sorting ? QVariant(static_cast<qlonglong>(e.totalGold))
                       : QVariant(QString::fromStdString(FormatAmount(e.totalGold)));
    // Sort weight example: 1 error, 2 warnings and 3 notes weigh 1002003. A file that failed to
    // load weighs 1000000000, above any loaded file with fewer than 1000 of each.
    case Findings:
        if (!read_[row])
            return sorting ? QVariant(-1) : QVariant();
        // Sorted by weight: errors first, then warnings.
        return sorting ? QVariant(e.loaded ? e.errors * 1000000 + e.warnings * 1000 + e.notes
                                           : 1000000000)
                       : QVariant(QString::fromStdString(findingsText(e)));
    default:
        return {};
    }
}

QVariant CBrowseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles keep the base class's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Name:
        return QStringLiteral("Name");
    case Size:
        return QStringLiteral("Size");
    case Players:
        return QStringLiteral("Players");
    case Era:
        return QStringLiteral("Era");
    case Gold:
        return QStringLiteral("Gold");
    case Findings:
        return QStringLiteral("Findings");
    default:
        return {};
    }
}

} // namespace mapvista
