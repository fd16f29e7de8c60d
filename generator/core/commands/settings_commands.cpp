/*
 * Runs the File menu's settings commands and keeps track of the settings file in use through
 * fileName_, filePath_ and the status text. All reading and writing goes through read() and
 * write(), which pass the settings, sliders, map and message dialog on to readSettingsFile and
 * writeSettingsFile. A path from the dialog is joined to startDir_, so a relative answer lands in
 * the start folder. The default, per-user and session files go under folders_, which comes from
 * the start folder unless useFolders replaces it. A file becomes current only through makeCurrent,
 * and Save Settings writes back to that file or turns into Save As when there is none.
 */
#include "generator/core/commands/settings_commands.h"

#include "common/command_line.h"
#include "generator/core/files/presets.h"

#include <optional>
#include <string_view>
#include <utility>

namespace forgemap {

namespace {

constexpr std::string_view kLoadFilter = "Forgemap Settings (*.fgs)|*.fgs||";
constexpr std::string_view kSaveFilter =
    "Forgemap Settings (*.fgs)|*.fgs|Forgemap Seed Settings (*.fgd)|*.fgd||";
constexpr std::string_view kDefaultName = "default.fgs";
constexpr std::string_view kCurrentName = "current.fgd";

// The comparison is case-sensitive; callers test the lower and upper case forms, so ".Fgs" matches
// neither.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

SettingsCommands::SettingsCommands(GeneratorMap& map, GeneratorSettings& settings,
                                   SliderModel& sliders, pud::MessageDialog& messages,
                                   FileDialog& files, std::filesystem::path startDir)
    : map_(map), settings_(settings), sliders_(sliders), messages_(messages), files_(files),
      startDir_(std::move(startDir)), folders_(UserFolders::startFolder(startDir_)) {}

SettingsReadResult SettingsCommands::loadDefaultSettings(const std::filesystem::path& programDir) {
    std::error_code error;
    // Searched in this order; an empty programDir is skipped, and only a non-empty one is turned
    // into the installed data folder.
    const std::filesystem::path candidates[] = {
        startDir_, folders_.settings, folders_.shipped, programDir,
        programDir.empty() ? programDir : pud::installedDataDir(programDir, "forgemap")};
    for (const std::filesystem::path& dir : candidates) {
        // An error while checking counts as absent. The first folder that holds the file wins even
        // when the file then cannot be read; later folders are not tried, and the status says
        // "none".
        if (!dir.empty() && std::filesystem::exists(dir / kDefaultName, error)) {
            SettingsReadResult result = read(dir / kDefaultName);
            status_ = result.opened ? "Settings File: default" : "Settings File: none";
            return result;
        }
    }
    // No file anywhere: the start values stand, as on the command line.
    status_ = "Settings File: none";
    return {};
}

SettingsReadResult SettingsCommands::loadSettingsCommand() {
    // The dialog opens in the start folder and lists only .fgs files.
    auto chosen = files_.openFile(kLoadFilter, (startDir_ / "*.fgs").string(), "fgs");
    if (!chosen)
        return {};
    return loadSettingsFile(*chosen);
}

SettingsReadResult SettingsCommands::loadSettingsFile(const std::filesystem::path& chosen) {
    // A relative answer is taken in the start folder; an absolute one stands as it is.
    std::filesystem::path path = startDir_ / chosen;
    SettingsReadResult result = read(path);
    // A refused file (a map, a foreign signature) is no settings file for Save Settings to
    // write back to: the current one stays. One that ends early is still a settings file.
    if (result.opened && !result.refused)
        makeCurrent(path);
    return result;
}

SettingsReadResult SettingsCommands::loadPreset(std::string_view name,
                                                const std::filesystem::path& programDir) {
    const std::optional<std::filesystem::path> file =
        findPreset(name, presetFolders(startDir_, programDir));
    // findPreset gives nothing both for an unknown name and for one it will not accept, such as
    // "../x"; both get the same message.
    if (!file) {
        messages_.show("There is no preset named \"" + std::string(name) + "\".", {},
                       pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
        return {};
    }
    SettingsReadResult result = read(*file);
    if (result.opened && !result.refused) {
        // The choices of the generation are no part of the file: the preset's name makes them.
        choosePresetGeneration(settings_, name);
        // Clearing the current file makes the next Save Settings fall through to Save As.
        fileName_.clear();
        filePath_.clear();
        status_ = "Settings File: preset " + std::string(name);
    }
    return result;
}

void SettingsCommands::saveSettingsCommand() {
    // With no current file, Save Settings behaves as Save As.
    if (fileName_.empty()) {
        saveSettingsAsCommand();
        return;
    }
    // The result of the write is not checked; the status line names the file either way.
    write(filePath_);
    status_ = "Settings File: " + fileName_;
}

void SettingsCommands::saveSettingsAsCommand() {
    // The dialog starts at the current file's name in the start folder, or at the folder alone
    // when no file is current.
    auto chosen = files_.saveFile(kSaveFilter, (startDir_ / fileName_).string(), "fgs");
    if (!chosen)
        return;
    std::filesystem::path path = startDir_ / *chosen;
    const std::string name = path.string();
    // The kind is chosen by extension; any other extension writes nothing and leaves saveKind_ as
    // it was. saveKind_ stays set, and every later write(), including Save Settings and
    // saveCurrentSettings, passes it on.
    if (endsWith(name, ".FGS") || endsWith(name, ".fgs")) {
        saveKind_ = SaveKind::Settings;
        write(path);
        makeCurrent(path);
    } else if (endsWith(name, ".FGD") || endsWith(name, ".fgd")) {
        // A seed settings file is written aside; the settings file in use stays.
        saveKind_ = SaveKind::Seed;
        write(path);
    }
}

void SettingsCommands::saveSettingsAsDefaultCommand() {
    pud::MessageAnswer answer =
        messages_.show("Overwrite current default settings?", "Overwrite?",
                       pud::MessageIcon::Question, pud::MessageButtons::YesNo);
    // Only Yes writes the file, but the status line reads "default" after either answer.
    if (answer == pud::MessageAnswer::Yes)
        write(folders_.settings / kDefaultName);
    status_ = "Settings File: default";
}

pud::FileResult SettingsCommands::saveCurrentSettings() {
    // The session copy goes under the state folder, written with the current saveKind_.
    return write(folders_.state / kCurrentName);
}

SettingsReadResult SettingsCommands::restoreCurrentSettings() {
    return read(folders_.state / kCurrentName);
}

pud::FileResult SettingsCommands::write(const std::filesystem::path& path) {
    return writeSettingsFile(path, saveKind_, settings_, map_, messages_);
}

SettingsReadResult SettingsCommands::read(const std::filesystem::path& path) {
    return readSettingsFile(path, settings_, sliders_, map_, messages_);
}

void SettingsCommands::makeCurrent(const std::filesystem::path& path) {
    // The status line shows only the file name; filePath_ keeps the whole path for Save Settings.
    fileName_ = path.filename().string();
    filePath_ = path;
    status_ = "Settings File: " + fileName_;
}

} // namespace forgemap
