/*
 * Tests handing the generated map to an outside map editor through EditorHandOff. The editor's
 * path, or a command template, is kept in Editor.dat in a temporary folder, and the map is written
 * there as Forgemap.pud. The launch is captured by a callback and no process is started. The cases
 * cover asking for the editor and remembering it, asking again when the recorded editor cannot
 * run, and stopping when either file cannot be written. They also cover saying why a start failed,
 * and Terrain Edit mode, where the file carries tile variants while the map in memory stays
 * stripped.
 */
#include "generator/core/commands/editor_handoff.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/tests/generation_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace forgemap {
namespace {

namespace fs = std::filesystem;

// Members are built in declaration order, so files and dir must come before mapCommands and
// handOff, which take references to them and to the folder's path.
struct HandOff : test::Generator {
    test::ScriptedFiles files;
    test::TempFolder dir;
    MapFileCommands mapCommands{*map, settings, state, messages, files};
    EditorHandOff handOff{*map, state, settings, messages, files, mapCommands, dir.path()};
    std::vector<EditorCommand> launches;
    std::string startFailure; // what starting reports; empty: it starts

    // Runs the hand-off with a launcher that records each command and returns startFailure as the
    // result of starting it.
    HandOffOutcome run() {
        return handOff.handOffToEditor([this](const EditorCommand& command) {
            launches.push_back(command);
            return startFailure;
        });
    }
    // Writes the text to a file in the folder, then sets or clears its owner execute bit; the case
    // for a file that is no program depends on this bit.
    fs::path file(const std::string& name, const std::string& text, bool executable) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        fs::permissions(path, fs::perms::owner_exec,
                        executable ? fs::perm_options::add : fs::perm_options::remove);
        return path;
    }
    // Reads the whole file; a file that is missing gives an empty string.
    std::string text(const std::string& name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST(EditorHandOff, FirstAsksForTheEditorThenRemembersIt) {
    HandOff h;
    ASSERT_TRUE(h.generate(12));
    const fs::path editor = h.file("map editor", "#!/bin/sh\n", true);
    // The scripted open dialog answers with this editor when it is asked.
    h.files.openAnswer = editor;
    HandOffOutcome outcome = h.run();

    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "Please locate your Warcraft Map Editor.");
    EXPECT_EQ(h.messages.shown[0].caption, "Locate");
    EXPECT_EQ(h.messages.shown[0].buttons, pud::MessageButtons::OkCancel);
    EXPECT_EQ(h.files.asked,
              std::vector<std::string>{"Map Editor (*.exe)|*.exe|All Files (*.*)|*.*||"});
    EXPECT_EQ(outcome.locatedEditor, "map editor");
    EXPECT_TRUE(outcome.started);
    // The chosen path is stored with a trailing newline, so the next run finds it without asking.
    EXPECT_EQ(h.text("Editor.dat"), editor.string() + "\n");
    ASSERT_EQ(h.launches.size(), 1u);
    EXPECT_EQ(h.launches[0].program, editor.string());
    EXPECT_EQ(h.launches[0].arguments, std::vector<std::string>{(h.dir / "Forgemap.pud").string()});
    EXPECT_EQ(test::readBytes(h.dir / "Forgemap.pud"), writeScenario(*h.map, h.settings));
    EXPECT_TRUE(outcome.changedMap) << "leaving asks about the user's own file";

    // The second run reads Editor.dat, so nothing is asked and locatedEditor stays empty.
    outcome = h.run();
    EXPECT_EQ(h.messages.shown.size(), 1u) << "no second question";
    EXPECT_TRUE(outcome.locatedEditor.empty());
    EXPECT_EQ(h.launches.size(), 2u);
}

// An editor that cannot be run is asked for again; giving up writes and starts nothing.
TEST(EditorHandOff, AnEditorThatCannotRunIsAskedForAgain) {
    struct Case {
        const char* what;
        std::string recorded; // "Editor.dat"; "-" for none
        bool chooseAFileThatIsNoProgram;
    };
    const Case cases[] = {{"no Editor.dat", "-", false},
                          {"empty Editor.dat", "\n", false},
                          {"a missing editor", "/no/such/editor\n", false},
                          {"a file that is no program", "notes.txt\n", false},
                          {"no program chosen", "-", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandOff h;
        ASSERT_TRUE(h.generate(3));
        const fs::path notes = h.file("notes.txt", "text", false);
        // The "notes.txt" case is replaced by the absolute path of the non-executable file made
        // above.
        std::string recorded = c.recorded;
        if (recorded == "notes.txt\n")
            recorded = notes.string() + "\n";
        if (recorded != "-")
            h.file("Editor.dat", recorded, false);
        const auto before = writeScenario(*h.map, h.settings);
        // Here the first Locate question is accepted, the dialog returns the non-program file and
        // the second Locate is cancelled; in the other cases the first Locate is cancelled.
        if (c.chooseAFileThatIsNoProgram) {
            h.messages.answers = {pud::MessageAnswer::Ok, pud::MessageAnswer::Cancel};
            h.files.openAnswer = notes;
        } else {
            h.messages.answers = {pud::MessageAnswer::Cancel};
        }
        const HandOffOutcome outcome = h.run();

        EXPECT_EQ(h.messages.shown.size(), c.chooseAFileThatIsNoProgram ? 2u : 1u);
        EXPECT_EQ(h.messages.shown.back().caption, "Locate");
        EXPECT_FALSE(outcome.started);
        EXPECT_TRUE(h.launches.empty());
        // Giving up must not write the scenario, must not rewrite Editor.dat and must leave the
        // map as it was.
        EXPECT_FALSE(fs::exists(h.dir / "Forgemap.pud"));
        EXPECT_EQ(fs::exists(h.dir / "Editor.dat"), recorded != "-");
        if (recorded != "-") {
            EXPECT_EQ(h.text("Editor.dat"), recorded);
        }
        EXPECT_EQ(writeScenario(*h.map, h.settings), before);
        EXPECT_FALSE(outcome.changedMap);
    }
}

// A file in the way of "Editor.dat" or "Forgemap.pud": told, and the editor is not started.
TEST(EditorHandOff, FilesThatCannotBeWrittenStartNothing) {
    struct Case {
        const char* blocked;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"Editor.dat",
         "Forgemap cannot create Editor.dat. Please make\nsure that no other application is "
         "using it.",
         "Fatal Error"},
        {"Forgemap.pud", nullptr, "Error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        HandOff h;
        ASSERT_TRUE(h.generate(5));
        // A directory with the file's name makes writing that file fail.
        fs::create_directory(h.dir / c.blocked);
        h.files.openAnswer = h.file("editor", "#!/bin/sh\n", true);
        const HandOffOutcome outcome = h.run();
        EXPECT_FALSE(outcome.started);
        EXPECT_TRUE(h.launches.empty());
        EXPECT_EQ(h.messages.shown.back().caption, c.caption);
        // Only the Editor.dat message has fixed text; for Forgemap.pud only the caption is
        // checked.
        if (c.message) {
            EXPECT_EQ(h.messages.shown.back().text, c.message);
        }
        EXPECT_TRUE(fs::is_directory(h.dir / c.blocked));
    }
}

// A command template in "Editor.dat" is used as it is: no question, its words as the
// arguments with the scenario in place of "%s".
TEST(EditorHandOff, ACommandTemplateStartsItsProgramWithThePath) {
    HandOff h;
    ASSERT_TRUE(h.generate(8));
    // The quoted Windows path keeps its space and becomes a single argument.
    h.file("Editor.dat", "wine \"C:\\Editors\\War Edit.exe\" \"%s\"\n", false);
    const HandOffOutcome outcome = h.run();
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_TRUE(outcome.started);
    ASSERT_EQ(h.launches.size(), 1u);
    EXPECT_EQ(h.launches[0].program, "wine");
    EXPECT_EQ(
        h.launches[0].arguments,
        (std::vector<std::string>{"C:\\Editors\\War Edit.exe", (h.dir / "Forgemap.pud").string()}));
    EXPECT_TRUE(fs::exists(h.dir / "Forgemap.pud"));
}

// A program that does not start, or a template that gives no command, is said with the
// reason; a broken template writes nothing.
TEST(EditorHandOff, WhyTheEditorDidNotStartIsSaid) {
    {
        HandOff h;
        ASSERT_TRUE(h.generate(8));
        h.file("Editor.dat", "no-such-editor %s\n", false);
        // The launcher reports this failure, and the message puts the program name in front of it.
        h.startFailure = "execve: No such file or directory";
        const HandOffOutcome outcome = h.run();
        EXPECT_FALSE(outcome.started);
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text, "The map editor could not be started.\n"
                                            "no-such-editor: execve: No such file or directory");
        EXPECT_EQ(h.messages.shown[0].caption, "Map Editor");
        EXPECT_TRUE(fs::exists(h.dir / "Forgemap.pud")) << "the file stays for another try";
    }
    {
        HandOff h;
        ASSERT_TRUE(h.generate(8));
        // The quote is never closed, so the split error is shown with a full stop added and the
        // hand-off stops before writing the scenario.
        h.file("Editor.dat", "wine \"%s\n", false);
        const HandOffOutcome outcome = h.run();
        EXPECT_FALSE(outcome.started);
        EXPECT_TRUE(h.launches.empty());
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text,
                  "The editor command in Editor.dat cannot be used: a double quote is not "
                  "closed.");
        EXPECT_FALSE(fs::exists(h.dir / "Forgemap.pud"));
        EXPECT_FALSE(outcome.changedMap);
    }
}

