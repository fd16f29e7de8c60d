#pragma once

#include "mapvista_doc.h"

#include <QAbstractScrollArea>

namespace mapvista {

// The information pane: the report lines, then what the map check found (its findings and
// fairness table), in a 10-point monospaced font, scrolling when they do not fit.
class CPudTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CPudTextView(CMapvistaDoc& doc, QWidget* parent = nullptr);

    // The information text, one line each (what Save PUD Info writes).
    QString text() const;
    // Every line shown: the information text, a blank line, the check's lines.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollSizes();

    CMapvistaDoc& doc_;
};

} // namespace mapvista
