#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace rotamap {

// "Tip of the Day": one line of "tips.txt" after another, going on where the last dialog
// stopped unless the file has changed since. The file is the first of the folders that
// holds one (a "tips.txt" of the user's before the shipped one), read whole when the
// dialog opens.
class CTipDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTipDlg(const QStringList& folders, QWidget* parent = nullptr);
    ~CTipDlg() override;
    QString tip() const;
    QPushButton* nextButton() const { return next_; }
    QCheckBox* startUpBox() const { return startUp_; }
    void nextTip();
    void accept() override;

private:
    bool loaded_ = false;
    std::string file_;
    std::size_t position_ = 0;
    QLabel* text_;
    QPushButton* next_;
    QCheckBox* startUp_;
};

} // namespace rotamap
