/*
 * A QLabel that acts as a link. The style_ bit flags choose underline, sizing, cursor, focus and
 * which colour state shows. followLink opens url_ through QDesktopServices: on success it marks
 * the link visited, on failure it beeps and shows text from linkErrorText. Mouse, key and focus
 * events keep over_ and pressed_ current and repaint the colour from them.
 */
#include "generator/window/hyperlink.h"

#include "common/message_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

namespace forgemap {

namespace {

// Every state of a link is drawn in the same blue.
const QColor kLinkColour(0, 0, 255);
const QColor kFocusColour(0, 0, 255);
const QColor kVisitedColour(0, 0, 255);
const QColor kHoverColour(0, 0, 255);

// The failure codes the desktop's open call can stand for.
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

} // namespace

// Known codes get a fixed reason after "Can't open link:" and a blank line. Any other code gives
// its number, so 99 yields "Unknown Error (99) occurred."
std::string linkErrorText(int code) {
    const char* reason = nullptr;
    switch (code) {
    case 0:
        reason = "The operating system is out\nof memory or resources.";
        break;
    case 2:
        reason = "The specified file was not found.";
        break;
    case 3:
        reason = "The specified path was not found.";
        break;
    case 5:
        reason = "The operating system denied\naccess to the specified file.";
        break;
    case 8:
        reason = "There was not enough memory to complete the operation.";
        break;
    case 11:
        reason = "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
        break;
    case 26:
        reason = "A sharing violation occurred. ";
        break;
    case 27:
        reason = "The filename association is\nincomplete or invalid.";
        break;
    case 28:
        reason = "The DDE transaction could not\nbe completed because the request timed out.";
        break;
    case 29:
        reason = "The DDE transaction failed.";
        break;
    case 30:
        reason = "The DDE transaction could not\nbe completed because other DDE "
                 "transactions\nwere being processed.";
        break;
    case 31:
        reason = "There is no application associated\nwith the given filename extension.";
        break;
    case 32:
        reason = "The specified dynamic-link library was not found.";
        break;
    default:
        return "Can't open link:\n\nUnknown Error (" + std::to_string(code) + ") occurred.";
    }
    return std::string("Can't open link:\n\n") + reason;
}

CHyperLink::CHyperLink(const QString& text, pud::MessageDialog& messages, QWidget* parent)
    : QLabel(text, parent), messages_(messages), url_(text) {
    setTextFormat(Qt::PlainText);
    applyStyle();
}

void CHyperLink::setUrl(const QString& url) {
    url_ = url;
    // Text is set only on an empty label, so a label given its own text keeps it.
    if (text().isEmpty())
        setText(url_);
    setToolTip(url_);
}

bool CHyperLink::modifyLinkStyle(unsigned remove, unsigned add, bool redraw) {
    // A flag asked both removed and added is refused, and the style is left unchanged.
    if (remove & add)
        return false;
    style_ = (style_ & ~remove) | add;
    applyStyle();
    if (redraw)
        update();
    return true;
}

void CHyperLink::applyStyle() {
    QFont linkFont = font();
    linkFont.setUnderline(style_ & Underline);
    setFont(linkFont);
    if (style_ & SizeToText)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (style_ & DefaultCursor)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    setFocusPolicy(style_ & FocusOnClick ? Qt::StrongFocus : Qt::NoFocus);
    setToolTip(url_);
    showColour();
}

QColor CHyperLink::textColour() const {
    // Hover wins only with UseHoverColour. Pressed or focused comes next unless NoFocusColour is
    // set. Visited comes last.
    if (over_ && (style_ & UseHoverColour))
        return kHoverColour;
    if (pressed_ && !(style_ & NoFocusColour))
        return kFocusColour;
    return visited_ ? kVisitedColour : kLinkColour;
}

void CHyperLink::showColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour());
    setPalette(colours);
}

bool CHyperLink::followLink() {
    // In strict mode a malformed URL is invalid and never handed to the desktop.
    const QUrl target(url_, QUrl::StrictMode);
    const bool opened = target.isValid() && QDesktopServices::openUrl(target);
    if (opened) {
        visited_ = true;
        showColour();
        return true;
    }
    QApplication::beep();
    // An invalid URL reports the file-not-found text; a valid one that failed to open reports the
    // no-association text.
    messages_.show(linkErrorText(target.isValid() ? kNoAssociation : kFileNotFound), {},
                   pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
    return false;
}

void CHyperLink::enterEvent(QEnterEvent* event) {
    over_ = true;
    showColour();
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event) {
    over_ = false;
    showColour();
    QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
    // Other buttons keep the label's own handling.
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (style_ & FocusOnClick)
        setFocus(Qt::MouseFocusReason);
    // With OpenOnPress the press opens the link; otherwise the release does.
    if (style_ & OpenOnPress)
        followLink();
    pressed_ = true;
    showColour();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    // A release away from the link opens nothing, as with a button.
    if (event->button() == Qt::LeftButton && pressed_ && !(style_ & OpenOnPress) &&
        rect().contains(event->position().toPoint()))
        followLink();
    QLabel::mouseReleaseEvent(event);
}

void CHyperLink::keyPressEvent(QKeyEvent* event) {
    // Space opens the link whatever the style flags say.
    if (event->key() == Qt::Key_Space)
        followLink();
    else
        QLabel::keyPressEvent(event);
}

void CHyperLink::focusInEvent(QFocusEvent* event) {
    // Focus shows the pressed colour; losing focus clears both pressed and hover.
    pressed_ = true;
    showColour();
    QLabel::focusInEvent(event);
}

void CHyperLink::focusOutEvent(QFocusEvent* event) {
    pressed_ = false;
    over_ = false;
    showColour();
    QLabel::focusOutEvent(event);
}

} // namespace forgemap
