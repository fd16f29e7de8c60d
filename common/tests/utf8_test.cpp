/*
 * Checks that validUtf8 keeps well-formed UTF-8, including two-, three- and four-byte sequences,
 * and replaces each byte of a malformed sequence with its own U+FFFD.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace pud {
namespace {

TEST(Utf8, WellFormedStaysAndEveryStrayByteIsReplaced) {
    // U+FFFD encoded as UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"map.pud", "map.pud"},
        {"k\xC3\xA4rtchen \xE2\x82\xAC \xF0\x9F\x97\xBA.pud",
         "k\xC3\xA4rtchen \xE2\x82\xAC \xF0\x9F\x97\xBA.pud"},
        {"caf\xE9.pud", "caf" + replacement + ".pud"},             // Latin-1
        {"\xC0\xAF", replacement + replacement},                   // overlong "/"
        {"\xED\xA0\x80", replacement + replacement + replacement}, // a surrogate
        {"\xF4\x90\x80\x80",
         replacement + replacement + replacement + replacement}, // past U+10FFFF
        {"cut \xE2\x82", "cut " + replacement + replacement},    // cut at the end
        {"\xFF", replacement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

} // namespace
} // namespace pud
