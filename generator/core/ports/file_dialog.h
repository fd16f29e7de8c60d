#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace forgemap {

// The open and save dialogs the file commands need. A filter is written as
// "Name (*.ext)|*.ext|...||"; an empty result means the user cancelled.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual std::optional<std::filesystem::path> openFile(std::string_view filter,
                                                          std::string_view initialName,
                                                          std::string_view defaultExtension) = 0;
    virtual std::optional<std::filesystem::path> saveFile(std::string_view filter,
                                                          std::string_view initialName,
                                                          std::string_view defaultExtension) = 0;
};

// For a run that names its files itself (the command line, benchmarks): every dialog is
// cancelled.
class NoFileDialog : public FileDialog {
public:
    std::optional<std::filesystem::path> openFile(std::string_view, std::string_view,
                                                  std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFile(std::string_view, std::string_view,
                                                  std::string_view) override {
        return std::nullopt;
    }
};

} // namespace forgemap
