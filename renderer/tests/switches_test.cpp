/*
 * Checks the renderer's switch and name parsing against tables of inputs and expected results. The
 * tables cover single switches read by get_Sswitch and get_Jswitch, whole command lines read by
 * readCommandLine on top of starting settings, digit scanning, file names, output extensions, and
 * settings taken from the program's own name. Every failure is reported with its input, so it
 * names the row.
 */
#include "renderer/switches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

TEST(Switches, ValuesOfSizeAndQualitySwitches) {
    struct Case {
        const char* arg;
        int size;
        int quality;
    };
    // Only a slash, the letter s or j in either case, and a colon make a switch. The value comes
    // from the leading digits, so 12px gives 12, and a leading space or minus sign is accepted. A
    // quality above 100 becomes 100, while a negative one stays.
    const Case cases[] = {
        {"/s:400", 400, 0}, {"/S:640", 640, 0}, {"/j:60", 0, 60}, {"/J:85", 0, 85},
        {"/j:250", 0, 100}, {"/s:250", 250, 0}, {"/s:0", 0, 0},   {"/s:", 0, 0},
        {"/s:abc", 0, 0},   {"/s:12px", 12, 0}, {"s:400", 0, 0},  {"/x:400", 0, 0},
        {"/s400", 0, 0},    {"-s:400", 0, 0},   {"", 0, 0},       {"/", 0, 0},
        {"map.pud", 0, 0},  {"/s:-5", -5, 0},   {"/j:-5", 0, -5}, {"/s: 7", 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_Sswitch(c.arg), c.size) << c.arg;
        EXPECT_EQ(get_Jswitch(c.arg), c.quality) << c.arg;
    }
}

TEST(Switches, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* path;
        int size;
        bool jpeg;
        int quality;
        const char* error; // a piece of the message; "" when the line may run
    };
    // A command line starts from quality 90 without JPEG, and any quality switch turns JPEG on.
    // --size takes its value after = or as the next argument, and -- makes every later argument a
    // path. Unlike get_Sswitch, a size that is not a whole positive number is refused here.
    const Case cases[] = {
        {{"map.pud"}, "map.pud", 0, false, 90, ""},
        {{"/s:400", "/j:60", "map.pud"}, "map.pud", 400, true, 60, ""},
        {{"map.pud", "/S:64"}, "map.pud", 64, false, 90, ""},
        {{"--size=64", "map.pud"}, "map.pud", 64, false, 90, ""},
        {{"--size", "64", "map.pud", "--quality=250"}, "map.pud", 64, true, 100, ""},
        {{"--", "-m.pud"}, "-m.pud", 0, false, 90, ""},
        {{"--", "/s:64"}, "/s:64", 0, false, 90, ""},
        {{"/s:abc", "map.pud"}, "", 0, false, 90, "/s:abc: the size must be"},
        {{"/s:0", "map.pud"}, "", 0, false, 90, "/s:0: the size must be"},
        {{"/s:-5", "map.pud"}, "", 0, false, 90, "/s:-5: the size must be"},
        {{"/s:12px", "map.pud"}, "", 0, false, 90, "/s:12px: the size must be"},
        {{"map.pud", "/j:"}, "", 0, false, 90, "/j:: the quality must be"},
        {{"--size=", "map.pud"}, "", 0, false, 90, "--size : the size must be"},
        {{"map.pud", "--size"}, "", 0, false, 90, "--size needs a value"},
        {{"--bogus", "map.pud"}, "", 0, false, 90, "unknown switch '--bogus'"},
        {{"a.pud", "b.pud"}, "", 0, false, 90, "give one scenario file, not 'a.pud' and 'b.pud'"},
        {{"/s:64"}, "", 0, false, 90, "no scenario file given"},
    };
    for (const Case& c : cases) {
        const CommandLine line = readCommandLine(Settings{}, c.args);
        const std::string shown = c.args.front() + " ...";
        // An expected error is matched by a piece of its message, and such rows check nothing
        // else.
        if (*c.error) {
            EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
            continue;
        }
        EXPECT_EQ(line.error, "") << shown;
        EXPECT_EQ(line.path, c.path) << shown;
        EXPECT_EQ(line.settings.size, c.size) << shown;
        EXPECT_EQ(line.settings.jpeg, c.jpeg) << shown;
        EXPECT_EQ(line.settings.quality, c.quality) << shown;
    }
    // The switches win over the program's name; what they do not set stays.
    const Settings named{640, true, 75};
    const CommandLine line = readCommandLine(named, {"/s:32", "map.pud"});
    EXPECT_EQ(line.settings.size, 32);
    EXPECT_TRUE(line.settings.jpeg);
    EXPECT_EQ(line.settings.quality, 75);
}

