/*
 * End-to-end tests that copy the mapcam program beside a fake resource library in a temporary
 * folder and run it as a separate process. The tests then judge it by the files it adds, its exit
 * status and its messages. They cover output name, format and size as set by switches and by the
 * program's name, and runs that must write nothing and say why. They also cover replaced and
 * read-only outputs, never overwriting the scenario, the usage text, and a corpus of real
 * scenarios.
 */
#include "test_support.h"

#include "common/tests/corpus_files.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace rendertest;

namespace {

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// mapcam copies beside the fake resource library, with a 32 x 32 scenario "river.pud"
// holding a footman of player 2 at (0, 0).
class Mapcam : public testing::Test {
protected:
    void SetUp() override {
        ScenarioSpec spec;
        // One unit at tile (0,0) with type 0x00 and owner 2, matching the fake library's footman.
        spec.units = {{0, 0, 0x00, 2}};
        scenario = buildScenario(spec);
        writeBytes(folder / "river.pud", scenario);
    }

    // Runs a copy of mapcam named `name` and returns what it added to the folder.
    // Expects exit 0 when a picture was added (or the usage printed), else 1, unless
    // `status` says otherwise.
    std::set<std::string> run(const std::string& name, const std::vector<std::string>& args,
                              RunResult* result = nullptr, int status = -1) {
        const fs::path program = installMapcam(folder.path(), name);
        // Taken after installing, so the program and its libraries do not count as added files.
        const std::set<std::string> before = namesIn(folder.path());
        const RunResult done = rendertest::run(program, args);
        const bool wrote = namesIn(folder.path()).size() > before.size();
        // A run that replaces an existing picture adds no name, so such tests pass status
        // explicitly.
        EXPECT_EQ(done.status, status >= 0 ? status : wrote || args.empty() ? 0 : 1) << done.err;
        if (result)
            *result = done;
        std::set<std::string> added;
        for (const std::string& file : namesIn(folder.path()))
            if (!before.contains(file))
                added.insert(file);
        // Removing the program and both libraries lets the next run start from the same folder
        // contents.
        fs::remove(program);
        fs::remove(folder / "libVornWC2.so");
        fs::remove(folder / "libVornRES.so");
        return added;
    }

    TempFolder folder;
    std::vector<std::uint8_t> scenario;
};

TEST_F(Mapcam, PicturesFollowSwitchesAndProgramName) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* output;
        int side;
        const char* format;
    } cases[] = {
        {"mapcam", {"river.pud"}, "river.bmp", 1024, "BMP"},
        {"mapcam", {"/s:400", "river.pud"}, "river.bmp", 400, "BMP"},
        {"mapcam", {"/j:60", "river.pud"}, "river.jpg", 1024, "JPEG"},
        {"mapcam", {"/S:300", "/J:60", "river.pud"}, "river.jpg", 300, "JPEG"},
        {"mapcam", {"/j:60", "/s:300", "river.pud"}, "river.jpg", 300, "JPEG"},
        {"mapcams640j75", {"river.pud"}, "river.jpg", 640, "JPEG"},
        {"MAPCAMj75s640.exe", {"river.pud"}, "river.jpg", 640, "JPEG"},
        {"mapcams640j75", {"/s:200", "river.pud"}, "river.jpg", 200, "JPEG"},
        {"mapcams", {"river.pud"}, "river.bmp", 1024, "BMP"},
        {"mapcamj", {"river.pud"}, "river.jpg", 1024, "JPEG"},
        {"mapcam", {(folder / "river.pud").string()}, "river.bmp", 1024, "BMP"},
        {"mapcam", {"river.pud", "/s:300", "/j:60"}, "river.jpg", 300, "JPEG"},
        {"mapcam", {"--size=300", "river.pud", "--quality", "60"}, "river.jpg", 300, "JPEG"},
    };
    for (const auto& c : cases) {
        const std::set<std::string> added = run(c.name, c.args);
        // Exactly one new file, named after the scenario with .bmp or .jpg.
        ASSERT_EQ(added, std::set<std::string>{c.output}) << c.name << " " << c.args[0];
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString((folder / c.output).string()), c.format));
        EXPECT_EQ(image.width(), c.side) << c.name << " " << c.args[0];
        EXPECT_EQ(image.height(), c.side) << c.name << " " << c.args[0];
        fs::remove(folder / c.output);
    }
    EXPECT_EQ(readBytes(folder / "river.pud"), scenario);
}

