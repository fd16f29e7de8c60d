/*
 * Turns one line of Editor.dat into a program and its argument list. A line without "%s" is taken
 * whole as the program. A line with "%s" is split into words by a quote-aware scanner, and "%s" is
 * then substituted inside each argument word.
 */
#include "generator/core/commands/editor_command.h"

namespace forgemap {

namespace {

constexpr std::string_view kPlaceholder = "%s";

std::string replaceAll(std::string word, std::string_view with) {
    // The search resumes after the inserted text, so a path that itself holds "%s" is not
    // substituted again. For example, "-f%s" with "/a%s" gives "-f/a%s", and the next search
    // starts at 6, past the end.
    for (std::size_t at = word.find(kPlaceholder); at != std::string::npos;
         at = word.find(kPlaceholder, at + with.size()))
        word.replace(at, kPlaceholder.size(), with);
    return word;
}

} // namespace

TemplateWords splitCommandTemplate(std::string_view text) {
    TemplateWords result;
    std::string word;
    bool inWord = false; // also true for a word that is only "" so far
    char quote = 0;
    for (const char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            // An opening quote starts a word even if nothing comes before the closing one, which
            // is how "" gives an empty word.
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // When a quote is left open, the words gathered so far are dropped, so the result holds either
    // words or an error.
    if (quote) {
        result.words.clear();
        result.error =
            std::string("a ") + (quote == '"' ? "double" : "single") + " quote is not closed";
        return result;
    }
    if (inWord)
        result.words.push_back(std::move(word));
    return result;
}

bool isCommandTemplate(std::string_view line) {
    return line.find(kPlaceholder) != std::string_view::npos;
}

EditorCommand editorCommand(std::string_view line, const std::filesystem::path& scenario) {
    EditorCommand command;
    if (!isCommandTemplate(line)) {
        // The whole line, spaces included, is the program path, so a path with spaces needs no
        // quotes.
        command.program = std::string(line);
        command.arguments = {scenario.string()};
        return command;
    }
    TemplateWords split = splitCommandTemplate(line);
    if (!split.error.empty()) {
        command.error = split.error;
        return command;
    }
    // The program word may not be empty or hold "%s", because the scenario path is substituted
    // only into arguments.
    if (split.words.empty() || split.words.front().empty() ||
        isCommandTemplate(split.words.front())) {
        command.error = "the command does not begin with a program";
        return command;
    }
    command.program = split.words.front();
    for (std::size_t i = 1; i < split.words.size(); ++i)
        command.arguments.push_back(replaceAll(std::move(split.words[i]), scenario.string()));
    return command;
}

} // namespace forgemap
