#pragma once

#include "common/file_io.h"

#include <string_view>

namespace forgemap {

enum class MessageIcon { None, Error, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The program's name, used as the caption of messages that give no caption of their own.
inline constexpr std::string_view kProgramName = "Forgemap";

// The one way the core talks to the user: a modal message with fixed text, caption, icon
// and buttons, answered by the button pressed. The window shows a real message box; tests
// and the command line answer it themselves.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    virtual MessageAnswer show(std::string_view text, std::string_view caption, MessageIcon icon,
                               MessageButtons buttons) = 0;

    // A file that could not be read or written. The box keeps its fixed `text`; a front end
    // that can say more (the console) adds the reason `failure` carries.
    virtual MessageAnswer showFileFailure(std::string_view text, std::string_view caption,
                                          MessageIcon icon, const pud::FileResult& failure) {
        static_cast<void>(failure);
        return show(text, caption, icon, MessageButtons::Ok);
    }

    void error(std::string_view text, std::string_view caption) {
        show(text, caption, MessageIcon::Error, MessageButtons::Ok);
    }
};

} // namespace forgemap
