#pragma once

#include "common/file_io.h"

#include <string>
#include <string_view>
#include <vector>

namespace pud {

enum class MessageIcon { None, Error, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// What a box shows under its text, in its own place: `line`, the file a message is about;
// or `list`, one entry a line, each kept whole (a batch's files that went wrong).
struct MessageDetail {
    std::string line = {};
    std::vector<std::string> list = {};
};

// The one way a program talks to its user in a modal message: fixed text, caption, icon
// and buttons, answered by the button pressed. An empty caption is the program's name.
// The windows show a real message box; tests and command lines answer it themselves.
class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    virtual MessageAnswer show(std::string_view text, std::string_view caption, MessageIcon icon,
                               MessageButtons buttons, const MessageDetail& detail = {}) = 0;

    // A file that could not be read or written. The box keeps its fixed `text`; a front end
    // that can say more (a console) adds the reason `failure` carries.
    virtual MessageAnswer showFileFailure(std::string_view text, std::string_view caption,
                                          MessageIcon icon, const FileResult& failure) {
        static_cast<void>(failure);
        return show(text, caption, icon, MessageButtons::Ok);
    }

    void error(std::string_view text, std::string_view caption) {
        show(text, caption, MessageIcon::Error, MessageButtons::Ok);
    }
};

} // namespace pud
