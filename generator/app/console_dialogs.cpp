/*
 * Turns each dialog request into one line on stderr and answers it without asking anyone.
 * Questions with Yes and No buttons get No, and every other button set gets Ok. A file failure is
 * reshaped to put the file name first and the reason last, then goes through the same show.
 */
#include "generator/app/console_dialogs.h"

#include <iostream>
#include <string>

namespace forgemap {

// The caption titles a box; on the console the program's name stands in its place.
pud::MessageAnswer ConsoleMessages::show(std::string_view text, std::string_view, pud::MessageIcon,
                                         pud::MessageButtons buttons, const pud::MessageDetail&) {
    // Newlines become spaces so a message meant for a box stays one console line, and trailing
    // spaces left by a final newline are dropped: "Saved.\n" prints as "Saved.".
    std::string line(text);
    for (char& c : line) {
        if (c == '\n')
            c = ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (!quiet)
        std::cerr << "forgemap: " << line << '\n';
    bool yesOrNo =
        buttons == pud::MessageButtons::YesNo || buttons == pud::MessageButtons::YesNoCancel;
    return yesOrNo ? pud::MessageAnswer::No : pud::MessageAnswer::Ok;
}

pud::MessageAnswer ConsoleMessages::showFileFailure(std::string_view text, std::string_view caption,
                                                    pud::MessageIcon icon,
                                                    const pud::FileResult& failure) {
    std::string line(text);
    if (!failure.path.empty()) {
        // "program: file: reason", as the other programs say it.
        std::string name = failure.path.string();
        std::string suffix = " " + name;
        // A text ending in " <path>" loses that tail so the name is not said twice: "Cannot write
        // a.pud" with path a.pud becomes "a.pud: Cannot write".
        if (line.size() > suffix.size() && line.ends_with(suffix))
            line.resize(line.size() - suffix.size());
        line = name + ": " + line;
    }
    if (!failure.error.empty())
        line += " (" + failure.error + ")";
    return show(line, caption, icon, pud::MessageButtons::Ok);
}

} // namespace forgemap
