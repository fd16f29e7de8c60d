#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QToolButton;

namespace forgemap {

class CForgemapDoc;

// The maps generated since the window opened, newest first: a small picture and the seed
// of each, one click to bring it back. They are the generations still on the document's
// undo stack, so nothing is kept twice; the map on screen is the one pressed in.
class CRecentMapsStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShown = 6;
    static constexpr int kColumns = 3;
    static constexpr int kThumbnail = 48; // pixels square

    explicit CRecentMapsStrip(CForgemapDoc& doc, QWidget* parent = nullptr);

    // The buttons, newest first.
    QList<QToolButton*> buttons() const;

private:
    void rebuild();

    CForgemapDoc& doc_;
    QGridLayout* grid_;
    QLabel* empty_; // said while no map was generated
};

} // namespace forgemap
