#pragma once

#include "transformer/window/batch_dialog.h"
#include "widgets/qt_message_dialog.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace rotamap {

class Sounds;

// Everything the window asks the user, behind one interface so tests answer without a
// modal box.
class Prompts {
public:
    virtual ~Prompts() = default;
    // The message boxes.
    virtual pud::MessageDialog& messages() = 0;
    // Empty when the user cancels.
    virtual QString openFileName(const QString& caption) = 0;
    virtual QString saveFileName(const QString& caption, const QString& suggested) = 0;
    // The batch dialog; false when cancelled.
    virtual bool askBatch(BatchChoice& choice) = 0;
    // The directory picker; empty when cancelled.
    virtual QString chooseDirectory(const QString& start) = 0;
    virtual void showPreferences(Sounds& sounds) = 0;
    virtual void showTips() = 0;
    // The print dialog: true when the user goes on to print on `printer`.
    virtual bool print(QPrinter& printer) = 0;
    virtual void printSetup(QPrinter& printer) = 0;
    // Shows the pages that `paint` draws.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
};

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent) : parent_(parent), messages_(parent) {}
    pud::MessageDialog& messages() override { return messages_; }
    QString openFileName(const QString& caption) override;
    QString saveFileName(const QString& caption, const QString& suggested) override;
    bool askBatch(BatchChoice& choice) override;
    QString chooseDirectory(const QString& start) override;
    void showPreferences(Sounds& sounds) override;
    void showTips() override;
    bool print(QPrinter& printer) override;
    void printSetup(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;

private:
    QWidget* parent_;
    pud::QtMessageDialog messages_;
};

} // namespace rotamap
