#pragma once

#include "common/message_dialog.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/files/user_folders.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/ports/file_dialog.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace forgemap {

// The File menu's settings commands and the settings file in use. Every file they name
// lies in the start folder unless the user picks another, except, installed, the ones the
// program writes itself (`UserFolders`); the process's current folder is never changed.
class SettingsCommands {
public:
    SettingsCommands(GeneratorMap& map, GeneratorSettings& settings, SliderModel& sliders,
                     pud::MessageDialog& messages, FileDialog& files,
                     std::filesystem::path startDir);

    // Where the files the program writes itself go (the start folder unless told).
    void useFolders(const UserFolders& folders) { folders_ = folders; }

    // At start, after the data file: reads "default.fgs" (from the start folder, else the
    // user's settings folder, else the shipped one beside the program or installed with it)
    // and says in the status line whether there was one. Only a file that is there and
    // cannot be read is reported.
    SettingsReadResult loadDefaultSettings(const std::filesystem::path& programDir = {});

    SettingsReadResult loadSettingsCommand(); // nothing opened when the dialog is cancelled
    // Load Settings with the file already chosen (a dropped file); a relative path is taken
    // in the start folder.
    SettingsReadResult loadSettingsFile(const std::filesystem::path& chosen);
    // The preset `name` (see presets.h) read as Load Settings reads a file. It does not
    // become the settings file: Save Settings then asks where to keep the values, so a
    // shipped preset is never written over. An unknown name is said. The choices of the
    // generation a file cannot hold are made as the preset asks (choosePresetGeneration).
    SettingsReadResult loadPreset(std::string_view name, const std::filesystem::path& programDir);
    void saveSettingsCommand();
    void saveSettingsAsCommand();
    void saveSettingsAsDefaultCommand();

    // Generate From Seed keeps the user's own settings in "current.fgd" while a seed
    // settings file is in use, then reads them back.
    pud::FileResult saveCurrentSettings();
    SettingsReadResult restoreCurrentSettings();

    const std::filesystem::path& startDir() const { return startDir_; }
    SaveKind saveKind() const { return saveKind_; }
    const std::string& settingsFileName() const { return fileName_; }
    const std::filesystem::path& settingsFilePath() const { return filePath_; }
    const std::string& statusText() const { return status_; }

private:
    pud::FileResult write(const std::filesystem::path& path);
    SettingsReadResult read(const std::filesystem::path& path);
    void makeCurrent(const std::filesystem::path& path);

    GeneratorMap& map_;
    GeneratorSettings& settings_;
    SliderModel& sliders_;
    pud::MessageDialog& messages_;
    FileDialog& files_;
    std::filesystem::path startDir_;
    UserFolders folders_;
    SaveKind saveKind_ = SaveKind::Settings;
    std::string fileName_; // as the file dialog gave it, for the status line
    std::filesystem::path filePath_;
    std::string status_ = "Default";
};

} // namespace forgemap
