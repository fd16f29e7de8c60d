#pragma once

#include "common/message_dialog.h"

#include <QPointer>
#include <QWidget>

namespace pud {

// Messages as real message boxes over `parent`. An empty caption shows the application's
// name.
class QtMessageDialog : public MessageDialog {
public:
    explicit QtMessageDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer show(std::string_view text, std::string_view caption, MessageIcon icon,
                       MessageButtons buttons, const MessageDetail& detail = {}) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace pud
