/*
 * Undo puts the before snapshot back into the document through its restore, and redo puts back the
 * after snapshot the same way.
 */
#include "generator/window/map_change.h"

#include "generator/window/forgemap_doc.h"

#include <utility>

namespace forgemap {

MapChange::MapChange(CForgemapDoc& doc, const QString& text, MapSnapshot before, MapSnapshot after,
                     bool generated)
    : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)),
      generated_(generated) {}

void MapChange::undo() {
    doc_.restore(before_);
    applied_ = false;
}

void MapChange::redo() {
    // The stack calls redo once when the command is pushed; the change has already happened then,
    // so that call is skipped.
    if (applied_)
        return;
    doc_.restore(after_);
    applied_ = true;
}

} // namespace forgemap
