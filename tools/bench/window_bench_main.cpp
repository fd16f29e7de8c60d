// The main() of the benchmarks that drive a window: a QApplication on the offscreen
// platform unless QT_QPA_PLATFORM names another.

#include "widgets/tests/offscreen_platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    pud::testing::useOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
