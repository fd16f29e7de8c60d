#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;

namespace pud {

// The local files among what is dragged or dropped, in their order, that `accept` takes
// (all of them without it). Remote addresses are left out: a window opens files only.
QStringList droppedFiles(const QMimeData& data,
                         const std::function<bool(const QString&)>& accept = {});

// The same for a drag entering a window or a drop on it, which is accepted when it brings
// any such file.
QStringList acceptDroppedFiles(QDropEvent& event,
                               const std::function<bool(const QString&)>& accept = {});

} // namespace pud
