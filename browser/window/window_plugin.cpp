// Entry of libmapvista_window.so, loaded by `mapvista` only when a window opens, so that
// the command line never loads Qt Widgets.

#include "main_frame.h"

#include "common/export.h"

#include <QApplication>
#include <QScreen>

using namespace mapvista;

PUD_EXPORT int mapvista_run_window(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mapvista"));
    QApplication::setApplicationName(QStringLiteral("Mapvista"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mapvista"));
    QApplication::setDesktopFileName(QStringLiteral("mapvista"));

    CMainFrame frame;
    // Without a window manager "maximised" means nothing: start at the screen's size.
    frame.resize(frame.screen()->availableSize());
    frame.showMaximized();
    QStringList paths;
    for (int i = 1; i < argc; ++i)
        paths << QString::fromLocal8Bit(argv[i]);
    frame.openFiles(paths);
    return QApplication::exec();
}
