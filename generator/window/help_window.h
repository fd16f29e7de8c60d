#pragma once

#include <QTextBrowser>

namespace forgemap {

// Help Contents: the program's own help page.
class CHelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace forgemap
