/*
 * Wraps one CRotamapDoc and sends every change through a QUndoStack, then emits `changed` so the
 * windows redraw. TransformCommand keeps the bytes and picture era from before a turn, and its
 * redo applies the turn. EditCommand takes before and after states that `edit` records around a
 * change already made. QUndoStack::push calls redo at once, so a turn happens inside `transform`,
 * while an edit's redo only writes back the bytes it already holds. Opening a file clears the
 * stack, because the commands hold whole images of the file that was open before.
 */
#include "transformer/window/rotamap_document.h"

#include "transformer/core/batch_process.h"

#include <QFileInfo>
#include <QUndoCommand>

#include <algorithm>

namespace rotamap {

namespace {

// The undo text and the refusal message both use the caption of the batch operation that matches
// the transform.
QString operationName(Transform transform) {
    return QString::fromLatin1(namesOf(batchOperation(transform)).caption);
}

// Redo turns again (the same bytes each time); undo puts back the image held before.
class TransformCommand : public QUndoCommand {
public:
    // The copy is taken at construction, before push calls redo, so `before_` holds the map as it
    // was before the turn.
    TransformCommand(RotamapDocument& document, Transform transform)
        : QUndoCommand(operationName(transform)), document_(document), transform_(transform),
          before_(document.core().image().begin(), document.core().image().end()),
          pictureEra_(static_cast<std::int16_t>(document.core().pictureEra())) {}
    void redo() override { document_.applyWithoutUndo(transform_); }
    void undo() override { document_.restore(before_, pictureEra_); }

private:
    RotamapDocument& document_;
    Transform transform_;
    std::vector<std::uint8_t> before_;
    std::int16_t pictureEra_;
};

// An edit in place (an era radio, the description): the image before and after it, so undo
// and redo give back the same bytes. Typing in the description is one step.
class EditCommand : public QUndoCommand {
public:
    static constexpr int kDescription = 1;

    struct State {
        std::vector<std::uint8_t> image;
        std::int16_t pictureEra = 0;
    };
    EditCommand(RotamapDocument& document, int id, const QString& text, State before, State after)
        : QUndoCommand(text), document_(document), id_(id), before_(std::move(before)),
          after_(std::move(after)) {}
    void redo() override { document_.restore(after_.image, after_.pictureEra); }
    void undo() override { document_.restore(before_.image, before_.pictureEra); }
    int id() const override { return id_; }
    // QUndoStack asks to merge only when both commands have the same id and that id is not -1. A
    // run of description edits therefore becomes one step that keeps the first `before_` and the
    // latest `after_`.
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const EditCommand*>(other)->after_;
        return true;
    }

private:
    RotamapDocument& document_;
    int id_;
    State before_;
    State after_;
};

} // namespace

RotamapDocument::RotamapDocument(QObject* parent) : QObject(parent) {}

pud::FileResult RotamapDocument::open(const QString& path) {
    // The path is set before the read, so the title shows the new name even when the open fails.
    // The result is returned to the caller either way.
    doc_.SetPathName(path.toStdString());
    pud::FileResult opened = doc_.OnOpenDocument(path.toStdString());
    // Old steps hold images of the previous file and must not be undone into this one.
    undoStack_.clear();
    emit changed();
    return opened;
}

pud::FileResult RotamapDocument::saveAs(const QString& path) {
    // `save()` passes `path()`, which is empty for a document that has never been saved, so it
    // ends here.
    if (path.isEmpty())
        return {pud::FileResult::Failure::Open, "no file name to save to", {}};
    if (!doc_.loaded())
        return {pud::FileResult::Failure::Open, "a new document holds no scenario to save",
                path.toStdString()};
    pud::FileResult saved = doc_.OnSaveDocument(path.toStdString());
    if (!saved)
        return saved;
    // The name changes only after a successful write; a failed Save As keeps the old name and
    // title.
    doc_.SetPathName(path.toStdString());
    emit changed();
    return saved;
}

QString RotamapDocument::path() const {
    return QString::fromStdString(doc_.GetPathName().string());
}

QString RotamapDocument::title() const {
    return doc_.GetPathName().empty() ? QStringLiteral("Untitled") : QFileInfo(path()).fileName();
}

void RotamapDocument::transform(Transform transform) {
    // The refusal is checked before anything is pushed, so a turn that cannot be done leaves no
    // undo step.
    if (const std::string why = doc_.transformRefusal(); !why.empty()) {
        emit refused(QStringLiteral("%1 cannot be done: %2.")
                         .arg(operationName(transform), QString::fromStdString(why)));
        return;
    }
    // Push runs the command's redo, which calls applyWithoutUndo.
    undoStack_.push(new TransformCommand(*this, transform));
}

void RotamapDocument::applyWithoutUndo(Transform transform) {
    applyTransform(doc_, transform);
    emit changed();
}

void RotamapDocument::setTerrainEra(int era) {
    // With id -1, each radio click is its own undo step and is never merged.
    edit(-1, QStringLiteral("Era"), [&] {
        doc_.SetTerrainEra(static_cast<std::int16_t>(era));
        return true;
    });
}

bool RotamapDocument::setDescription(const QString& text) {
    return edit(EditCommand::kDescription, QStringLiteral("Description"), [&] {
        // The Latin-1 check comes first, so toLatin1 never has to replace a character.
        // SetDescription can still refuse, for example a text that is too long.
        return fitsCodePage(text) && doc_.SetDescription(text.toLatin1().toStdString());
    });
}

bool RotamapDocument::fitsCodePage(const QString& text) {
    // Each UTF-16 unit must be at most 0xFF. For example, "é" (0xE9) passes, while "€" (0x20AC) or
    // any surrogate half fails.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// A change that alters no byte (an era on a file without "ERA ") still repaints, but is no
// step to undo.
bool RotamapDocument::edit(int id, const QString& text, const std::function<bool()>& change) {
    auto state = [this] {
        const std::span<const std::uint8_t> image = doc_.image();
        return EditCommand::State{{image.begin(), image.end()},
                                  static_cast<std::int16_t>(doc_.pictureEra())};
    };
    EditCommand::State before = state();
    // A refused change pushes nothing and emits nothing.
    if (!change())
        return false;
    EditCommand::State after = state();
    if (after.image != before.image)
        undoStack_.push(new EditCommand(*this, id, text, std::move(before), std::move(after)));
    emit changed();
    return true;
}

void RotamapDocument::restore(const std::vector<std::uint8_t>& image, std::int16_t pictureEra) {
    // The whole image is written back from offset 0, together with the era the picture was drawn
    // for.
    doc_.RestoreBytes(0, image, pictureEra);
    emit changed();
}

pud::FileResult RotamapDocument::compare(const QString& otherPath) {
    pud::FileResult compared = doc_.Compare(otherPath.toStdString());
    // Compare changes the difference runs, so the views repaint and the hex view checks its
    // current run again.
    emit changed();
    return compared;
}

pud::FileResult RotamapDocument::exportBitmap() {
    // The picture is brought up to date before it is written out.
    currentPicture();
    pud::FileResult written = doc_.ExportBitmap();
    if (written)
        emit bitmapWritten(
            QFileInfo(QString::fromStdString(bitmapPathFor(doc_.GetPathName()).string()))
                .absoluteFilePath());
    else
        emit refused(QString::fromStdString(written.error));
    return written;
}

const MapPicture& RotamapDocument::currentPicture() {
    // The picture is drawn only when the document says its last one is no longer valid.
    if (!doc_.pictureValid())
        doc_.BuildPicture();
    return doc_.picture();
}

} // namespace rotamap
