#pragma once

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

signals:
    // Commands of the right-button menu that the frame carries out.
    void compareRequested();
    void saveRequested();
    void saveAsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateScrollRange();

    RotamapDocument& document_;
    Mode mode_ = Mode::Hex;
    int sectionIndex_ = 0;
    int sectionOffset_ = 0;
    int sectionLength_ = 0;
};

} // namespace rotamap
