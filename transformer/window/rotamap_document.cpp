#include "transformer/window/rotamap_document.h"

#include <QFileInfo>
#include <QUndoCommand>

namespace rotamap {

namespace {

BatchOperation opposite(BatchOperation operation) {
    switch (operation) {
    case BatchOperation::Rotate90:
        return BatchOperation::Rotate270;
    case BatchOperation::Rotate270:
        return BatchOperation::Rotate90;
    default:
        return operation; // a half turn and the mirrors undo themselves
    }
}

QString operationName(BatchOperation operation) {
    switch (operation) {
    case BatchOperation::Rotate90:
        return QStringLiteral("Rotate 90");
    case BatchOperation::Rotate180:
        return QStringLiteral("Rotate 180");
    case BatchOperation::Rotate270:
        return QStringLiteral("Rotate 270");
    case BatchOperation::FlipX:
        return QStringLiteral("Flip X");
    default:
        return QStringLiteral("Flip Y");
    }
}

class TransformCommand : public QUndoCommand {
public:
    TransformCommand(RotamapDocument& document, BatchOperation operation)
        : QUndoCommand(operationName(operation)), document_(document), operation_(operation) {}
    void redo() override { document_.applyWithoutUndo(operation_); }
    void undo() override { document_.applyWithoutUndo(opposite(operation_)); }

private:
    RotamapDocument& document_;
    BatchOperation operation_;
};

} // namespace

RotamapDocument::RotamapDocument(QObject* parent) : QObject(parent) {}

bool RotamapDocument::open(const QString& path) {
    doc_.SetPathName(path.toStdString());
    const bool opened = doc_.OnOpenDocument(path.toStdString());
    undoStack_.clear();
    emit changed();
    return opened;
}

bool RotamapDocument::saveAs(const QString& path) {
    if (path.isEmpty() || !doc_.OnSaveDocument(path.toStdString()))
        return false;
    doc_.SetPathName(path.toStdString());
    emit changed();
    return true;
}

QString RotamapDocument::path() const {
    return QString::fromStdString(doc_.GetPathName().string());
}

QString RotamapDocument::title() const {
    return doc_.GetPathName().empty() ? QStringLiteral("Untitled") : QFileInfo(path()).fileName();
}

void RotamapDocument::transform(BatchOperation operation) {
    undoStack_.push(new TransformCommand(*this, operation));
}

void RotamapDocument::applyWithoutUndo(BatchOperation operation) {
    applyTransform(doc_, operation);
    emit changed();
}

void RotamapDocument::setEra(int era) {
    doc_.SetEra(static_cast<std::int16_t>(era));
    emit changed();
}

bool RotamapDocument::setDescription(const QString& text) {
    const bool stored = doc_.SetDescription(text.toLatin1().toStdString());
    if (stored)
        emit changed();
    return stored;
}

bool RotamapDocument::compare(const QString& otherPath) {
    const bool compared = doc_.Compare(otherPath.toStdString());
    emit changed();
    return compared;
}

bool RotamapDocument::exportBitmap() {
    currentPicture();
    return static_cast<bool>(doc_.ExportBitmap());
}

const MapPicture& RotamapDocument::currentPicture() {
    if (!doc_.pictureValid())
        doc_.BuildPicture();
    return doc_.picture();
}

} // namespace rotamap
