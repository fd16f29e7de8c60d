#include "generator/window/qt_dialogs.h"

#include <algorithm>

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

namespace forgemap {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

std::filesystem::path toPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

} // namespace

QString filterExtension(const QString& nameFilter) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString qtNameFilters(std::string_view filter) {
    const QStringList parts = qs(filter).split('|', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

MessageAnswer QtMessageDialog::show(std::string_view text, std::string_view caption,
                                    MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(boxIcon(icon), qs(caption), qs(text), boxButtons(buttons), parent_);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default: // the box was closed without a button
        return buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::OkCancel
                   ? MessageAnswer::Cancel
                   : MessageAnswer::Ok;
    }
}

std::optional<std::filesystem::path>
QtFileDialog::openFile(std::string_view filter, std::string_view initialName, std::string_view) {
    std::filesystem::path start = folder_ / std::filesystem::path(std::string(initialName));
    if (start.filename().string().find('*') != std::string::npos)
        start = start.parent_path();
    const QString name =
        QFileDialog::getOpenFileName(parent_, QString(), qs(start.string()), qtNameFilters(filter));
    if (name.isEmpty())
        return std::nullopt;
    return toPath(name);
}

std::optional<std::filesystem::path> QtFileDialog::saveFile(std::string_view filter,
                                                            std::string_view initialName,
                                                            std::string_view defaultExtension) {
    std::optional<SaveChoice> choice = saveFileOfType(filter, initialName, defaultExtension);
    if (!choice)
        return std::nullopt;
    return choice->path;
}

std::optional<SaveChoice> QtFileDialog::saveFileOfType(std::string_view filter,
                                                       std::string_view initialName,
                                                       std::string_view defaultExtension) {
    QFileDialog dialog(parent_, QString(),
                       qs((folder_ / std::filesystem::path(std::string(initialName))).string()),
                       qtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(qs(defaultExtension));
    // A bare name takes the ending of the type the user chose.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, defaultExtension](const QString& nameFilter) {
                         const QString ending = filterExtension(nameFilter);
                         dialog.setDefaultSuffix(ending.isEmpty() ? qs(defaultExtension) : ending);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const auto type = qtNameFilters(filter).split(";;").indexOf(dialog.selectedNameFilter());
    return SaveChoice{toPath(dialog.selectedFiles().front()), std::max<int>(0, int(type))};
}

} // namespace forgemap
