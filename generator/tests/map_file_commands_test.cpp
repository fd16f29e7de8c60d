/*
 * Tests the open, save, save-as and template commands of MapFileCommands, run either directly or
 * through GeneratorWorkspace, which also tracks whether the map is unsaved. The fixture builds one
 * workspace on a RecordingMessages and a ScriptedFiles. Each test sets the answers the message
 * boxes and file dialogs should give, then reads back what was shown or asked. The fixture binds
 * references to the workspace's map, settings, state and commands, so assertions read the same
 * objects the commands change. Every file lives in a TempFolder, and scenarioFile writes a square
 * scenario there to open.
 */
#include "generator/core/commands/map_file_commands.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/workspace/generator_workspace.h"
#include "generator/tests/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace forgemap {
namespace {

// Open and save as the workspace runs them, which also keeps whether the map is unsaved.
class MapFileCommandsTest : public ::testing::Test {
protected:
    test::RecordingMessages messages;
    test::ScriptedFiles files;
    test::TempFolder dir;
    // Declared after messages, files and dir because members are built in declaration order and
    // the workspace is constructed from all three.
    GeneratorWorkspace workspace{messages, files, dir.path(), dir.path()};
    // A reference to the workspace's unique_ptr, not to the map it holds, so it still reaches the
    // map if the workspace swaps in a new one.
    const std::unique_ptr<GeneratorMap>& map = workspace.map;
    GeneratorSettings& settings = workspace.settings;
    GeneratorState& state = workspace.state;
    MapFileCommands& commands = workspace.mapCommands;

