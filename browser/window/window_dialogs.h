#pragma once

#include "browser/core/picture_export.h"
#include "widgets/qt_message_dialog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace mapvista {

// Every box and dialog the window shows goes through this interface, so that tests can
// answer them without a modal loop.
class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;

    // The message boxes, shown over `parent`.
    virtual pud::MessageDialog& messages(QWidget* parent) = 0;
    // Open: one scenario file, or empty on Cancel.
    virtual QString openFile(QWidget* parent) = 0;
    // Browse: the chosen files, or nothing on Cancel.
    virtual std::optional<QStringList> browseFiles(QWidget* parent) = 0;
    // Open Folder: the chosen folder, or empty on Cancel.
    virtual QString openFolder(QWidget* parent) = 0;
    // Export Report as CSV: the chosen path, or empty on Cancel.
    virtual QString saveCsvFile(QWidget* parent) = 0;
    // Save PUD Info File: the chosen path, or empty on Cancel.
    virtual QString saveInfoFile(QWidget* parent, const QString& defaultName) = 0;
    // Save GIF File: the chosen path, or empty on Cancel. `resolution` follows the
    // resolution buttons as they are clicked.
    virtual QString saveGifFile(QWidget* parent, const QString& defaultName,
                                ExportResolution& resolution) = 0;
    // Print: true when the user confirms printing on `printer`.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    // Print Setup.
    virtual void printSetup(QWidget* parent, QPrinter& printer) = 0;
    // Print Preview: shows the pages that `paint` draws.
    virtual void printPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter*)>& paint) = 0;
    // About.
    virtual void about(QWidget* parent) = 0;
};

// The Qt dialogs.
class QtWindowDialogs : public WindowDialogs {
public:
    pud::MessageDialog& messages(QWidget* parent) override;
    QString openFile(QWidget* parent) override;
    std::optional<QStringList> browseFiles(QWidget* parent) override;
    QString openFolder(QWidget* parent) override;
    QString saveCsvFile(QWidget* parent) override;
    QString saveInfoFile(QWidget* parent, const QString& defaultName) override;
    QString saveGifFile(QWidget* parent, const QString& defaultName,
                        ExportResolution& resolution) override;
    bool print(QWidget* parent, QPrinter& printer) override;
    void printSetup(QWidget* parent, QPrinter& printer) override;
    void printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override;
    void about(QWidget* parent) override;

private:
    pud::QtMessageDialog messages_;
};

} // namespace mapvista
