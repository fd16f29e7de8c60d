#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace pud {

// The recent-file list of a File menu, newest first, kept in the settings under
// "Recent File List" as "File1", "File2", ...
class RecentFiles {
public:
    static constexpr int kShownLength = 30;

    explicit RecentFiles(int maximum) : maximum_(maximum) {}
    int maximum() const { return maximum_; }

    void load(QSettings& settings);
    void save(QSettings& settings) const;

    // Puts `path` first, dropping an older entry of it and the oldest beyond the maximum.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return paths_; }

    // `path` as the menu shows it: whole when it fits in `length` characters, else with
    // the leading folders after the root replaced by "...", else the file name alone.
    static QString shortName(const QString& path, int length = kShownLength);

private:
    int maximum_;
    QStringList paths_;
};

} // namespace pud
