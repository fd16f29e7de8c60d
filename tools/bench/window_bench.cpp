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

// zoom 0 keeps the window's first size.
void BM_GenerateAndPaint(benchmark::State& state, int zoom) {
    bench::SilentMessages messages;
    NoFileDialog files;
    // The build folder holds the template and "default.fgs", as a start folder would.
    const std::filesystem::path bin = FORGEMAP_BIN_DIR;
    CForgemapDoc doc(messages, files, bin, bin);
    CForgemapDlg window(doc, messages);
    window.start();
    if (zoom != 0)
        window.mapView()->setZoom(zoom);
    std::int64_t now = 1;
    doc.useClock([&now] { return now++; });
    for (auto _ : state) {
        doc.generate();
        QPixmap painted = window.mapView()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    state.counters["pixelsPerCell"] = window.mapView()->zoom();
}
BENCHMARK_CAPTURE(BM_GenerateAndPaint, FirstSize, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateAndPaint, LargestZoom, CMapView::kMaxZoom)
    ->Unit(benchmark::kMillisecond);

} // namespace
