#pragma once

#include "transformer/core/rotamap_doc.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>

#include <cstdint>
#include <span>

class QMenu;

namespace rotamap {

class RotamapDocument;

// The hex dump of a scenario, one section at a time, or its plain map picture.
class CRotamapView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Mode { Map, Hex };

    explicit CRotamapView(RotamapDocument& document, QWidget* parent = nullptr);
    RotamapDocument& document() { return document_; }

    // One 76-character line: offset, 16 byte cells, the 16 characters.
    static QString dumpLine(std::span<const std::uint8_t> image, int offset);

    Mode mode() const { return mode_; }
    void toggleMode();
    void showSection(const QString& name);
    // The byte offset the first visible line shows.
    int firstLineOffset() const;
    // The cells drawn red within the first `lines` lines shown: x the character column of
    // the byte's hex cell, y the line.
    QList<QPoint> markedCells(int lines) const;
    // The right-button menu, built as it opens; the window connects its commands.
    QMenu* buildContextMenu(QWidget* parent);
    // Moves to the next (or previous) run of bytes that Compare found, in the section that
    // holds it, and marks it as the current one; false when there is none that way.
    bool showDifference(bool forward);
    // The run last moved to, drawn apart from the other differences; first -1 for none.
    DiffRange currentDifference() const { return current_; }
    int sectionIndex() const { return sectionIndex_; }

signals:
    // The dump moved to the section of that index (the tree follows).
    void sectionShown(int index);
    // Commands of the right-button menu that the frame carries out.
    void compareRequested();
    void saveRequested();
    void saveAsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Home and End: the first and the last line of the section.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollRange();

    RotamapDocument& document_;
    Mode mode_ = Mode::Hex;
    int sectionIndex_ = 0;
    int sectionOffset_ = 0;
    int sectionLength_ = 0;
    DiffRange current_{-1, -1};
};

} // namespace rotamap
