#include "generator/app/console_dialogs.h"

#include <iostream>
#include <string>

namespace forgemap {

MessageAnswer ConsoleMessages::show(std::string_view text, std::string_view caption, MessageIcon,
                                    MessageButtons buttons) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n')
            c = ' ';
    }
    if (!quiet)
        std::cerr << "forgemap: " << caption << ": " << line << '\n';
    bool yesOrNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    return yesOrNo ? MessageAnswer::No : MessageAnswer::Ok;
}

MessageAnswer ConsoleMessages::showFileFailure(std::string_view text, std::string_view caption,
                                               MessageIcon icon, const pud::FileResult& failure) {
    if (failure.error.empty())
        return show(text, caption, icon, MessageButtons::Ok);
    return show(std::string(text) + " (" + failure.error + ")", caption, icon, MessageButtons::Ok);
}

} // namespace forgemap
