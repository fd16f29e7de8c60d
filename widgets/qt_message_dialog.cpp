/*
 * Turns a message request into a modal QMessageBox over `parent_` and turns the pressed button
 * back into a MessageAnswer. The icon and button choices are mapped to Qt's own values. The detail
 * goes under the text: a single line as it is, or a list trimmed to a few entries with the whole
 * list under "Show Details...". With no caption, the box is titled with the application's name.
 */
#include "widgets/qt_message_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

namespace pud {

namespace {

QString qs(std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value the switch does not list, gives a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    // MessageButtons::Ok, and any value the switch does not list, gives a lone OK button.
    return QMessageBox::Ok;
}

// A list shows its first few entries at once, and every one of them under "Show
// Details...".
void showList(QMessageBox& box, const std::vector<std::string>& list) {
    constexpr std::size_t kShown = 8;
    QStringList all;
    for (const std::string& entry : list)
        all << qs(entry);
    // mid takes fewer than kShown when the list is shorter. With 10 entries, 8 are shown and then
    // "... and 2 more".
    QStringList shown = all.mid(0, kShown);
    if (list.size() > kShown)
        shown << QStringLiteral("... and %1 more").arg(list.size() - kShown);
    box.setInformativeText(shown.join('\n'));
    box.setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 480px; }")); // a path a line
    // The details pane appears only when entries were cut, so it always holds more than the
    // informative text.
    if (list.size() > kShown)
        box.setDetailedText(all.join('\n'));
}

} // namespace

MessageAnswer QtMessageDialog::show(std::string_view text, std::string_view caption,
                                    MessageIcon icon, MessageButtons buttons,
                                    const MessageDetail& detail) {
    QMessageBox box(boxIcon(icon), caption.empty() ? QApplication::applicationName() : qs(caption),
                    qs(text), boxButtons(buttons), parent_);
    // A non-empty `line` wins, and the list is then ignored even if it has entries.
    if (!detail.line.empty())
        box.setInformativeText(qs(detail.line));
    else if (!detail.list.empty())
        showList(box, detail.list);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default: // the box was closed without a button
        // Boxes that offer Cancel read a close as Cancel, and all the others read it as Ok.
        return buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::OkCancel
                   ? MessageAnswer::Cancel
                   : MessageAnswer::Ok;
    }
}

} // namespace pud