    // Writes a 32-cell generator layout of the given era (0 by default) as a scenario file and
    // returns its path, ready to open.
    std::filesystem::path scenarioFile(const std::string& name, int era = 0) {
        std::filesystem::path path = dir / name;
        test::writeBytes(path, test::joinSections(test::generatorLayout(32, era)));
        return path;
    }
};

// recordChange marks the map unsaved, so openMap first asks the save question; answering No drops
// the change, then the open dialog's answer is read, and the era 1 file turns the terrain type to
// Winter.
TEST_F(MapFileCommandsTest, OpenSetsTitleAndReadsTheMap) {
    files.openAnswer = scenarioFile("river.pud", 1);
    workspace.recordChange();
    messages.answers = {pud::MessageAnswer::No};
    workspace.openMap();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Do you want to save your map?");
    EXPECT_EQ(messages.shown[0].caption, "Warning");
    EXPECT_EQ(messages.shown[0].buttons, pud::MessageButtons::YesNoCancel);
    EXPECT_EQ(files.asked, (std::vector<std::string>{"Pud File (*.pud)|*.pud||"}));
    EXPECT_EQ(state.shownName, "river.pud");
    EXPECT_EQ(state.mapFileTitle, "river.pud");
    // A map just opened counts as saved, even though a change was recorded before the open.
    EXPECT_FALSE(workspace.mapUnsaved());
    EXPECT_EQ(settings.terrainTypeIndex, Era::Winter);
}

// Cancel at the save question ends the open before the file is read, so terrainTypeIndex stays
// Forest.
TEST_F(MapFileCommandsTest, CancelOrYesOnTheUnsavedQuestion) {
    auto path = scenarioFile("a.pud", 2);
    workspace.recordChange();
    messages.answers = {pud::MessageAnswer::Cancel};
    EXPECT_TRUE(workspace.openMapFile(path).cancelled);
    EXPECT_EQ(settings.terrainTypeIndex, Era::Forest);

    // Yes saves first: with no file name yet that is Save Map As.
    // Yes, then cancelling the save dialog, keeps the unsaved map as well.
    files.saveAnswer = std::nullopt;
    // A saveAnswer of nullopt means the save dialog is cancelled, so the whole open is cancelled
    // and the unsaved map stays.
    messages.answers = {pud::MessageAnswer::Yes};
    EXPECT_TRUE(workspace.openMapFile(path).cancelled);
    EXPECT_EQ(settings.terrainTypeIndex, Era::Forest);

    // With a save path given, Yes writes first.pud and then opens a.pud; the title afterwards is
    // the opened file's, not the one just saved.
    files.saveAnswer = dir / "first.pud";
    messages.answers = {pud::MessageAnswer::Yes};
    EXPECT_TRUE(workspace.openMapFile(path).opened());
    EXPECT_TRUE(std::filesystem::exists(dir / "first.pud"));
    EXPECT_EQ(state.mapFileTitle, "a.pud");
}

// Three ways an open can fail. missing.pud is never created, notes.pud holds five bytes that are
// not a scenario, and odd.pud is a valid layout whose DIM section says 32 by 64.
TEST_F(MapFileCommandsTest, OpenFailures) {
    test::writeBytes(dir / "notes.pud", {'h', 'e', 'l', 'l', 'o'});
    auto notSquare = test::generatorLayout(32, 0);
    // The DIM words become width 32 and height 64, which the expected message quotes back.
    test::sectionNamed(notSquare, "DIM ").data = test::words({32, 64});
    test::writeBytes(dir / "odd.pud", test::joinSections(notSquare));

    struct Case {
        std::string file;
        pud::FileResult::Failure failure;
        std::string text;
        std::string caption;
        pud::MessageIcon icon;
    };
    // A file that cannot be opened gets an Open failure with an Exclamation icon; a file that
    // opens but cannot be read gets a Format failure, another caption and an Error icon.
    const Case cases[] = {
        {"missing.pud", pud::FileResult::Failure::Open,
         "Unable to open " + (dir / "missing.pud").string(), "Error",
         pud::MessageIcon::Exclamation},
        {"notes.pud", pud::FileResult::Failure::Format, "This is not a valid Warcraft 2 PUD.",
         "Error Reading File", pud::MessageIcon::Error},
        {"odd.pud", pud::FileResult::Failure::Format,
         "This map is 32 x 64. Forgemap can only open square maps of 32, 64, 96 or 128 cells.",
         "Error Reading File", pud::MessageIcon::Error},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so the one-message check counts only this case's open.
        messages.shown.clear();
        // Called on the commands directly, so no unsaved-map question comes before the open.
        const OpenResult result = commands.openMapFile(dir / c.file);
        EXPECT_FALSE(result.cancelled) << c.file;
        EXPECT_EQ(result.file.failure, c.failure) << c.file;
        EXPECT_EQ(result.file.path, dir / c.file);
        ASSERT_EQ(messages.shown.size(), 1u) << c.file;
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].caption, c.caption);
        EXPECT_EQ(messages.shown[0].icon, c.icon);
        // A failed open leaves the title and file name as they were, empty here since nothing was
        // opened before.
        EXPECT_EQ(state.shownName, "") << "title unchanged";
        EXPECT_TRUE(state.mapFileTitle.empty());
    }
}

TEST_F(MapFileCommandsTest, TerrainEditModeStripsVariantsOnOpen) {
    auto sections = test::generatorLayout(32, 0);
    // Only the low byte of the first MTXM word is set. With terrain edit mode on, opening turns
    // tile 0x0017 into 0x0010.
    test::sectionNamed(sections, "MTXM").data[0] = 0x17; // tile 0x0017
    test::writeBytes(dir / "v.pud", test::joinSections(sections));
    state.terrainEditMode = true;
    commands.openMapFile(dir / "v.pud");
    EXPECT_EQ(map->tiles[0], 0x0010);
}

