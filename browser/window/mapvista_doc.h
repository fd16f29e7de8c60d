#pragma once

#include "browser/core/marker_shapes.h"
#include "browser/core/pud_info.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace mapvista {

// A line of the information text for the screen: the file's 8-bit text as it stands.
inline QString lineText(const std::string& line) {
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

// The one document of the window: the loaded summary with its information text, the set
// of files being browsed and the display mode. Views read it and follow its signals.
class CMapvistaDoc : public QObject {
    Q_OBJECT

public:
    explicit CMapvistaDoc(QObject* parent = nullptr);
    ~CMapvistaDoc() override;

    // Reads `path` into a new summary; on failure the previous one stays and loadFailed
    // says why.
    bool LoadFile(const QString& path);
    // Leaves browse mode, then loads `path`.
    bool OnOpenDocument(const QString& path);
    // Browses `paths` in sorted order from the first; an empty set leaves browse mode.
    void browse(const QStringList& paths);
    // Loads the file at `index` of the browse set.
    void browseTo(int index);

    void First();
    void Last();
    void Next();
    void Previous();
    void Reload();

    bool canFirst() const;
    bool canLast() const;
    bool canNext() const;
    bool canPrevious() const;
    bool hasSummary() const { return summary_ != nullptr; }

    const CPudInfo* summary() const { return summary_.get(); }
    const std::vector<std::string>& reportLines() const { return reportLines_; }
    // What the map check says about the loaded file: its findings and fairness table.
    const std::vector<std::string>& checkLines() const { return checkLines_; }
    QString currentPath() const { return currentPath_; }
    const QStringList& browseList() const { return browseList_; }
    int browseCount() const { return static_cast<int>(browseList_.size()); }
    int browseIndex() const { return browseIndex_; }

    DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(DisplayMode mode);

    // The list order: ascending by the lower-cased path, equal paths in the given order.
    static QStringList sortedForBrowsing(const QStringList& paths);

signals:
    // A new summary replaced the old one.
    void summaryChanged();
    // The browse set or the position in it changed.
    void browseChanged();
    // A new browse set (possibly empty) replaced the old one; browseChanged follows.
    void browseSetChanged();
    void displayModeChanged();
    // A load of `path` failed with this message; the previous summary is kept.
    void loadFailed(const QString& message, const QString& path);
    // The file loaded, but its map grid is missing or cut short: the cells it lacks are
    // drawn and counted as tile 0.
    void loadedDamaged(const QString& message, const QString& path);

private:
    void loadAtIndex(int index);

    std::unique_ptr<CPudInfo> summary_;
    std::vector<std::string> reportLines_;
    std::vector<std::string> checkLines_;
    QString currentPath_;
    QStringList browseList_;
    int browseIndex_ = 0;
    DisplayMode displayMode_ = DisplayMode::StartPositions;
};

} // namespace mapvista
