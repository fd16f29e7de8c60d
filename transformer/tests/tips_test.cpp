/*
 * Checks nextTip, which reads the next tip from a tips text starting at a given position and
 * returns its text, line ending kept, with the position to continue from. Lines starting with ';',
 * a space or a tab are skipped, reading goes round to the start once past the end, and lines
 * longer than kTipLineLimit come back in pieces.
 */
#include "transformer/core/tips.h"

#include <gtest/gtest.h>

#include <string>

namespace rotamap {
namespace {

TEST(Tips, SkipsCommentsAndGoesRoundOnce) {
    const std::string file = "; comment\n tab-less indent\nOne\n\tx\nTwo\r\n";
    struct Case {
        const char* name;
        std::size_t from;
        const char* tip;
    };
    // "One" begins at 27, so the second case starts at 31, where "\tx" is skipped and "Two\r\n"
    // comes back with its carriage return.
    const Case cases[] = {
        {"from the start", 0, "One\n"},
        {"after the first tip", file.find("One") + 4, "Two\r\n"},
        {"at the end goes round", file.size(), "One\n"},
        {"a kept position past the end", 1u << 30, "One\n"},
        {"inside a line reads its rest", file.find("One") + 1, "ne\n"},
    };
    for (const Case& c : cases) {
        auto tip = nextTip(file, c.from);
        ASSERT_TRUE(tip) << c.name;
        EXPECT_EQ(tip->text, c.tip) << c.name;
    }
}

TEST(Tips, NoTipAtAll) {
    // An empty text, one of only skipped lines and one of only empty lines give no tip at all.
    for (const std::string file : {"", ";\n \n\t\n", "\n\n"})
        EXPECT_FALSE(nextTip(file, 0)) << file;
}

TEST(Tips, LongLinesAreReadInPieces) {
    const std::string file = std::string(kTipLineLimit + 5, 'a') + "\nB\n";
    auto first = nextTip(file, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text.size(), kTipLineLimit);
    auto rest = nextTip(file, first->next);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->text, "aaaaa\n");
}

} // namespace
} // namespace rotamap
