#pragma once

#include "common/message_dialog.h"

namespace bench {

// Messages answered OK and shown nowhere, so a measured run never waits.
class SilentMessages : public pud::MessageDialog {
public:
    pud::MessageAnswer show(std::string_view, std::string_view, pud::MessageIcon,
                            pud::MessageButtons, const pud::MessageDetail&) override {
        return pud::MessageAnswer::Ok;
    }
};

} // namespace bench
