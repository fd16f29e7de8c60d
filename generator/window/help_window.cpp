#include "generator/window/help_window.h"

#include <QUrl>

namespace forgemap {

CHelpWindow::CHelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("helpWindow");
    setWindowTitle("Forgemap Help");
    setOpenExternalLinks(true);
    setSource(QUrl("qrc:/forgemap/help.html"));
    resize(640, 720);
}

} // namespace forgemap
