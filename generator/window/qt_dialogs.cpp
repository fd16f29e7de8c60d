/*
 * Adapts the core's file-dialog port to Qt dialogs. The core passes filters as "Name
 * (*.ext)|*.ext|...", which qtNameFilters turns into Qt's ";;"-joined names. filterExtension pulls
 * the ending back out of a chosen name so a save dialog can append it. Each dialog starts at
 * folder_ joined with the suggested name, and a cancelled dialog yields an empty optional.
 */
#include "generator/window/qt_dialogs.h"

#include <algorithm>

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace forgemap {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path toPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

} // namespace

QString filterExtension(const QString& nameFilter) {
    // Captures the word after the first "(*.": "GIF File (*.gif)" gives "gif", while "All Files
    // (*.*)" has no word there and gives empty.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString qtNameFilters(std::string_view filter) {
    // Keeps the even parts, the display names, and drops the patterns after them; SkipEmptyParts
    // also removes the empty pieces of the trailing "||". Example: "A (*.a)|*.a|B (*.b)|*.b||"
    // gives "A (*.a);;B (*.b)".
    const QStringList parts = qs(filter).split('|', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}

std::optional<std::filesystem::path>
QtFileDialog::openFile(std::string_view filter, std::string_view initialName, std::string_view) {
    // A suggested name containing '*' is a pattern, not a file, so the dialog opens in its folder
    // instead.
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
    // saveFile is saveFileOfType without the index of the chosen type.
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
    // The type is the chosen filter's position in the same list the dialog was built from; indexOf
    // gives -1 when absent, which max turns into 0, the first type.
    const auto type = qtNameFilters(filter).split(";;").indexOf(dialog.selectedNameFilter());
    return SaveChoice{toPath(dialog.selectedFiles().front()), std::max<int>(0, int(type))};
}

} // namespace forgemap
