/*
 * Tests where the settings commands and the editor hand-off look for files and write them once
 * they are given a set of user folders. Reads look in the start folder, then the user's settings
 * folder, then the shipped folder; writes go only to user folders. The Installed fixture creates a
 * temporary tree with the start folder and four separate folders. settingsFile marks each written
 * copy by its map size index, so a test can tell which copy was read. runsInstalled is checked on
 * its own, against which data files exist.
 */
#include "generator/core/commands/editor_handoff.h"
#include "generator/core/commands/settings_commands.h"
#include "generator/core/files/user_folders.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace forgemap {
namespace {

namespace fs = std::filesystem;

// The folders of an installed forgemap, each apart from the start folder.
struct Installed : test::Generator {
    // Declared first because members are initialised in declaration order, so dir exists before
    // the paths built from it.
    test::TempFolder dir;
    fs::path start = dir / "start";
    UserFolders folders{dir / "config", dir / "data", dir / "run", dir / "share"};
    test::ScriptedFiles files;

    // All five folders exist before any test writes, so a write fails only for a reason under
    // test, and is_empty on the start folder is meaningful.
    Installed() {
        for (const fs::path& folder :
             {start, folders.settings, folders.state, folders.handOff, folders.shipped})
            fs::create_directories(folder);
    }
    // A settings file whose map size tells where it was read from.
    void settingsFile(const fs::path& path, int mapSizeIndex) {
        // Only the map size index differs from the fixture's settings, so the value read back
        // names the copy it came from.
        GeneratorSettings written = settings;
        written.mapSizeIndex = mapSizeIndex;
        ASSERT_TRUE(writeSettingsFile(path, SaveKind::Settings, written, *map, messages));
    }
};

TEST(UserFolders, DefaultSettingsFromTheStartFolderThenTheUsersThenTheShipped) {
    // Each row says which optional copies exist. The shipped copy (1) is always written, so the
    // read settles on the first found of start (3), user settings (2) and shipped.
    struct Case {
        bool inStart, inSettings;
        int expected;
    } cases[] = {{true, true, 3}, {false, true, 2}, {false, false, 1}};
    for (const Case& c : cases) {
        Installed in;
        in.settingsFile(in.folders.shipped / "default.fgs", 1);
        if (c.inSettings)
            in.settingsFile(in.folders.settings / "default.fgs", 2);
        if (c.inStart)
            in.settingsFile(in.start / "default.fgs", 3);
        SettingsCommands commands(*in.map, in.settings, in.sliders, in.messages, in.files,
                                  in.start);
        commands.useFolders(in.folders);
        EXPECT_TRUE(commands.loadDefaultSettings().opened);
        EXPECT_EQ(in.settings.mapSizeIndex, c.expected);
        EXPECT_EQ(commands.statusText(), "Settings File: default");
        EXPECT_TRUE(in.messages.shown.empty());
    }
}

// Without useFolders the default is found from the given program folder: either in that folder or
// under share/forgemap beside it. A default read this way leaves settingsFileName empty, although
// the status names default.
TEST(UserFolders, DefaultSettingsBesideTheProgramOrInstalledWithIt) {
    // Run from another folder than the build's or the installation's, with no user folders.
    for (const char* below : {"bin", "share/forgemap"}) {
        Installed in;
        const fs::path programDir = in.dir / "bin";
        fs::create_directories(in.dir / below);
        in.settingsFile(in.dir / below / "default.fgs", 2);
        SettingsCommands commands(*in.map, in.settings, in.sliders, in.messages, in.files,
                                  in.start);
        EXPECT_TRUE(commands.loadDefaultSettings(programDir).complete) << below;
        EXPECT_EQ(in.settings.mapSizeIndex, 2) << below;
        EXPECT_EQ(commands.statusText(), "Settings File: default");
        EXPECT_TRUE(in.messages.shown.empty());
        EXPECT_EQ(commands.settingsFileName(), "");
    }
}

TEST(UserFolders, SettingsTheProgramWritesGoToTheUsersFolders) {
    Installed in;
    SettingsCommands commands(*in.map, in.settings, in.sliders, in.messages, in.files, in.start);
    commands.useFolders(in.folders);
    // Queued for the question that saving the default may ask before it writes.
    in.messages.answers.push_back(pud::MessageAnswer::Yes);
    commands.saveSettingsAsDefaultCommand();
    EXPECT_TRUE(fs::exists(in.folders.settings / "default.fgs"));
    ASSERT_TRUE(commands.saveCurrentSettings());
    EXPECT_TRUE(fs::exists(in.folders.state / "current.fgd"));
    EXPECT_TRUE(commands.restoreCurrentSettings().opened);
    EXPECT_TRUE(fs::is_empty(in.start)) << "nothing written in the start folder";
}

TEST(UserFolders, EditorHandOffKeepsTheEditorInSettingsAndTheMapInTheRunFolder) {
    Installed in;
    ASSERT_TRUE(in.generate(12));
    MapFileCommands mapCommands{*in.map, in.settings, in.state, in.messages, in.files};
    EditorHandOff handOff{*in.map,  in.state,    in.settings, in.messages,
                          in.files, mapCommands, in.start};
    handOff.useFolders(in.folders);
    // Writes an executable shell script and returns its path, so the script can serve as a dialog
    // answer or as an Editor.dat entry.
    auto program = [&](const fs::path& path) {
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        return path;
    };
    std::vector<fs::path> started;
    auto run = [&] {
        // The launcher stub records each program it is given and checks that the only argument is
        // the map in the hand-off folder. It returns an empty string, with which started is
        // expected to be true.
        return handOff.handOffToEditor([&](const EditorCommand& command) {
            started.push_back(command.program);
            EXPECT_EQ(command.arguments,
                      std::vector<std::string>{(in.folders.handOff / "Forgemap.pud").string()});
            return std::string();
        });
    };
    in.files.openAnswer = program(in.dir / "editor");
    EXPECT_TRUE(run().started);
    EXPECT_TRUE(fs::exists(in.folders.settings / "Editor.dat"));
    EXPECT_TRUE(fs::exists(in.folders.handOff / "Forgemap.pud"));
    EXPECT_TRUE(fs::is_empty(in.start)) << "nothing written in the start folder";

    // An "Editor.dat" the user put in the start folder comes first.
    const fs::path own = program(in.dir / "own editor");
    // The second run finds this entry first, so no dialog opens and no second message is shown;
    // shown keeps only the question from the first run.
    std::ofstream(in.start / "Editor.dat") << own.string() << "\n";
    EXPECT_TRUE(run().started);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], own);
    EXPECT_EQ(in.messages.shown.size(), 1u) << "asked for the editor once";
}

// Only data in share/forgemap, with none beside the program in bin, counts as installed. Data in
// both places counts as not installed.
TEST(UserFolders, InstalledWhenTheDataLiesOnlyInShare) {
    struct Case {
        bool beside, shared, installed;
    } cases[] = {
        {false, true, true}, {true, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        test::TempFolder dir;
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "share/forgemap");
        if (c.beside)
            std::ofstream(dir / "bin/forgemap.dat") << "x";
        if (c.shared)
            std::ofstream(dir / "share/forgemap/forgemap.dat") << "x";
        EXPECT_EQ(runsInstalled(dir / "bin"), c.installed) << c.beside << c.shared;
    }
}

} // namespace
} // namespace forgemap
