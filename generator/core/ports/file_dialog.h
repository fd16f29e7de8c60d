#pragma once

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace forgemap {

// A save dialog's answer with the file type chosen in it: the type's position in the
// filter, from 0.
struct SaveChoice {
    std::filesystem::path path;
    int type = 0;
};

// The position of the first type of `filter` whose pattern "*.ext" the name's ending
// matches, without regard to case; 0 when none does.
inline int typeOfName(std::string_view filter, const std::filesystem::path& name) {
    std::string ending = name.extension().string();
    for (char& c : ending)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int type = 0;
    for (std::size_t at = 0; at < filter.size(); ++type) {
        const std::size_t bar = filter.find('|', at);      // after the type's name
        const std::size_t end = filter.find('|', bar + 1); // after its pattern
        if (bar == std::string_view::npos || end == std::string_view::npos || bar + 1 == end)
            break;
        std::string pattern(filter.substr(bar + 1, end - bar - 1));
        for (char& c : pattern)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!ending.empty() && pattern == "*" + ending)
            return type;
        at = end + 1;
    }
    return 0;
}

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
    // The save dialog, telling also which type the user chose. One that cannot tell
    // gives the type the name's ending matches.
    virtual std::optional<SaveChoice> saveFileOfType(std::string_view filter,
                                                     std::string_view initialName,
                                                     std::string_view defaultExtension) {
        std::optional<std::filesystem::path> path = saveFile(filter, initialName, defaultExtension);
        if (!path)
            return std::nullopt;
        return SaveChoice{*path, typeOfName(filter, *path)};
    }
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
