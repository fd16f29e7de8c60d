#pragma once

#include "common/file_io.h"

#include <QWidget>

namespace rotamap {

class CMapTreeView;
class CPudView;
class CRotamapView;
class Prompts;
class RotamapDocument;

// A child window of one document: the map form, or the section tree beside the hex dump.
// Closing the last window of a document with unsaved changes asks whether to save them.
// A window counts as gone once its close is accepted, though it is deleted later.
class CChildFrame : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Map, HexDump };

    CChildFrame(RotamapDocument& document, Kind kind, Prompts& prompts, QWidget* parent = nullptr);
    ~CChildFrame() override;

    RotamapDocument& document() { return document_; }
    Kind kind() const { return kind_; }
    CPudView* pudView() const { return pudView_; }
    CRotamapView* hexView() const { return hexView_; }
    CMapTreeView* treeView() const { return treeView_; }

    // Asks whether to save unsaved changes: true when the window may close (saved, or the
    // changes given up), false on Cancel or when the save failed.
    bool settleUnsaved();
    bool save();
    bool saveAs();
    void compare();
    // F6 and Shift+F6: the focus to the other pane of a hex-dump window (there are two).
    void nextPane();
    // The second and later windows of one kind on one file say which they are ("map.pud:2").
    int number() const { return number_; }
    void setNumber(int number);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateTitle();
    // False after showing why the file could not be read or written.
    bool told(const pud::FileResult& result);

    RotamapDocument& document_;
    Kind kind_;
    Prompts& prompts_;
    CPudView* pudView_ = nullptr;
    CRotamapView* hexView_ = nullptr;
    CMapTreeView* treeView_ = nullptr;
    bool closed_ = false;
    int number_ = 1;
};

} // namespace rotamap
