#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <string>

namespace pud {
class MessageDialog;
}

namespace forgemap {

// A text that is a link: drawn in the link colours with an underline, a hand cursor and the
// target as its tooltip. It opens its target through the desktop's URL handlers on a click
// (on the press or on the release) or on Space, and tells the user when that fails.
class CHyperLink : public QLabel {
    Q_OBJECT

public:
    // Style flags; the start value is Underline | SizeToText | FocusOnClick.
    enum LinkStyle : unsigned {
        Underline = 0x01,
        UseHoverColour = 0x02,
        SizeToText = 0x04,
        OpenOnPress = 0x08,
        FocusOnClick = 0x10,
        DefaultCursor = 0x20,
        NoFocusColour = 0x40,
    };

    // The target is `text` until setUrl gives another.
    CHyperLink(const QString& text, pud::MessageDialog& messages, QWidget* parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString& url);
    unsigned linkStyle() const { return style_; }
    // False, and nothing changed, when a flag is both removed and added.
    bool modifyLinkStyle(unsigned remove, unsigned add, bool redraw = true);
    bool visited() const { return visited_; }
    // The colour the text is drawn in now.
    QColor textColour() const;

    // Opens the target; true when it opened.
    bool followLink();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyle();
    void showColour();

    pud::MessageDialog& messages_;
    QString url_;
    unsigned style_ = Underline | SizeToText | FocusOnClick;
    bool over_ = false;
    bool pressed_ = false; // has the focus or was clicked
    bool visited_ = false;
};

// "Can't open link:" and the reason for a failure code of the system's open call.
std::string linkErrorText(int code);

} // namespace forgemap
