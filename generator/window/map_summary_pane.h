#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace forgemap {

class CForgemapDoc;

// What the map check says of the map shown, under the sliders: the one line of figures, a
// warning when the last generation could not place everything, and the full fairness table
// a click away, in a small window of its own that follows each new map.
class CMapSummaryPane : public QWidget {
    Q_OBJECT

public:
    explicit CMapSummaryPane(CForgemapDoc& doc, QWidget* parent = nullptr);

    // The fairness table's window, once opened.
    QDialog* fairnessWindow() const { return fairnessWindow_; }
    void showFairnessTable();

private:
    void showSummary();
    QString tableText() const;

    CForgemapDoc& doc_;
    QLabel* line_ = nullptr;
    QLabel* warning_ = nullptr;
    QPushButton* tableButton_ = nullptr;
    QPointer<QDialog> fairnessWindow_;
    QPlainTextEdit* table_ = nullptr;
};

} // namespace forgemap
