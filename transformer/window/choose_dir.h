#pragma once

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace rotamap {

class Prompts;

// The rules of OK in the directory picker: a name with * ? | / < > " : is refused, an
// existing folder is taken, a missing one is created if the user agrees. Gives the folder
// taken, or an empty text when the picker stays open.
QString acceptChosenDirectory(const QString& text, Prompts& prompts);

// "Choose Directory": a tree of folders and the folder's name, checked on OK.
class CChooseDir : public QDialog {
    Q_OBJECT

public:
    CChooseDir(const QString& start, Prompts& prompts, QWidget* parent = nullptr);
    QString chosen() const { return chosen_; }
    void accept() override;

private:
    Prompts& prompts_;
    QFileSystemModel* model_;
    QTreeView* tree_;
    QLineEdit* name_;
    QString chosen_;
};

} // namespace rotamap
