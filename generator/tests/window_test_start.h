#pragma once

#include "common/tests/temp_folder.h"
#include "widgets/tests/offscreen_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace forgemap::test {

// The window tests run without a display and keep their recent maps and window settings
// in a folder of their own, never the user's. Call it before the application is made.
inline void startWindowTests() {
    pud::testing::useOffscreenPlatform();
    static pud::testing::TempFolder config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
}

} // namespace forgemap::test
