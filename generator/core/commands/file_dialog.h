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

} // namespace forgemap
