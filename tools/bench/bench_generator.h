#pragma once

#include "generator/core/ports/file_dialog.h"
#include "generator/core/workspace/generator_workspace.h"
#include "tools/bench/silent_messages.h"

namespace bench {

// The generator put together as every front end puts it, silent and without file dialogs.
struct Generator {
    SilentMessages messages;
    forgemap::NoFileDialog files;
    forgemap::GeneratorWorkspace workspace{messages, files, ".", "."};
};

} // namespace bench
