/*
 * Tests how editor command templates are split into words and how an editor command is built from
 * a template and a scenario path. Quoting works like a shell without escapes. The path is put in
 * only after splitting, so its quotes, spaces and placeholders are never parsed.
 */
#include "generator/core/commands/editor_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forgemap {
namespace {

using Words = std::vector<std::string>;

TEST(EditorCommand, SplitsTemplatesIntoWords) {
    // An empty error means the split must succeed; words is the expected list and is empty when an
    // error is expected.
    struct Case {
        const char* text;
        Words words;
        const char* error;
    };
    // Backslashes stay plain characters, and one kind of quote is literal inside the other. Empty
    // quotes give an empty word, and a quote left open gives no words at all.
    const Case cases[] = {
        {"wine \"%s\"", {"wine", "%s"}, ""},
        {"  wine\t  editor.exe   %s  ", {"wine", "editor.exe", "%s"}, ""},
        {"wine \"C:\\Program Files\\Editor\\edit.exe\" '%s'",
         {"wine", "C:\\Program Files\\Editor\\edit.exe", "%s"},
         ""},
        {"run --map=\"%s\" x", {"run", "--map=%s", "x"}, ""},
        {"a\"b c\"d e", {"ab cd", "e"}, ""}, // quoted and plain text join
        {"say 'he said \"hi\"' \"it's\"", {"say", "he said \"hi\"", "it's"}, ""},
        {"prog \"\" %s", {"prog", "", "%s"}, ""},
        {"", {}, ""},
        {"prog \"%s", {}, "a double quote is not closed"},
        {"prog '%s", {}, "a single quote is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TemplateWords split = splitCommandTemplate(c.text);
        EXPECT_EQ(split.error, c.error);
        EXPECT_EQ(split.words, c.words);
    }
}

// Whatever the scenario's path holds, it is one argument (or lies inside one), never split
// and never read for quotes or placeholders again.
TEST(EditorCommand, ThePathIsAlwaysInsideOneArgument) {
    // The path holds spaces, both kinds of quote, a placeholder and shell characters; any of them
    // would change the words if the path were split or substituted again.
    const std::string awkward = "/tmp/my maps/\"x\" 'y' %s; rm -rf ~ $(id)/Forgemap.pud";
    struct Case {
        const char* line;
        std::string program;
        Words arguments;
    };
    const Case cases[] = {
        {"wine \"%s\"", "wine", {awkward}},
        {"wine %s", "wine", {awkward}},
        {"wine 'C:\\Editor\\edit.exe' /open:%s --twice=%s%s",
         "wine",
         {"C:\\Editor\\edit.exe", "/open:" + awkward, "--twice=" + awkward + awkward}},
        // A line without "%s" is a program's path as it stands, spaces and quotes included.
        {"/opt/map editor/\"edit\"", "/opt/map editor/\"edit\"", {awkward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EditorCommand command = editorCommand(c.line, awkward);
        EXPECT_EQ(command.error, "");
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
    }
}

TEST(EditorCommand, TemplatesThatGiveNoCommandSayWhy) {
    // A command needs a program as its first word, so a leading placeholder, bare or quoted, or an
    // empty first word is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"wine \"%s", "a double quote is not closed"},
        {"%s", "the command does not begin with a program"},
        {"\"%s\" --edit", "the command does not begin with a program"},
        {"\"\" %s", "the command does not begin with a program"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        const EditorCommand command = editorCommand(line, "/tmp/Forgemap.pud");
        EXPECT_EQ(command.error, error);
    }
}

} // namespace
} // namespace forgemap
