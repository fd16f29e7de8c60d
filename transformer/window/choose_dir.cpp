/*
 * A directory picker dialog, plus the check that runs when its OK is pressed. A folder tree backed
 * by QFileSystemModel writes the path of its current item into the name field. OK passes the
 * field's text to acceptChosenDirectory, which refuses certain characters, takes an existing
 * folder, or offers to create a missing one. Only a non-empty answer closes the dialog. Trailing
 * slashes are trimmed, and the folder becomes the process's current directory.
 */
#include "transformer/window/choose_dir.h"

#include "transformer/window/prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace rotamap {

QString acceptChosenDirectory(const QString& text, Prompts& prompts) {
    // The slash separates folders here; the other characters cannot be part of a name.
    for (QChar c : QStringLiteral("*?|<>\":"))
        if (text.contains(c)) {
            // Any one of the listed characters is enough to refuse the name; the empty result
            // keeps the picker open.
            prompts.messages().show(
                QStringLiteral("%1 is not a valid pathname.").arg(text).toStdString(), {},
                pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
            return {};
        }
    // An existing folder is returned exactly as typed; trimming happens in CChooseDir::accept.
    if (QFileInfo(text).isDir())
        return text;
    // No, or a closed message box, gives an empty result, and the picker stays open.
    if (prompts.messages().show(
            QStringLiteral("Directory %1 does not exist.\nCreate this directory?")
                .arg(text)
                .toStdString(),
            {}, pud::MessageIcon::Question, pud::MessageButtons::YesNo) != pud::MessageAnswer::Yes)
        return {};
    // QDir::mkdir creates only the last folder of the path, so a missing parent folder makes it
    // fail and shows this message.
    if (!QDir().mkdir(text)) {
        prompts.messages().show(
            QStringLiteral("There was a problem creating %1.\nThe new directory was not created.")
                .arg(text)
                .toStdString(),
            {}, pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
        return {};
    }
    return text;
}

CChooseDir::CChooseDir(const QString& start, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), model_(new QFileSystemModel(this)), tree_(new QTreeView),
      name_(new QLineEdit(start)) {
    setWindowTitle(QStringLiteral("Choose Directory"));
    // The model lists folders only, leaving out the "." and ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooting the model at the file system root lets the tree reach any folder.
    model_->setRootPath(QDir::rootPath());
    tree_->setModel(model_);
    // Only the name column stays visible; size, type and date are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    // Only an existing starting folder is selected; otherwise the tree opens with nothing current
    // and the typed text stays.
    if (QFileInfo(start).isDir())
        tree_->setCurrentIndex(model_->index(start));
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { name_->setText(model_->filePath(index)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChooseDir::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Directory &name:"));
    label->setBuddy(name_);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    tree_->setFocus();
}

void CChooseDir::accept() {
    QString taken = acceptChosenDirectory(name_->text(), prompts_);
    if (taken.isEmpty())
        return;
    // For example, "/maps//" becomes "/maps"; the size check keeps a lone "/" root intact.
    while (taken.size() > 1 && taken.endsWith('/'))
        taken.chop(1);
    chosen_ = taken;
    // The chosen folder becomes the current one, where Tip of the Day then looks for its file.
    QDir::setCurrent(chosen_);
    QDialog::accept();
}

} // namespace rotamap