// The ending of the chosen name picks what is written. "out.PUD" and "pic.GIF" are accepted, while
// "notes.txt" and "x.Pud" write nothing, change nothing and show no message.
TEST_F(MapFileCommandsTest, SaveMapAsByEnding) {
    commands.openMapFile(scenarioFile("in.pud"));

    files.saveAnswer = dir / "notes.txt";
    EXPECT_EQ(commands.saveMapAsCommand(), SaveOutcome::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(dir / "notes.txt"));
    // Nothing written, so the map keeps its file: a later Save Map writes that one.
    EXPECT_EQ(state.mapFileTitle, "in.pud");
    EXPECT_EQ(state.shownName, "in.pud");
    // The opened file is read and then removed, so the Save Map that follows must write in.pud
    // again from the map in memory; equal bytes show the map survives opening and saving
    // unchanged.
    const auto opened = test::readBytes(dir / "in.pud");
    std::filesystem::remove(dir / "in.pud");
    EXPECT_EQ(commands.saveMapCommand(), SaveOutcome::Saved);
    EXPECT_FALSE(std::filesystem::exists(dir / "notes.txt"));
    EXPECT_EQ(test::readBytes(dir / "in.pud"), opened);

    files.saveAnswer = dir / "pic.GIF";
    workspace.recordChange();
    // A GIF name gives the Picture outcome: a GIF87a file is written, but the map stays unsaved
    // and keeps in.pud as its file.
    EXPECT_EQ(workspace.saveMapAs(), SaveOutcome::Picture);
    EXPECT_TRUE(workspace.mapUnsaved()) << "a picture does not save the map";
    auto gif = test::readBytes(dir / "pic.GIF");
    ASSERT_GE(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
    EXPECT_EQ(state.mapFilePath, dir / "in.pud") << "a picture is not the map's file";

    files.saveAnswer = dir / "out.PUD";
    // Saving as out.PUD writes the same bytes as in.pud, marks the map saved and shows the new
    // name.
    EXPECT_EQ(workspace.saveMapAs(), SaveOutcome::Saved);
    EXPECT_FALSE(workspace.mapUnsaved());
    EXPECT_EQ(state.shownName, "out.PUD");
    EXPECT_EQ(test::readBytes(dir / "out.PUD"), test::readBytes(dir / "in.pud"));

    files.saveAnswer = dir / "x.Pud"; // neither ending: nothing written
    EXPECT_EQ(commands.saveMapAsCommand(), SaveOutcome::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.Pud"));
    EXPECT_TRUE(messages.shown.empty());

    // With no answer, both the save and the open dialogs count as cancelled.
    files.saveAnswer.reset();
    EXPECT_EQ(commands.saveMapAsCommand(), SaveOutcome::Cancelled);
    files.openAnswer.reset();
    EXPECT_TRUE(workspace.openMap().cancelled);
}

// A ".png" name writes a PNG picture at the scale of the type chosen; other types give 1x.
TEST_F(MapFileCommandsTest, SaveMapAsPngAtTheChosenScale) {
    commands.openMapFile(scenarioFile("in.pud"));
    workspace.recordChange();
    struct Case {
        const char* name;
        std::optional<int> type; // none: the type of the name's ending
        std::uint32_t width;
    };
    // Type indexes follow the filter list checked below, counted from 0: 3, 4 and 5 are the 2x, 3x
    // and 4x PNG entries, so the 32-cell map comes out 64, 96 and 128 pixels wide. Type 0 (Pud)
    // and 1 (GIF) give 1x, as does no type.
    const Case cases[] = {{"a.png", std::nullopt, 32}, {"b.PNG", 3, 64}, {"c.png", 4, 96},
                          {"d.png", 5, 128},           {"e.png", 1, 32}, {"f.png", 0, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.saveAnswer = dir / c.name;
        files.saveTypeAnswer = c.type;
        EXPECT_EQ(workspace.saveMapAs(), SaveOutcome::Picture);
        const auto png = test::readBytes(dir / c.name);
        ASSERT_GE(png.size(), 24u);
        // Bytes 1 to 3 of the PNG signature spell "PNG".
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        // The width is the big-endian word at bytes 16 to 19: the 8-byte signature, then the IHDR
        // chunk's 4-byte length and 4-byte type, then its width.
        const std::uint32_t width = (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19];
        EXPECT_EQ(width, c.width);
    }
    EXPECT_TRUE(workspace.mapUnsaved()) << "a picture does not save the map";
    EXPECT_EQ(state.shownName, "in.pud");
    EXPECT_EQ(files.asked.back(),
              "Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|"
              "PNG File, 2x (*.png)|*.png|PNG File, 3x (*.png)|*.png|PNG File, 4x (*.png)|*.png||");

    // A folder in the way: told, nothing else changes.
    std::filesystem::create_directory(dir / "taken.png");
    // taken.png is a folder, so the PNG cannot be opened; the save fails with one message and the
    // folder is left as it was.
    files.saveAnswer = dir / "taken.png";
    files.saveTypeAnswer.reset();
    EXPECT_EQ(commands.saveMapAsCommand(), SaveOutcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Can't open PNG for writing");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
}

// The target's folders do not exist, so the file cannot be created; saveMapFile returns false and
// reports the full path.
TEST_F(MapFileCommandsTest, SaveFailureKeepsTheMapUnsaved) {
    workspace.recordChange();
    std::filesystem::path target = dir / "no" / "such" / "dir.pud";
    EXPECT_FALSE(commands.saveMapFile(target));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to create " + target.string());
    EXPECT_EQ(messages.shown[0].caption, "Error");
    EXPECT_EQ(messages.shown[0].icon, pud::MessageIcon::Error);

    // The map now has that path as its file, so saveMap tries it and fails. Save As to the same
    // path fails too, and the map stays unsaved all the way.
    state.mapFileTitle = "dir.pud";
    state.mapFilePath = target;
    EXPECT_EQ(workspace.saveMap(), SaveOutcome::Failed);
    files.saveAnswer = target;
    EXPECT_EQ(workspace.saveMapAs(), SaveOutcome::Failed);
    EXPECT_TRUE(workspace.mapUnsaved());
}

// The versions a front end keeps with the maps it can put back: the map is saved exactly
// when the version on screen is the one last saved or opened.
TEST_F(MapFileCommandsTest, AMapPutBackIsSavedWhenItIsTheMapOfItsFile) {
    // Each recordChange gives a new version. The map counts as saved only while its version is the
    // one last saved or opened.
    const MapChanges::Version atStart = workspace.mapVersion();
    workspace.recordChange();
    const MapChanges::Version beforeSave = workspace.mapVersion();
    EXPECT_NE(beforeSave, atStart);
    files.saveAnswer = dir / "saved.pud";
    ASSERT_EQ(workspace.saveMapAs(), SaveOutcome::Saved);

    workspace.recordChange();
    const MapChanges::Version afterSave = workspace.mapVersion();
    EXPECT_TRUE(workspace.mapUnsaved());
    // A map recorded before the save comes back with the name it had then; back at the
    // version of its file, it takes the file's.
    state.shownName = "Untitled";
    state.mapFileTitle.clear();
    state.mapFilePath.clear();
    workspace.returnToMapVersion(beforeSave);
    EXPECT_FALSE(workspace.mapUnsaved());
    EXPECT_EQ(state.shownName, "saved.pud");
    EXPECT_EQ(state.mapFileTitle, "saved.pud");
    EXPECT_EQ(state.mapFilePath, dir / "saved.pud");
    // Neither the start, which was never saved, nor the change after the save is the saved file.
    workspace.returnToMapVersion(atStart);
    EXPECT_TRUE(workspace.mapUnsaved());
    workspace.returnToMapVersion(afterSave);
    EXPECT_TRUE(workspace.mapUnsaved());

    // A change after going back is a version of its own, never one put back later.
    workspace.returnToMapVersion(beforeSave);
    // Going back and changing again must not reuse afterSave; if it did, a later return to
    // afterSave would bring back the wrong map.
    workspace.recordChange();
    EXPECT_NE(workspace.mapVersion(), afterSave);
    EXPECT_TRUE(workspace.mapUnsaved());

    // An opened map is a version of its own: the map before the open is not its file.
    messages.answers = {pud::MessageAnswer::No};
    const MapChanges::Version beforeOpen = workspace.mapVersion();
    ASSERT_TRUE(workspace.openMapFile(scenarioFile("other.pud")).opened());
    EXPECT_FALSE(workspace.mapUnsaved());
    workspace.returnToMapVersion(beforeOpen);
    EXPECT_TRUE(workspace.mapUnsaved());
    workspace.returnToMapVersion(beforeSave);
    // After the open, other.pud is the map's file, so the version saved to saved.pud no longer
    // counts as saved.
    EXPECT_TRUE(workspace.mapUnsaved()) << "saved.pud is no longer the map's file";
}

// A write that fails after the file was created (a full disk; here a file size limit)
// is a failure, for maps and settings alike, and leaves the old file whole.
TEST_F(MapFileCommandsTest, AWriteThatFailsOnTheWayIsAFailure) {
    auto path = scenarioFile("old.pud");
    const auto before = test::readBytes(path);
    GeneratorSettings otherSettings;
    // Scoped guard: it lowers the soft file-size limit to 100 bytes and ignores SIGXFSZ, so a
    // write past the limit fails with an error instead of the signal ending the test. The
    // destructor puts back both the limit and the old handler.
    struct FileSizeLimit {
        rlimit saved{};
        // Initialised before the constructor body runs, so the signal is ignored before the limit
        // is lowered.
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        FileSizeLimit() {
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        ~FileSizeLimit() {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, handler);
        }
    };
    pud::FileResult mapSaved;
    pud::FileResult settingsSaved;
    {
        FileSizeLimit limit;
        mapSaved = commands.saveMapFile(path);
        settingsSaved =
            writeSettingsFile(dir / "s.fgs", SaveKind::Settings, otherSettings, *map, messages);
    }
    // Both writes get past creating the file and then fail. Each reports an Io failure with its
    // own message, old.pud keeps its earlier bytes, and s.fgs is not left behind.
    EXPECT_EQ(mapSaved.failure, pud::FileResult::Failure::Io);
    EXPECT_EQ(settingsSaved.failure, pud::FileResult::Failure::Io);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Exception durring write");
    EXPECT_EQ(messages.shown[1].text, "Exception durring write");
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "s.fgs"));
}

// Saving over the opened file must replace it whole; reading it back gives the new description.
TEST_F(MapFileCommandsTest, SaveReplacesTheOldFileWhole) {
    auto path = scenarioFile("keep.pud");
    commands.openMapFile(path);
    settings.description = "changed";
    EXPECT_TRUE(commands.saveMapFile(path));
    auto back = std::make_unique<GeneratorMap>();
    GeneratorSettings read;
    readScenario(test::readBytes(path), *back, read);
    EXPECT_EQ(read.description, "changed");
    // Searches for any name containing ".keep.pud", so a leftover file named after the target
    // would be caught.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".keep.pud"), std::string::npos)
            << "no temporary file left behind";
}

// The start folder is empty and only the program folder holds forgemap.dat, so loadTemplate must
// go on to the second candidate. It reads the 64-cell layout with no message and clears
// readingTemplate afterwards.
TEST_F(MapFileCommandsTest, TemplateIsLookedForInOrder) {
    std::filesystem::create_directory(dir / "start");
    std::filesystem::create_directory(dir / "program");
    test::writeBytes(dir / "program" / "forgemap.dat",
                     test::joinSections(test::generatorLayout(64, 2)));
    commands.loadTemplate(templateCandidates(dir / "start", dir / "program"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(map->mapSize, 64);
    EXPECT_EQ(settings.description, "Test map");
    EXPECT_FALSE(map->readingTemplate);

    auto other = std::make_unique<GeneratorMap>();
    // A separate MapFileCommands on a fresh map, so the failed load does not touch the workspace's
    // map; both candidates point at the empty start folder.
    MapFileCommands missing{*other, settings, state, messages, files};
    missing.loadTemplate(templateCandidates(dir / "start", dir / "start"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to open data file. Make sure that the\nfile "
                                      "forgemap.dat is in the same directory as forgemap.");
    EXPECT_EQ(messages.shown[0].caption, "ERROR");
}

} // namespace
} // namespace forgemap
