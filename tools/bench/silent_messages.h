#pragma once

#include "generator/core/ports/message_dialog.h"

namespace bench {

// The generator's messages answered OK and shown nowhere, so a measured run never waits.
class SilentMessages : public forgemap::MessageDialog {
public:
    forgemap::MessageAnswer show(std::string_view, std::string_view, forgemap::MessageIcon,
                                 forgemap::MessageButtons) override {
        return forgemap::MessageAnswer::Ok;
    }
};

} // namespace bench
