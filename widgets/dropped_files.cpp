/*
 * Keeps only the local files among dragged URLs, in their order, filtered by an optional
 * predicate. A drop event is accepted only when that list is not empty, so a drag that carries
 * only remote addresses or refused files is not accepted.
 */
#include "widgets/dropped_files.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace pud {

QStringList droppedFiles(const QMimeData& data, const std::function<bool(const QString&)>& accept) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // An empty `accept` takes every local file.
        if (!accept || accept(path))
            files << path;
    }
    return files;
}

QStringList acceptDroppedFiles(QDropEvent& event,
                               const std::function<bool(const QString&)>& accept) {
    QStringList files = droppedFiles(*event.mimeData(), accept);
    if (!files.isEmpty())
        event.acceptProposedAction();
    return files;
}

} // namespace pud