TEST(EditorHandOff, InEditModeTheFileCarriesVariantsAndEditingGoesOn) {
    HandOff h;
    ASSERT_TRUE(h.generate(21));
    const auto withVariants = h.map->tiles;
    stripTileVariants(*h.map);
    ASSERT_NE(h.map->tiles, withVariants);
    // Terrain Edit mode is set directly on the stripped map, the state the mode itself leaves.
    h.state.terrainEditMode = true;
    const auto stripped = h.map->tiles;
    // Editor.dat names an empty executable file as the editor; the launcher callback only records
    // it.
    h.file("Editor.dat", h.file("editor", "", true).string() + "\n", false);
    ASSERT_TRUE(h.run().started);

    EXPECT_EQ(h.map->tiles, stripped) << "stripped again for editing";
    std::unique_ptr<GeneratorMap> handed = std::make_unique<GeneratorMap>();
    GeneratorSettings handedSettings;
    // Stripping the variants from the handed file gives the tiles in memory, so the file holds the
    // same terrain with variants added.
    ASSERT_TRUE(
        readScenario(test::readBytes(h.dir / "Forgemap.pud"), *handed, handedSettings).result);
    stripTileVariants(*handed);
    EXPECT_EQ(handed->tiles, stripped);
    EXPECT_NE(test::readBytes(h.dir / "Forgemap.pud"), writeScenario(*h.map, h.settings))
        << "the file has its variants";
}

} // namespace
} // namespace forgemap
