/*
 * A MessageDialog for tests that keeps a copy of every message it is asked to show and answers
 * from a list the test fills in beforehand. Tests queue answers in `answers`, run the code under
 * test, then inspect `shown` in call order.
 */
#pragma once

#include "common/message_dialog.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pud::testing {

// Records every message and answers from a queue (Ok, or No to a question, when it runs
// dry).
class RecordingMessages : public MessageDialog {
public:
    // The text and caption are copied into owned strings because the views passed to show() need
    // not outlive the call.
    struct Shown {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
        MessageDetail detail;
    };

    MessageAnswer show(std::string_view text, std::string_view caption, MessageIcon icon,
                       MessageButtons buttons, const MessageDetail& detail = {}) override {
        // The message is recorded before an answer is chosen, so it is kept whether the answer
        // came from the queue or from the default.
        shown.push_back({std::string(text), std::string(caption), icon, buttons, detail});
        if (answers.empty())
            return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                       ? MessageAnswer::No
                       : MessageAnswer::Ok;
        // Queued answers are used front first, one per call, without checking them against the
        // buttons offered, so a test can queue an answer no button gives.
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::deque<MessageAnswer> answers;
};

} // namespace pud::testing
