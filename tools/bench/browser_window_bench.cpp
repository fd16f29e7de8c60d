// Speed of mapvista's window over a browsed set. One step: Next loads the file, computes the
// statistics, the report and the check, and both panes repaint (the tile picture is rendered
// on that paint); over 128 x 128 maps: built ones with varied terrain, units and mines, plus
// the 128 x 128 files of PUD_CORPUS when it is set. A large collection (900 files: the files
// of PUD_CORPUS copied over and over, or built maps without it): the first map painted after
// the set is chosen, the side list read whole with its thumbnails in the background, and
// steps with the list's keys while it is being read; the process's peak memory is given
// as a counter. Runs on the offscreen platform.

#include "browser/window/browse_list.h"
#include "browser/window/main_frame.h"
#include "browser/window/pud_map_view.h"
#include "browser/window/pud_text_view.h"
#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/tests/corpus_files.h"
#include "common/tests/temp_folder.h"
#include "tools/bench/silent_messages.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>

#include <fstream>
#include <string>

using namespace mapvista;

namespace {

constexpr std::uint16_t kSide = 128;

// A 128 x 128 map of bands of every terrain with boundary tiles between them, 16 mines,
// 8 oil patches and 8 players with 40 units each; `seed` shifts the bands.
std::vector<std::uint8_t> builtMap(int seed) {
    static const std::uint16_t kTiles[] = {0x50,  0x10,  0x30,  0x70,  0x80,  0x700, 0x710,
                                           0x200, 0x230, 0x500, 0x570, 0x400, 0x9A,  0x60};
    pud::ByteWriter w;
    w.sectionHeader("TYPE", 10);
    w.bytes(std::vector<std::uint8_t>{'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0});
    w.sectionHeader("DIM ", 4);
    w.u16(kSide);
    w.u16(kSide);
    w.sectionHeader("ERA ", 2);
    w.u16(static_cast<std::uint16_t>(seed % 4));
    w.sectionHeader("OWNR", 16);
    for (int p = 0; p < 16; ++p)
        w.u8(p < 8 ? (p % 2 ? 4 : 5) : 3);
    w.sectionHeader("MTXM", 2 * kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            w.u16(kTiles[((x + seed) / 5 + y / 7) % std::size(kTiles)]);
    const int units = 16 + 8 + 8 * 41;
    w.sectionHeader("UNIT", 8 * units);
    auto unit = [&w](int x, int y, int type, int owner, int value) {
        w.u16(static_cast<std::uint16_t>(x));
        w.u16(static_cast<std::uint16_t>(y));
        w.u8(static_cast<std::uint8_t>(type));
        w.u8(static_cast<std::uint8_t>(owner));
        w.u16(static_cast<std::uint16_t>(value));
    };
    for (int i = 0; i < 16; ++i)
        unit((i * 37 + seed) % 125, (i * 53) % 125, 0x5C, 15, 20 + i);
    for (int i = 0; i < 8; ++i)
        unit((i * 29) % 125, (i * 41 + seed) % 125, 0x5D, 15, 10 + i);
    for (int p = 0; p < 8; ++p) {
        unit(10 + p * 14, 10 + p * 13, 0x5E + p % 2, p, 0);
        for (int i = 0; i < 40; ++i)
            unit((p * 14 + i * 3) % 126, (p * 13 + i * 5) % 126, i % 0x3A, p, 0);
    }
    return w.data();
}

QStringList stepFiles(const pud::testing::TempFolder& dir) {
    QStringList paths;
    for (int i = 0; i < 8; ++i) {
        auto path = dir / ("built" + std::to_string(i) + ".pud");
        if (pud::writeFileAtomically(path, builtMap(i)))
            paths << QString::fromStdString(path.string());
    }
    for (const auto& path : pud::testing::corpusFiles()) {
        CPudInfo info;
        if (info.LoadPud(path.string()) && info.width == kSide && info.height == kSide)
            paths << QString::fromStdString(path.string());
    }
    return paths;
}

// Counts the paints a widget receives: an unexposed window would skip them.
class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class Silent : public QtWindowDialogs {
public:
    pud::MessageDialog& messages(QWidget*) override { return silent_; }

private:
    bench::SilentMessages silent_;
};

// The window at the size the figures are taken at, shown and settled.
std::unique_ptr<CMainFrame> shownWindow() {
    auto frame = std::make_unique<CMainFrame>(std::make_unique<Silent>());
    frame->resize(1280, 900);
    frame->show();
    QCoreApplication::processEvents();
    return frame;
}

void BM_StepToNextFile(benchmark::State& state) {
    const pud::testing::TempFolder dir;
    const QStringList paths = stepFiles(dir);
    if (paths.size() < 2) {
        state.SkipWithError("fewer than two 128 x 128 maps to step through");
        return;
    }
    const std::unique_ptr<CMainFrame> window = shownWindow();
    CMainFrame& frame = *window;
    frame.document().browse(paths);
    PaintCounter counter;
    frame.mapView()->installEventFilter(&counter);
    for (auto _ : state) {
        CMapvistaDoc& doc = frame.document();
        if (doc.canNext())
            doc.Next();
        else
            doc.First();
        frame.mapView()->repaint();
        frame.textView()->viewport()->repaint();
    }
    if (counter.paints < state.iterations()) {
        state.SkipWithError("the map pane did not paint");
        return;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["maps"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_StepToNextFile)->Unit(benchmark::kMillisecond);

constexpr int kCollectionSize = 900;

// The large collection, written once for all the benchmarks below.
const QStringList& collection() {
    static const pud::testing::TempFolder dir;
    static const QStringList paths = [] {
        QStringList written;
        std::vector<std::vector<std::uint8_t>> maps;
        for (const auto& path : pud::testing::corpusFiles()) {
            std::vector<std::uint8_t> bytes;
            if (pud::readFile(path, bytes))
                maps.push_back(std::move(bytes));
        }
        if (maps.empty())
            for (int i = 0; i < 16; ++i)
                maps.push_back(builtMap(i));
        for (int i = 0; i < kCollectionSize; ++i) {
            auto path = dir / ("map" + std::to_string(i) + ".pud");
            if (pud::writeFileAtomically(path, maps[static_cast<std::size_t>(i) % maps.size()]))
                written << QString::fromStdString(path.string());
        }
        return written;
    }();
    return paths;
}

// The process's peak resident memory in MB, from /proc.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void waitUntilListRead(CMainFrame& frame) {
    while (!frame.browseList()->model().allRead())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// From choosing the set to its first map on screen; the list is read behind it.
void BM_FirstMapOfLargeSet(benchmark::State& state) {
    const QStringList& paths = collection();
    for (auto _ : state) {
        const std::unique_ptr<CMainFrame> window = shownWindow();
        CMainFrame& frame = *window;
        QElapsedTimer timer;
        timer.start();
        frame.document().browse(paths);
        QCoreApplication::processEvents();
        frame.mapView()->repaint();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        waitUntilListRead(frame);
        state.ResumeTiming();
    }
    state.counters["files"] = paths.size();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_FirstMapOfLargeSet)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// From choosing the set until every row of the list has its figures and thumbnail.
void BM_ListOfLargeSetRead(benchmark::State& state) {
    const QStringList& paths = collection();
    for (auto _ : state) {
        const std::unique_ptr<CMainFrame> window = shownWindow();
        CMainFrame& frame = *window;
        QElapsedTimer timer;
        timer.start();
        frame.document().browse(paths);
        waitUntilListRead(frame);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["files"] = paths.size();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ListOfLargeSetRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One Down key in the list while it is still being read: the next file loads and both
// panes repaint. The set is chosen again whenever the list has been read whole.
void BM_StepWhileListIsRead(benchmark::State& state) {
    const QStringList& paths = collection();
    const std::unique_ptr<CMainFrame> window = shownWindow();
    CMainFrame& frame = *window;
    frame.document().browse(paths);
    QTableView* table = frame.browseList()->table();
    std::int64_t whileReading = 0;
    for (auto _ : state) {
        if (frame.browseList()->model().allRead() || !frame.document().canNext()) {
            state.PauseTiming();
            frame.document().browse(paths);
            state.ResumeTiming();
        }
        whileReading += !frame.browseList()->model().allRead();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &down);
        QCoreApplication::processEvents();
        frame.mapView()->repaint();
        frame.textView()->viewport()->repaint();
    }
    state.counters["steps_while_reading"] = static_cast<double>(whileReading);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_StepWhileListIsRead)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
