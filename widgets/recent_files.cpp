#include "widgets/recent_files.h"

#include <QSettings>

namespace pud {

namespace {

const QString kSection = QStringLiteral("Recent File List");

} // namespace

void RecentFiles::load(QSettings& settings) {
    paths_.clear();
    settings.beginGroup(kSection);
    for (int i = 1; i <= maximum_; ++i) {
        QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !paths_.contains(path))
            paths_ << path;
    }
    settings.endGroup();
}

void RecentFiles::save(QSettings& settings) const {
    settings.beginGroup(kSection);
    settings.remove(QString());
    for (int i = 0; i < paths_.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), paths_.at(i));
    settings.endGroup();
}

void RecentFiles::add(const QString& path) {
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > maximum_)
        paths_.removeLast();
}

void RecentFiles::remove(const QString& path) {
    paths_.removeAll(path);
}

QString RecentFiles::shortName(const QString& path, int length) {
    if (path.size() <= length)
        return path;
    // The root ("/" or the first folder) stays; the folders after it give way to "..."
    // from the left until the rest fits. A file name too long for any of that stands alone.
    QStringList parts = path.split(QLatin1Char('/'));
    const QString fileName = parts.takeLast();
    if (parts.size() < 2)
        return fileName;
    const QString root = parts.takeFirst() + QLatin1Char('/');
    while (!parts.isEmpty()) {
        parts.removeFirst();
        QString shortened = root + QStringLiteral("...");
        for (const QString& part : parts)
            shortened += QLatin1Char('/') + part;
        shortened += QLatin1Char('/') + fileName;
        if (shortened.size() <= length)
            return shortened;
    }
    return fileName;
}

} // namespace pud
