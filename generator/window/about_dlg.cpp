/*
 * Builds the About dialog: the parent's window icon at 32 x 32, the name and version, a homepage
 * link, a mail link and an OK button, laid out at a fixed size. Both links are CHyperLink widgets
 * given the shared message dialog.
 */
#include "generator/window/about_dlg.h"

#include "generator/window/hyperlink.h"
#include "generator/window/project_links.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace forgemap {

CAboutDlg::CAboutDlg(pud::MessageDialog& messages, QWidget* parent)
    : QDialog(parent), homepage_(new CHyperLink(kHomepageUrl, messages)),
      mail_(new CHyperLink(kMailAddress, messages)) {
    setObjectName("aboutDialog");
    setWindowTitle("About");
    homepage_->setObjectName("homepageLink");
    mail_->setObjectName("mailLink");
    // The mail link's target gets a mailto: prefix, and its style is changed so it opens on press
    // rather than on release.
    mail_->setUrl(QString("mailto:") + kMailAddress);
    mail_->modifyLinkStyle(0, CHyperLink::OpenOnPress);

    auto* icon = new QLabel;
    // Without a parent the icon label stays empty.
    if (parent)
        icon->setPixmap(parent->windowIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel("Forgemap 2.12"));
    text->addSpacing(8);
    text->addWidget(new QLabel("Forgemap Homepage"));
    text->addWidget(homepage_);
    text->addSpacing(8);
    text->addWidget(new QLabel("E-Mail comments and problems to:"));
    text->addWidget(mail_);
    text->addSpacing(8);
    text->addWidget(new QLabel("MIT License"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace forgemap
