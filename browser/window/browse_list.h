#pragma once

#include "browse_filter.h"
#include "browse_list_model.h"

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTableView;

namespace mapvista {

// The side list of the browse set: a filter row (name text, players, size, era) over a
// table sorted by any column. Choosing a row, with the mouse or with the arrows,
// PageUp/PageDown, Home/End and Space (the next row), asks for that file.
class CBrowseList : public QWidget {
    Q_OBJECT

public:
    explicit CBrowseList(QWidget* parent = nullptr);

    void setPaths(const QStringList& paths);
    // Marks the row of the set's `index` as current without asking for it again.
    void showIndex(int index);
    // Steps with a key pressed elsewhere in the window; false for a key that does not step.
    bool stepKey(QKeyEvent* event);

    CBrowseListModel& model() { return model_; }
    CBrowseFilter& filter() { return filter_; }
    QTableView* table() const { return table_; }
    QLineEdit* nameBox() const { return nameBox_; }
    QComboBox* playersBox() const { return playersBox_; }
    QComboBox* sizeBox() const { return sizeBox_; }
    QComboBox* eraBox() const { return eraBox_; }

signals:
    // The row of the set's `index` was chosen.
    void indexChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CBrowseListModel model_;
    CBrowseFilter filter_;
    QTableView* table_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QComboBox* playersBox_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    QComboBox* eraBox_ = nullptr;
    bool showing_ = false; // the current row is being set from the document
};

} // namespace mapvista
