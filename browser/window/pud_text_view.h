#pragma once

#include "mapvista_doc.h"

#include <QAbstractScrollArea>

namespace mapvista {

// The information pane: the report lines in a 10-point monospaced font, scrolling when
// they do not fit.
class CPudTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CPudTextView(CMapvistaDoc& doc, QWidget* parent = nullptr);

    // The lines as shown, one per line.
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollSizes();

    CMapvistaDoc& doc_;
};

} // namespace mapvista
