// Generate in the window, up to the map picture painted: the press of the Generate button
// on the default settings, the generation, the map check's summary, the picture built and
// painted; at the window's first size, and at the largest zoom.

#include "generator/core/ports/file_dialog.h"
#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/map_view.h"
#include "tools/bench/silent_messages.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace forgemap;

namespace {

void BM_GenerateAndPaint(benchmark::State& state) {
    bench::SilentMessages messages;
    NoFileDialog files;
    // The build folder holds the template and "default.fgs", as a start folder would.
    const std::filesystem::path bin = FORGEMAP_BIN_DIR;
    CForgemapDoc doc(messages, files, bin, bin);
    CForgemapDlg window(doc, messages);
    window.start();
    std::int64_t now = 1;
    doc.useClock([&now] { return now++; });
    for (auto _ : state) {
        doc.generate();
        QPixmap painted = window.mapView()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_GenerateAndPaint)->Unit(benchmark::kMillisecond);

void BM_GenerateAndPaintLargestZoom(benchmark::State& state) {
    bench::SilentMessages messages;
    NoFileDialog files;
    const std::filesystem::path bin = FORGEMAP_BIN_DIR;
    CForgemapDoc doc(messages, files, bin, bin);
    CForgemapDlg window(doc, messages);
    window.start();
    window.mapView()->setZoom(CMapView::kMaxZoom);
    std::int64_t now = 1;
    doc.useClock([&now] { return now++; });
    for (auto _ : state) {
        doc.generate();
        QPixmap painted = window.mapView()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    state.counters["pixelsPerCell"] = window.mapView()->zoom();
}
BENCHMARK(BM_GenerateAndPaintLargestZoom)->Unit(benchmark::kMillisecond);

} // namespace