TEST_F(Mapcam, FullScaleBitmapHoldsMapAndUnitsInThePalette) {
    ASSERT_EQ(run("mapcam", {"river.pud"}), std::set<std::string>{"river.bmp"});
    const std::vector<std::uint8_t> file = readBytes(folder / "river.bmp");
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(file[28], 8);
    QImage image((folder / "river.bmp").c_str());
    // Fake palette 0: entry i is blue i, green 0, red 255 - i.
    EXPECT_EQ(image.pixel(16, 16), qRgb(255 - 216, 0, 216));
    EXPECT_EQ(image.pixel(500, 500), qRgb(255 - 2, 0, 2));
}

// The cap holds whether 250 comes from the switch or from the program's name.
TEST_F(Mapcam, QualityAboveAHundredIsAHundred) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } runs[] = {{"mapcam", {"/j:100", "river.pud"}},
                {"mapcam", {"/j:250", "river.pud"}},
                {"mapcamj250", {"river.pud"}}};
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const auto& r : runs) {
        ASSERT_EQ(run(r.name, r.args), std::set<std::string>{"river.jpg"});
        pictures.push_back(readBytes(folder / "river.jpg"));
        fs::remove(folder / "river.jpg");
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
}

TEST_F(Mapcam, RunsThatWriteNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"/s:0", "river.pud"},      // a switch without a size
        {"/s:abc", "river.pud"},    // the same, not a file name
        {"river.pud", "/j:"},       // after the file as well
        {"river.pud", "river.pud"}, // a second file
        {"/s:400"},                 // no file after the switch
        {"missing.pud"},
        {"/s:-5", "river.pud"},
    };
    for (const auto& args : cases)
        EXPECT_TRUE(run("mapcam", args).empty()) << args[0];

    ScenarioSpec incomplete;
    incomplete.omit = "MTXM";
    writeBytes(folder / "incomplete.pud", buildScenario(incomplete));
    // A scenario built without its MTXM section must also produce no picture.
    EXPECT_TRUE(run("mapcam", {"incomplete.pud"}).empty());
}

TEST_F(Mapcam, TheResizedPictureHasThirtyTwoBitsAPixel) {
    ASSERT_EQ(run("mapcam", {"/s:100", "river.pud"}), std::set<std::string>{"river.bmp"});
    const std::vector<std::uint8_t> file = readBytes(folder / "river.bmp");
    // 54 header bytes plus 100 * 100 pixels of 4 bytes each, 40054 in all, with no palette.
    ASSERT_EQ(file.size(), 54u + 100 * 100 * 4);
    EXPECT_EQ(file[28], 32);
    QImage image((folder / "river.bmp").c_str());
    EXPECT_EQ(image.width(), 100);
}

