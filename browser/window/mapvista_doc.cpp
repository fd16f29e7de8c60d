/*
 * Loads scenario files into the document and steps through a browse set of them. LoadFile reads
 * the bytes, parses them into a fresh CPudInfo and, only on success, replaces the summary, report
 * lines and check lines before emitting summaryChanged. Browse and navigation calls all pass
 * through loadAtIndex into LoadFile. loadAtIndex moves browseIndex_ and emits browseChanged before
 * loading, so the position moves even when the load then fails.
 */
#include "mapvista_doc.h"

#include "browser/core/map_entry.h"
#include "browser/core/report.h"
#include "common/file_io.h"
#include "widgets/wait_cursor.h"

#include <algorithm>

namespace mapvista {

CMapvistaDoc::CMapvistaDoc(QObject* parent) : QObject(parent) {}

CMapvistaDoc::~CMapvistaDoc() = default;

bool CMapvistaDoc::LoadFile(const QString& path) {
    // The file is parsed into a new object, so a failed read or parse leaves the held summary
    // untouched.
    auto info = std::make_unique<CPudInfo>();
    pud::FileResult loaded;
    std::vector<std::uint8_t> bytes;
    {
        // The wait cursor lasts only for this block, so it is gone before loadFailed or
        // summaryChanged reach their handlers.
        pud::WaitCursor wait;
        loaded = pud::readFile(path.toStdString(), bytes);
        if (loaded)
            loaded = info->LoadPudData(bytes, path.toStdString());
    }
    if (!loaded) {
        emit loadFailed(QString::fromStdString(std::string(loadMessage(loaded))), path);
        return false;
    }
    summary_ = std::move(info);
    currentPath_ = path;
    reportLines_ = BuildReport(*summary_);
    // The check runs on the raw bytes, which are still in scope here.
    checkLines_ = mapvista::checkLines(summary_->fileName, pud::checkMap(bytes));
    emit summaryChanged();
    // For example, a grid holding 1000 of 4096 cells still loads, and this warning follows
    // summaryChanged.
    if (summary_->tiles.size() < summary_->tileCount)
        emit loadedDamaged(QStringLiteral("The map grid holds %1 of the %2 cells of the map; "
                                          "the picture and the shares show the missing "
                                          "cells as tile 0.")
                               .arg(summary_->tiles.size())
                               .arg(summary_->tileCount),
                           path);
    return true;
}

bool CMapvistaDoc::OnOpenDocument(const QString& path) {
    // browseSetChanged is sent only when there was a set to drop; browseChanged is always sent.
    const bool wasBrowsing = !browseList_.isEmpty();
    browseList_.clear();
    browseIndex_ = 0;
    if (wasBrowsing)
        emit browseSetChanged();
    emit browseChanged();
    return LoadFile(path);
}

QStringList CMapvistaDoc::sortedForBrowsing(const QStringList& paths) {
    QStringList sorted = paths;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        // Compares the UTF-8 bytes of the lower-cased paths, so the order is by byte value rather
        // than locale.
        return a.toLower().toUtf8() < b.toLower().toUtf8();
    });
    return sorted;
}

void CMapvistaDoc::browse(const QStringList& paths) {
    browseList_ = sortedForBrowsing(paths);
    browseIndex_ = 0;
    emit browseSetChanged();
    emit browseChanged();
    if (!browseList_.isEmpty())
        loadAtIndex(0);
}

void CMapvistaDoc::loadAtIndex(int index) {
    // Out-of-range indexes are ignored, including index 0 of an empty set.
    if (index < 0 || index >= browseCount())
        return;
    browseIndex_ = index;
    emit browseChanged();
    LoadFile(browseList_.at(index));
}

void CMapvistaDoc::browseTo(int index) {
    // The same index loads again only while nothing is loaded, e.g. after the first file of a set
    // failed.
    if (index != browseIndex_ || !hasSummary())
        loadAtIndex(index);
}

bool CMapvistaDoc::canFirst() const {
    return browseCount() > 0 && browseIndex_ != 0;
}
bool CMapvistaDoc::canLast() const {
    return browseCount() > 0 && browseIndex_ != browseCount() - 1;
}
bool CMapvistaDoc::canNext() const {
    return browseCount() > 0 && browseIndex_ < browseCount() - 1;
}
bool CMapvistaDoc::canPrevious() const {
    return browseCount() > 0 && browseIndex_ != 0;
}

void CMapvistaDoc::First() {
    if (canFirst())
        loadAtIndex(0);
}
void CMapvistaDoc::Last() {
    if (canLast())
        loadAtIndex(browseCount() - 1);
}
void CMapvistaDoc::Next() {
    if (canNext())
        loadAtIndex(browseIndex_ + 1);
}
void CMapvistaDoc::Previous() {
    if (canPrevious())
        loadAtIndex(browseIndex_ - 1);
}

void CMapvistaDoc::Reload() {
    // currentPath_ is the last path that loaded successfully, so this does nothing before the
    // first success.
    if (hasSummary())
        LoadFile(currentPath_);
}

void CMapvistaDoc::setDisplayMode(DisplayMode mode) {
    if (mode == displayMode_)
        return;
    displayMode_ = mode;
    emit displayModeChanged();
}

} // namespace mapvista
