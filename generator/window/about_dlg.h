#pragma once

#include <QDialog>

namespace pud {
class MessageDialog;
}

namespace forgemap {

class CHyperLink;

// "About": the program's icon, name and version, the homepage link (opened on release) and
// the mail link (opened on press).
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(pud::MessageDialog& messages, QWidget* parent = nullptr);

    CHyperLink* homepageLink() const { return homepage_; }
    CHyperLink* mailLink() const { return mail_; }

private:
    CHyperLink* homepage_;
    CHyperLink* mail_;
};

} // namespace forgemap
