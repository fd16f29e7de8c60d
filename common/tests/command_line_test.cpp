/*
 * Tests the command-line helpers on real files and links in a temporary folder. sameFile resolves
 * links and dot segments. outputClashes gives one reason per planned output, empty when that
 * output may be written. hasExtension compares without regard to case, and splitArguments
 * separates options, their values and operands.
 */
#include "common/command_line.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pud {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, SameFileFollowsLinks) {
    const pud::testing::TempFolder folder;
    const fs::path& dir = folder.path();
    std::ofstream(dir / "map.pud") << "x";
    // Relative link targets resolve from the link's own folder; "new.pud" does not exist, so that
    // link dangles.
    fs::create_symlink("map.pud", dir / "link.pud");
    fs::create_symlink("new.pud", dir / "dangling.pud");
    fs::create_hard_link(dir / "map.pud", dir / "hard.pud");
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "." / "map.pud"));
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "link.pud"));
    EXPECT_TRUE(sameFile(dir / "link.pud", dir / "map.pud"));
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "hard.pud"));
    // A dangling link does not match an existing file, and neither does a path to no file.
    EXPECT_FALSE(sameFile(dir / "map.pud", dir / "dangling.pud"));
    EXPECT_FALSE(sameFile(dir / "map.pud", dir / "other.pud"));
}

TEST(CommandLine, OutputsClashWithEveryInputAndEachOther) {
    const pud::testing::TempFolder folder;
    const fs::path& dir = folder.path();
    // a.pud and a.PUD are written as two separate inputs.
    for (const char* name : {"a.pud", "a.PUD", "b.pud", "c.pud", "a.pfo"})
        std::ofstream(dir / name) << name;
    fs::create_symlink("c.pud", dir / "c.bmp");
    // A link to the folder itself, so turned/b.pud leads to b.pud.
    fs::create_symlink(".", dir / "turned");
    // dangling.bmp leads to new.bmp, which another planned output also names.
    fs::create_symlink("new.bmp", dir / "dangling.bmp");
    const std::vector<fs::path> inputs = {dir / "a.pud", dir / "a.PUD", dir / "b.pud",
                                          dir / "c.pud", dir / "a.pfo"};
    const std::vector<PlannedOutput> outputs = {
        {dir / "x" / ".." / "a.bmp", dir / "a.pud"}, // the same name as the next one
        {dir / "a.bmp", dir / "a.PUD"},
        {dir / "turned" / "b.pud", dir / "b.pud"}, // through a folder link onto itself
        {dir / "c.bmp", dir / "c.pud"},            // a link to its own input
        {dir / "a.pfo", dir / "a.pud"},            // another input
        {dir / "new.bmp", dir / "b.pud"},          // the target of a dangling link
        {dir / "dangling.bmp", {}},
        {dir / "fine.bmp", dir / "c.pud"},
    };
    // Made only now, before outputClashes runs, so that x/.. resolves back to dir.
    fs::create_directory(dir / "x");
    const std::vector<std::string> reasons = outputClashes(inputs, outputs);
    ASSERT_EQ(reasons.size(), outputs.size());
    // The first two outputs name the same file, so each reason names the other output's input.
    EXPECT_NE(reasons[0].find("also the output of " + (dir / "a.PUD").string()), std::string::npos)
        << reasons[0];
    EXPECT_NE(reasons[1].find("also the output of " + (dir / "a.pud").string()), std::string::npos)
        << reasons[1];
    EXPECT_EQ(reasons[2], "the output must not be the input file");
    EXPECT_EQ(reasons[3], "the output must not be the input file");
    // An output that would overwrite another input is refused, naming both paths.
    EXPECT_EQ(reasons[4], "the output of " + (dir / "a.pud").string() +
                              " must not replace the input " + (dir / "a.pfo").string());
    // new.bmp and dangling.bmp lead to the same file, so each clashes with the other.
    EXPECT_NE(reasons[5].find("also the output of"), std::string::npos) << reasons[5];
    EXPECT_NE(reasons[6].find("also the output of " + (dir / "b.pud").string()), std::string::npos)
        << reasons[6];
    // Only an output with no clash gets an empty reason.
    EXPECT_EQ(reasons[7], "");
}

TEST(CommandLine, ExtensionsIgnoreCase) {
    EXPECT_TRUE(hasExtension("a/MAP.PUD", ".pud"));
    EXPECT_TRUE(hasExtension("x.Gif", ".gif"));
    EXPECT_FALSE(hasExtension(".pud", ".pud")) << "a hidden file named .pud has no extension";
    EXPECT_FALSE(hasExtension("x.pud.bak", ".pud"));
    EXPECT_FALSE(hasExtension("pud", ".pud"));
}

TEST(CommandLine, SplitsOptionsAndOperands) {
    // Options listed here take a value, given either after = or as the next argument.
    static constexpr std::string_view kValued[] = {"-o", "--size"};
    std::string error;
    auto split =
        splitArguments({"in.pud", "--size=64", "-o", "out", "--all", "--", "--x"}, kValued, error);
    ASSERT_TRUE(split);
    ASSERT_EQ(split->size(), 5u);
    EXPECT_FALSE((*split)[0].option);
    EXPECT_EQ((*split)[1].text, "--size");
    EXPECT_EQ((*split)[1].value, "64");
    EXPECT_EQ((*split)[2].value, "out");
    EXPECT_FALSE((*split)[3].value);
    EXPECT_FALSE((*split)[4].option) << "after --, an operand";
    EXPECT_EQ((*split)[4].text, "--x");

    // A valued option at the end has nothing to take, so the split fails and sets the error text.
    EXPECT_FALSE(splitArguments({"--size"}, kValued, error));
    EXPECT_EQ(error, "--size needs a value");
}

} // namespace
} // namespace pud
