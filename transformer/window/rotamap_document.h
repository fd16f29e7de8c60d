#pragma once

#include "transformer/core/rotamap_doc.h"
#include "transformer/core/transform.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace rotamap {

// One open file, shared by all of its windows. Every change goes through here, and the
// document tells its windows what changed.
class RotamapDocument : public QObject {
    Q_OBJECT

public:
    explicit RotamapDocument(QObject* parent = nullptr);

    // A failure's reason is the text the windows show.
    pud::FileResult open(const QString& path);
    pud::FileResult saveAs(const QString& path);
    pud::FileResult save() { return saveAs(path()); }
    QString path() const;
    // The file name the windows show, "Untitled" before the first save.
    QString title() const;

    const CRotamapDoc& core() const { return doc_; }
    bool isModified() const { return doc_.IsModified(); }
    QUndoStack* undoStack() { return &undoStack_; }

    // A turn or mirror, one undoable step; undo gives back the bytes held before it (a
    // turn pulls units at the edge onto the map, so the opposite turn would not). A map
    // that cannot be turned is left as it is, and `refused` says why.
    void transform(Transform transform);
    void applyWithoutUndo(Transform transform);
    // Edits in place, each one undoable step (typing in the description merges into one).
    // The era the game loads, as the terrain radios show it (CRotamapDoc::SetTerrainEra).
    void setTerrainEra(int era);
    // False (nothing stored) for a text longer than the section holds or with a character
    // the file cannot hold: its texts are in Latin-1, one byte a character.
    bool setDescription(const QString& text);
    static bool fitsCodePage(const QString& text);
    void restore(const std::vector<std::uint8_t>& image, std::int16_t pictureEra);
    pud::FileResult compare(const QString& otherPath);
    // Writes the picture beside the file: `bitmapWritten` with its path, or `refused` why not.
    pud::FileResult exportBitmap();
    // Draws the picture if the image changed since it was last drawn.
    const MapPicture& currentPicture();
    // A section chosen in a section tree: the hex dumps of this document move there.
    void chooseSection(const QString& name) { emit sectionChosen(name); }

    int frameCount() const { return frames_; }
    void addFrame() { ++frames_; }
    void removeFrame() { --frames_; }
    // The user has answered the Exit question for this document: its windows close without
    // asking again.
    bool closeAnswered() const { return closeAnswered_; }
    void setCloseAnswered() { closeAnswered_ = true; }

signals:
    void changed();
    void sectionChosen(const QString& name);
    // A command that changed nothing, and why.
    void refused(const QString& reason);
    void bitmapWritten(const QString& path);

private:
    bool edit(int id, const QString& text, const std::function<bool()>& change);

    CRotamapDoc doc_;
    QUndoStack undoStack_;
    int frames_ = 0;
    bool closeAnswered_ = false;
};

} // namespace rotamap
