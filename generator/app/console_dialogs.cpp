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
    std::cerr << "forgemap: " << caption << ": " << line << '\n';
    bool yesOrNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    return yesOrNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace forgemap
