// Entry of librotamap_window.so, which rotamap loads only when it opens its window, so that
// the command line never loads Qt. It runs on its own C++ runtime behind a C entry.

#include "transformer/window/main_frame.h"
#include "transformer/window/prompts.h"

#include "transformer/window/sounds.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString programFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int rotamap_window_main(int argc, char** argv) {
    using namespace rotamap;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ripple"));
    QApplication::setOrganizationName(QStringLiteral("ripple"));

    QtPrompts prompts(nullptr);
    // The shipped sounds lie beside the program in the build, in ../lib/rotamap installed.
    QtSounds sounds({QDir::currentPath(), programFolder(),
                     programFolder() + QStringLiteral("/../lib/rotamap")});
    sounds.play(QStringLiteral("pnready.wav"));
    CMainFrame window(prompts, sounds);
    window.show();
    for (int i = 1; i < argc; ++i)
        window.openFile(QString::fromLocal8Bit(argv[i]));
    if (QSettings().value(QStringLiteral("Tip/StartUp"), 0).toInt() == 0)
        prompts.showTips();
    return app.exec();
}
