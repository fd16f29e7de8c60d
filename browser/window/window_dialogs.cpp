/*
 * These are the Qt dialogs behind the window's dialog interface. Each method opens a standard file
 * dialog, or hands off to the pud print helpers, and turns Cancel into an empty string or nullopt.
 * The single message dialog member is reparented to each caller. saveGifFile adds a resolution
 * panel to Qt's own file dialog. The panel's clicks write straight into the caller's variable, so
 * a click counts even when the dialog is then cancelled.
 */
#include "window_dialogs.h"

#include "mapvista_icon.h"
#include "widgets/print_dialogs.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mapvista {

namespace {

// The resolution buttons in the order of ExportResolution.
const char* const kResolutionLabels[] = {"128x128", "256x256",   "512x512",
                                         "768x768", "1024x1024", "Screen Size"};

} // namespace

pud::MessageDialog& QtWindowDialogs::messages(QWidget* parent) {
    // The one member is moved under whichever parent asked last.
    messages_.setParent(parent);
    return messages_;
}

QString QtWindowDialogs::openFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Pud Files (*.pud)"));
}

std::optional<QStringList> QtWindowDialogs::browseFiles(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Browse"), QString(),
                       QStringLiteral("Pud Files (*.pud)"));
    // Cancel gives nullopt, apart from any list of chosen paths. ExistingFiles allows several
    // existing files to be picked at once.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Browse"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFiles();
}

QString QtWindowDialogs::openFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Open Folder"));
}

QString QtWindowDialogs::saveCsvFile(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Export Report as CSV"), QString(),
                       QStringLiteral("CSV Files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added when a typed name has none, and report.csv is the suggested name.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("report.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtWindowDialogs::saveInfoFile(QWidget* parent, const QString& defaultName) {
    // The default name is passed as the starting location and also preselected as the file.
    QFileDialog dialog(parent, QString(), defaultName, QStringLiteral("PUD Info Files (*.pfo)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pfo"));
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtWindowDialogs::saveGifFile(QWidget* parent, const QString& defaultName,
                                     ExportResolution& resolution) {
    QFileDialog dialog(parent, QStringLiteral("Save GIF File"), QString(),
                       QStringLiteral("GIF Files (*.gif);;PNG Files (*.png)"));
    // The resolution panel goes below the standard controls, which needs Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("gif"));
    dialog.selectFile(defaultName);

    auto* group = new QGroupBox(QStringLiteral("GIF File Resolution"), &dialog);
    auto* row = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    // Button ids are indices into the labels, which follow ExportResolution's order, so an id
    // casts straight to the enum. The current resolution's button starts checked.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kResolutionLabels[i]), group);
        button->setChecked(i == static_cast<int>(resolution));
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    // The lambda holds a reference to the caller's variable. This holds only while the local
    // dialog runs, which the synchronous exec guarantees.
    QObject::connect(buttons, &QButtonGroup::idClicked, &dialog,
                     [&resolution](int id) { resolution = static_cast<ExportResolution>(id); });
    // The panel is appended as a new row spanning all columns only when the dialog's layout is a
    // grid; otherwise it has no place in the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtWindowDialogs::print(QWidget* parent, QPrinter& printer) {
    // The result is the helper's answer, true when printing goes ahead.
    return pud::askPrint(parent, printer);
}

void QtWindowDialogs::printSetup(QWidget* parent, QPrinter& printer) {
    pud::askPrintSetup(parent, printer);
}

void QtWindowDialogs::printPreview(QWidget* parent, QPrinter& printer,
                                   const std::function<void(QPrinter*)>& paint) {
    pud::showPrintPreview(parent, printer, paint);
}

void QtWindowDialogs::about(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("About Mapvista"));
    // Every widget is parented to the dialog, and the layouts become owned once added, so all are
    // freed with the local dialog.
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(mapvistaIcon().pixmap(48, 48));
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(QStringLiteral("Mapvista version 1.1"), &dialog));
    text->addWidget(new QLabel(QStringLiteral("MIT License"), &dialog));
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(ok, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(ok);
    dialog.exec();
}

} // namespace mapvista
