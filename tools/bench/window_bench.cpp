// Generate in the window, up to the map picture painted: the press of the Generate button
// on the default settings, the generation, the picture built and painted.

#include "generator/window/forgemap_dlg.h"
#include "generator/window/forgemap_doc.h"
#include "generator/window/map_view.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace forgemap;

namespace {

class Silent : public MessageDialog {
public:
    MessageAnswer show(std::string_view, std::string_view, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

class NoFiles : public FileDialog {
public:
    std::optional<std::filesystem::path> openFile(std::string_view, std::string_view,
                                                  std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> saveFile(std::string_view, std::string_view,
                                                  std::string_view) override {
        return std::nullopt;
    }
};

void BM_GenerateAndPaint(benchmark::State& state) {
    Silent messages;
    NoFiles files;
    // The build folder holds the template and "default.fgs", as a start folder would.
    const std::filesystem::path bin = FORGEMAP_BIN_DIR;
    CForgemapDoc doc(messages, files, bin, bin);
    CForgemapDlg window(doc, messages);
    window.start();
    std::int64_t now = 1;
    doc.state().clock = [&now] { return now++; };
    for (auto _ : state) {
        doc.generate();
        QPixmap painted = window.mapView()->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    doc.state().mapSaved = true;
}
BENCHMARK(BM_GenerateAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
