#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace pud::testing {

// Tests and benchmarks that make a Qt application run on the offscreen platform unless
// QT_QPA_PLATFORM names another, so that they need no display. Call it before the
// application object is made.
inline void useOffscreenPlatform() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace pud::testing
