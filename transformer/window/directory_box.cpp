/*
 * Builds the folder row used by the dialogs: the given path field beside a Choose button that asks
 * for a folder through Prompts.
 */
#include "transformer/window/directory_box.h"

#include "transformer/window/prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace rotamap {

QGroupBox* directoryBox(const QString& title, QLineEdit* directory, Prompts& prompts) {
    auto* choose = new QPushButton(QStringLiteral("Choose"));
    // The field is the connection's context, so the slot goes away with the field; prompts is
    // captured by reference and must outlive it.
    QObject::connect(choose, &QPushButton::clicked, directory, [directory, &prompts] {
        const QString chosen = prompts.chooseDirectory(directory->text());
        // An empty answer means the picker was cancelled, and the field keeps its old text.
        if (!chosen.isEmpty())
            directory->setText(chosen);
    });
    auto* box = new QGroupBox(title);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(directory);
    layout->addWidget(choose);
    return box;
}

} // namespace rotamap