TEST_F(Mapcam, AReplacedPictureKeepsItsModeAndAReadOnlyOneIsKept) {
    writeBytes(folder / "river.bmp", {1, 2, 3});
    fs::permissions(folder / "river.bmp", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    // The existing file is replaced in place, so no name is added and status 0 is given.
    EXPECT_TRUE(run("mapcam", {"river.pud"}, nullptr, 0).empty());
    EXPECT_EQ(fs::status(folder / "river.bmp").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_GT(fs::file_size(folder / "river.bmp"), 3u);

    writeBytes(folder / "river.jpg", {1});
    fs::permissions(folder / "river.jpg", fs::perms::owner_read, fs::perm_options::replace);
    RunResult refused;
    // A read-only picture is refused: exit 1, a message naming it read-only, and the old byte
    // kept.
    EXPECT_TRUE(run("mapcam", {"/j:50", "river.pud"}, &refused, 1).empty());
    EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(folder / "river.jpg"), std::vector<std::uint8_t>{1});
}

TEST_F(Mapcam, OutputNameNeverReplacesTheScenario) {
    writeBytes(folder / "river", scenario);
    writeBytes(folder / "river.bmp", scenario);
    fs::remove(folder / "river.pud");
    // The scenario is itself named river.bmp, so the picture goes to river.bmp.bmp and the
    // scenario keeps its bytes.
    EXPECT_EQ(run("mapcam", {"river.bmp"}), std::set<std::string>{"river.bmp.bmp"});
    EXPECT_EQ(readBytes(folder / "river.bmp"), scenario);
    fs::remove(folder / "river.bmp");
    fs::remove(folder / "river.bmp.bmp");
    // A scenario named "river" with no extension gets "river.bmp" beside it.
    EXPECT_EQ(run("mapcam", {"river"}), std::set<std::string>{"river.bmp"});
}

TEST_F(Mapcam, UsageWithoutArguments) {
    RunResult result;
    // Empty arguments print the usage, and run expects exit 0 for them.
    EXPECT_TRUE(run("mapcam", {}, &result).empty());
    EXPECT_NE(result.out.find("Pass a valid PUD file - no error checking\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("   /s:XXXX  Sets the output image size\r\n"
                              "        i.e. MAPCAM /s:400 c:\\MyMap.pud\r\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("  i.e. rename to \"MAPCAMs640j75.exe\" and default will be 640x640 "
                              "jpeg images\r\n\r\n"),
              std::string::npos);
    EXPECT_TRUE(result.out.ends_with("your pud file on the exe with the size you want.\r\n"));
}

TEST_F(Mapcam, WhatWritesNothingSaysWhyAndFails) {
    // Installs mapcam alone: afterwards the folder holds only it and river.pud, and the run must
    // fail naming libVornRES.so.
    const fs::path alone = installMapcam(folder.path(), "mapcam", false);
    RunResult missing = rendertest::run(alone, {"river.pud"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("libVornRES.so"), std::string::npos) << missing.err;
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"mapcam", "river.pud"}));

    fs::remove(alone);
    const fs::path complete = installMapcam(folder.path());
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } reasons[] = {{{"missing.pud"}, "missing.pud: No such file"},
                   {{"/s:400"}, "no scenario"},
                   {{"."}, "a folder"},
                   {{"--frobnicate", "river.pud"}, "unknown switch '--frobnicate'"},
                   {{"mapcam"}, "not a scenario mapcam can draw"}};
    for (const auto& r : reasons) {
        RunResult result = rendertest::run(complete, r.args);
        EXPECT_EQ(result.status, 1) << r.reason;
        EXPECT_NE(result.err.find(r.reason), std::string::npos) << result.err;
    }
    // A folder at the output name blocks the write. It must stay empty and no river.bmp.*
    // temporary may remain.
    fs::create_directory(folder / "river.bmp"); // the picture cannot take its place
    RunResult blocked = rendertest::run(complete, {"river.pud"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("river.bmp: not a regular file"), std::string::npos) << blocked.err;
    EXPECT_TRUE(fs::is_empty(folder / "river.bmp"));
    for (const std::string& name : namesIn(folder.path()))
        EXPECT_FALSE(name.starts_with("river.bmp.")) << name; // no temporary file left
}

// Every corpus scenario the wrapper accepts is drawn by the program with the real
// resource library when it has been built (the fake one otherwise).
TEST(MapcamCorpus, EveryAcceptedScenarioRenders) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS not set";
    TempFolder folder;
    // Uses the real resource library when its file exists, else the fake one.
    const fs::path resources = fs::exists(REAL_RES_PATH) ? REAL_RES_PATH : FAKE_RES_PATH;
    const fs::path program = installMapcam(folder.path(), "mapcam", true, resources);
    int rendered = 0;
    for (const auto& path : files) {
        const fs::path copy = folder / "map.pud";
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        RunResult result = rendertest::run(program, {"map.pud"});
        EXPECT_EQ(result.status, fs::exists(folder / "map.bmp") ? 0 : 1) << path;
        if (fs::exists(folder / "map.bmp")) {
            const std::vector<std::uint8_t> file = readBytes(folder / "map.bmp");
            // Bytes 18 and 19 are the low half of the BMP width field. Accepted widths are 32, 64,
            // 96 or 128 tiles of 32 pixels.
            const int width = file[18] | file[19] << 8;
            EXPECT_TRUE(width == 1024 || width == 2048 || width == 3072 || width == 4096) << path;
            fs::remove(folder / "map.bmp");
            ++rendered;
        } else {
            EXPECT_NE(result.err.find("not a scenario mapcam can draw"), std::string::npos)
                << path << ": " << result.err;
        }
    }
    // At least one corpus scenario must actually render.
    EXPECT_GT(rendered, 0);
}

} // namespace
