// Entry of librotamap_window.so, which rotamap loads only when it opens its window, so that
// the command line never loads Qt. It runs on its own C++ runtime behind a C entry.

#include "transformer/window/data_folders.h"
#include "transformer/window/main_frame.h"
#include "transformer/window/prompts.h"

#include "transformer/window/sounds.h"

#include "common/export.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>

namespace {

// The start-up picture, drawn here: 401 x 233, the program's name on a map-coloured ground.
QPixmap splashPicture() {
    QPixmap picture(401, 233);
    picture.fill(QColor(16, 80, 0));
    QPainter painter(&picture);
    painter.fillRect(picture.rect().adjusted(12, 12, -12, -12), QColor(0, 32, 128));
    QFont font = painter.font();
    font.setPointSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("ripple"));
    return picture;
}

} // namespace

PUD_EXPORT int rotamap_window_main(int argc, char** argv) {
    using namespace rotamap;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ripple"));
    QApplication::setOrganizationName(QStringLiteral("ripple"));

    QtPrompts prompts(nullptr);
    QtSounds sounds(dataFolders());
    sounds.play(QStringLiteral("pnready.wav"));
    CMainFrame window(prompts, sounds);
    window.show();
    // Closed after two seconds, or at once by a click.
    QSplashScreen splash(splashPicture());
    splash.show();
    QTimer::singleShot(2000, &splash, &QWidget::close);
    for (int i = 1; i < argc; ++i)
        window.openFile(QString::fromLocal8Bit(argv[i]));
    if (QSettings().value(QStringLiteral("Tip/StartUp"), 0).toInt() == 0)
        prompts.showTips();
    return app.exec();
}
