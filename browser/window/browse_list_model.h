#pragma once

#include "browser/core/map_entry.h"

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QImage>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <limits>

#include <vector>

namespace mapvista {

// The rows of the side list: one per file of the browse set, in the set's order. The names
// are there at once; the figures, findings and thumbnails are read on worker threads and
// fill in row by row, so the window never waits for them.
class CBrowseListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Size, Players, Era, Gold, Findings, ColumnCount };
    // The value a column sorts by: numbers as numbers, names without case.
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int kThumbnailSide = 40;

    explicit CBrowseListModel(QObject* parent = nullptr);
    ~CBrowseListModel() override;

    // A new set: the reading of the old one stops.
    void setPaths(const QStringList& paths);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const MapEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }
    bool isRead(int row) const { return read_[static_cast<std::size_t>(row)]; }
    int readCount() const { return readCount_; }
    bool allRead() const { return readCount_ == rowCount(); }
    // Blocks until every row is read (the export of the whole set needs them all).
    void waitUntilRead();

signals:
    // Every row of the set has been read.
    void allRowsRead();

private:
    void noteResults(int begin, int end);
    void takePending();
    void takeResults(int begin, int end);
    void stopReading();

    std::vector<MapEntry> entries_;
    std::vector<QImage> thumbnails_;
    std::vector<bool> read_;
    int readCount_ = 0;
    static constexpr int kIntakeMilliseconds = 100;
    QTimer intake_;
    int pendingBegin_ = std::numeric_limits<int>::max();
    int pendingEnd_ = 0;
    // The list's own workers: Qt's painting splits large fills over the global pool and
    // waits for them, so a queue of files there would hold up every repaint.
    QThreadPool pool_;
    QFutureWatcher<MapEntry> watcher_;
};

} // namespace mapvista
