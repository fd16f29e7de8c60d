#include "generator/window/help_window.h"

#include <QKeyEvent>
#include <QUrl>

namespace forgemap {

CHelpWindow::CHelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("helpWindow");
    setWindowTitle("Forgemap Help");
    setOpenExternalLinks(true);
    setSource(QUrl("qrc:/forgemap/help.html"));
    resize(640, 720);
}

void CHelpWindow::keyPressEvent(QKeyEvent* event) {
    // A window of its own, closed by Escape as a dialog would be.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QTextBrowser::keyPressEvent(event);
}

} // namespace forgemap
