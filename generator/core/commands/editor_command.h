#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace forgemap {

// How the map editor is started: a program and its arguments, run without a shell.
struct EditorCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::string error; // why the line gives no command; empty when it gives one
};

// The words of a command template. Spaces and tabs part words; text in double or single
// quotes stays one word with the quotes taken off, and quoted and plain text side by side
// join into one word ("a b"c is `a bc`, "" an empty word). A backslash is an ordinary
// character (Windows paths), so a double quote is written inside single quotes and the
// other way round. An unclosed quote is an error.
struct TemplateWords {
    std::vector<std::string> words;
    std::string error;
};
TemplateWords splitCommandTemplate(std::string_view text);

// True when a line of "Editor.dat" is a command template: it holds "%s".
bool isCommandTemplate(std::string_view line);

// The command of one line of "Editor.dat" for `scenario`. A template (`wine "%s"`) is split
// into words first; then every "%s" in a word becomes the scenario's path inside that word,
// so the path is never split or read again whatever it holds. The first word is the
// program, looked up on the PATH when it has no folder. Any other line is a program's path
// as it stands, with the scenario as its one argument.
EditorCommand editorCommand(std::string_view line, const std::filesystem::path& scenario);

} // namespace forgemap