TEST(Switches, DigitsAndFileNames) {
    const char* text = "640j75";
    // next_non_digit returns the first character that is not a digit: the same pointer when it
    // already is one, and the terminator when all are digits.
    EXPECT_EQ(next_non_digit(text), text + 3);
    EXPECT_EQ(next_non_digit(text + 3), text + 3);
    const char* digits = "123";
    EXPECT_EQ(*next_non_digit(digits), '\0');

    const struct {
        const char* path;
        const char* name;
    } names[] = {{"map.pud", "map.pud"},
                 {"/tmp/maps/map.pud", "map.pud"},
                 {"c:\\maps\\map.pud", "map.pud"},
                 {"folder/", ""}};
    // filename keeps what follows the last slash or backslash, so a path ending in a separator
    // gives an empty name.
    for (const auto& n : names)
        EXPECT_STREQ(filename(n.path), n.name) << n.path;
}

TEST(Switches, OutputPathReplacesOrAddsTheExtension) {
    // The last name's extension is replaced in any case, and a dot in a folder is not taken as
    // one. When the input already has the wanted extension it is added again, so the output never
    // equals the input's name.
    const struct {
        const char* input;
        const char* ext;
        const char* output;
    } cases[] = {
        {"maps/river.pud", "bmp", "maps/river.bmp"},
        {"maps/river.PUD", "jpg", "maps/river.jpg"},
        {"maps/river", "bmp", "maps/river.bmp"},
        {"a.b/river", "jpg", "a.b/river.jpg"},
        {"maps/river.x", "bmp", "maps/river.bmp"},
        {"maps/river.bmp", "bmp", "maps/river.bmp.bmp"},
        {"maps/river.jpg", "jpg", "maps/river.jpg.jpg"},
        {"maps/river.jpg", "bmp", "maps/river.bmp"},
    };
    for (const auto& c : cases) {
        std::string path = c.input;
        set_extension(path, c.ext);
        EXPECT_EQ(path, c.output) << c.input;
    }
}

// A name that differs may still be the input itself (a link, or a case-blind file system).
TEST(Switches, OutputPathNeverNamesAnExistingInput) {
    rendertest::TempFolder folder;
    const std::filesystem::path input = folder / "map.pud";
    std::ofstream(input) << "scenario";
    // The link makes map.bmp the same file as the input, so the extension must be added rather
    // than replaced.
    std::filesystem::create_symlink(input, folder / "map.bmp");
    std::string path = input.string();
    set_extension(path, "bmp");
    EXPECT_EQ(path, (folder / "map.pud.bmp").string());
}

TEST(Switches, ProgramNameSettings) {
    struct Case {
        const char* name;
        int size;
        bool jpeg;
        int quality;
    };
    // Settings follow a mapcam anywhere in the name, in any case and after any path or prefix,
    // with .exe dropped. The letters s and j may come in either order and take the digits after
    // them. A bare j still turns JPEG on with quality 0, quality is not capped here, and reading
    // stops at any other character.
    const Case cases[] = {
        {"mapcam", 0, false, 90},
        {"mapcam.exe", 0, false, 90},
        {"/usr/bin/mapcams640j75", 640, true, 75},
        {"MAPCAMs640j75.exe", 640, true, 75},
        {"c:\\tools\\mapcamj75s640.exe", 640, true, 75},
        {"mapcamj250", 0, true, 250},
        {"mapcams", 0, false, 90},
        {"mapcamj", 0, true, 0},
        {"mapcams800", 800, false, 90},
        {"mapcamx640", 0, false, 90},
        {"mapcams640x", 640, false, 90},
        {"mapcam.s640", 0, false, 90},
        {"old-mapcams320", 320, false, 90},
        {"renderer", 0, false, 90},
    };
    for (const Case& c : cases) {
        const Settings settings = programNameSettings(c.name);
        EXPECT_EQ(settings.size, c.size) << c.name;
        EXPECT_EQ(settings.jpeg, c.jpeg) << c.name;
        EXPECT_EQ(settings.quality, c.quality) << c.name;
    }
}

} // namespace
