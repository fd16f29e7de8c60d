#pragma once

#include "generator/core/ports/file_dialog.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>

namespace forgemap {

// The core's open and save dialogs as Qt file dialogs, starting in `folder`.
class QtFileDialog : public FileDialog {
public:
    explicit QtFileDialog(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::filesystem::path> openFile(std::string_view filter,
                                                  std::string_view initialName,
                                                  std::string_view defaultExtension) override;
    std::optional<std::filesystem::path> saveFile(std::string_view filter,
                                                  std::string_view initialName,
                                                  std::string_view defaultExtension) override;
    std::optional<SaveChoice> saveFileOfType(std::string_view filter, std::string_view initialName,
                                             std::string_view defaultExtension) override;

private:
    QPointer<QWidget> parent_;
    std::filesystem::path folder_;
};

// The ending of a Qt name filter: "gif" of "GIF File (*.gif)"; empty when it has none.
QString filterExtension(const QString& nameFilter);

// "Name (*.ext)|*.ext|...||" as a Qt name filter list.
QString qtNameFilters(std::string_view filter);

} // namespace forgemap
