#pragma once

#include "common/message_dialog.h"
#include "generator/core/ports/file_dialog.h"

namespace forgemap {

// Messages for a run without a window: each goes to stderr as one line, "forgemap: file:
// reason" for a file that failed. A yes-or-no question is answered No, so nothing is saved
// or overwritten unasked; an OK-or-Cancel one (generating without a human player) is
// answered OK, since the command asked for it.
class ConsoleMessages : public pud::MessageDialog {
public:
    pud::MessageAnswer show(std::string_view text, std::string_view caption, pud::MessageIcon icon,
                            pud::MessageButtons buttons,
                            const pud::MessageDetail& detail = {}) override;
    // The fixed text, then the reason in brackets.
    pud::MessageAnswer showFileFailure(std::string_view text, std::string_view caption,
                                       pud::MessageIcon icon,
                                       const pud::FileResult& failure) override;

    // Answers as ever but prints nothing: a survey counts the maps without every player
    // itself.
    bool quiet = false;
};

} // namespace forgemap
