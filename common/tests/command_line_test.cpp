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
    fs::create_symlink("map.pud", dir / "link.pud");
    fs::create_symlink("new.pud", dir / "dangling.pud");
    fs::create_hard_link(dir / "map.pud", dir / "hard.pud");
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "." / "map.pud"));
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "link.pud"));
    EXPECT_TRUE(sameFile(dir / "link.pud", dir / "map.pud"));
    EXPECT_TRUE(sameFile(dir / "map.pud", dir / "hard.pud"));
    EXPECT_FALSE(sameFile(dir / "map.pud", dir / "dangling.pud"));
    EXPECT_FALSE(sameFile(dir / "map.pud", dir / "other.pud"));
}

TEST(CommandLine, ExtensionsIgnoreCase) {
    EXPECT_TRUE(hasExtension("a/MAP.PUD", ".pud"));
    EXPECT_TRUE(hasExtension("x.Gif", ".gif"));
    EXPECT_FALSE(hasExtension(".pud", ".pud")) << "a hidden file named .pud has no extension";
    EXPECT_FALSE(hasExtension("x.pud.bak", ".pud"));
    EXPECT_FALSE(hasExtension("pud", ".pud"));
}

TEST(CommandLine, SplitsOptionsAndOperands) {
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

    EXPECT_FALSE(splitArguments({"--size"}, kValued, error));
    EXPECT_EQ(error, "--size needs a value");
}

} // namespace
} // namespace pud
