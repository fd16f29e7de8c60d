// Entry of libforgemap_window.so, which forgemap loads only when it opens its window, so
// that the command line never loads Qt. It runs on its own C++ runtime behind a C entry.

#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/qt_dialogs.h"

#include "common/command_line.h"
#include "common/export.h"
#include "widgets/qt_message_dialog.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The user's own folders: settings in the configuration folder, state in the data folder,
// the map handed to the editor in the user's private runtime folder, never in a temporary
// folder that other users can write to.
forgemap::UserFolders installedFolders(const std::filesystem::path& programDir) {
    auto folder = [](QStandardPaths::StandardLocation location, const QString& below) {
        const QString path = QStandardPaths::writableLocation(location) + below;
        QDir().mkpath(path);
        return std::filesystem::path(path.toStdString());
    };
    return {folder(QStandardPaths::AppConfigLocation, {}),
            folder(QStandardPaths::AppDataLocation, {}),
            folder(QStandardPaths::RuntimeLocation, QStringLiteral("/forgemap")),
            pud::installedDataDir(programDir, "forgemap")};
}

} // namespace

PUD_EXPORT int forgemap_window_main(int argc, char** argv) {
    using namespace forgemap;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Forgemap");
    QApplication::setDesktopFileName("forgemap");

    std::error_code error;
    std::filesystem::path startDir = std::filesystem::current_path(error);
    pud::QtMessageDialog messages;
    if (error) {
        messages.show("_getcwd error", {}, pud::MessageIcon::None, pud::MessageButtons::Ok);
        startDir = ".";
    }
    QtFileDialog files(startDir);
    const std::filesystem::path programDir = pud::programDir();
    CForgemapDoc doc(messages, files, startDir, programDir);
    if (runsInstalled(programDir))
        doc.useFolders(installedFolders(programDir));
    CForgemapDlg window(doc, messages);
    messages.setParent(&window);
    files.setParent(&window);
    window.growToScreen();
    window.show();
    window.start();
    if (argc == 2) {
        // A settings file given by the desktop opens as a dropped one would.
        const std::filesystem::path given = argv[1];
        std::string suffix = given.extension().string();
        for (char& c : suffix)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (suffix == ".fgs" || suffix == ".fgd")
            doc.loadSettingsFile(given);
        else
            doc.openMapFile(given);
    }
    return app.exec();
}
