#include "widgets/tests/offscreen_platform.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Pictures are never released by design (see lsan.supp); mapcam copies started by the
// tests get the same suppression through the environment.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:make_bitmap\n";
}

int main(int argc, char** argv) {
    pud::testing::useOffscreenPlatform();
    setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS, 0);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
