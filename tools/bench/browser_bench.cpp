// Speed of mapvista's load + statistics + information text over the real files named by
// PUD_CORPUS (or a generated 128 x 128 map when it is unset), and of its exported picture.

#include "browser/core/picture_export.h"
#include "browser/core/pud_info.h"
#include "browser/core/report.h"
#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/tests/corpus_files.h"
#include "common/tests/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace mapvista;

namespace {

// Holds the generated map while the program runs.
const pud::testing::TempFolder& scratchFolder() {
    static const pud::testing::TempFolder folder;
    return folder;
}

std::vector<std::string> corpusPaths() {
    std::vector<std::string> paths;
    for (const auto& path : pud::testing::corpusFiles())
        paths.push_back(path.string());
    if (paths.empty()) {
        auto path = scratchFolder() / "browser_bench.pud";
        pud::ByteWriter writer;
        writer.sectionHeader("TYPE", 10);
        writer.bytes(std::vector<std::uint8_t>{'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0});
        writer.sectionHeader("DIM ", 4);
        writer.u16(128);
        writer.u16(128);
        writer.sectionHeader("MTXM", 2 * 128 * 128);
        for (int i = 0; i < 128 * 128; ++i)
            writer.u16(static_cast<std::uint16_t>(0x10 + (i % 8) * 0x10));
        if (pud::writeFileAtomically(path, writer.data()))
            paths.push_back(path.string());
    }
    return paths;
}

void BM_LoadStatisticsReport(benchmark::State& state) {
    const auto paths = corpusPaths();
    std::int64_t loaded = 0;
    for (auto _ : state) {
        for (const auto& path : paths) {
            CPudInfo info;
            if (!info.LoadPud(path))
                continue;
            benchmark::DoNotOptimize(BuildReport(info));
            ++loaded;
        }
    }
    if (loaded == 0) {
        state.SkipWithError("no scenario file could be loaded");
        return;
    }
    state.SetItemsProcessed(loaded);
}
BENCHMARK(BM_LoadStatisticsReport)->Unit(benchmark::kMillisecond);

// `mapvista picture` after the load: the picture drawn at a side and written as PNG (second
// argument 1) or GIF (0), for the first map of the set.
void BM_ExportPicture(benchmark::State& state) {
    const auto paths = corpusPaths();
    CPudInfo info;
    if (paths.empty() || !info.LoadPud(paths.front())) {
        state.SkipWithError("no scenario file could be loaded");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    const pud::testing::TempFolder folder;
    const auto out = folder / (state.range(1) ? "browser_bench.png" : "browser_bench.gif");
    for (auto _ : state) {
        if (pud::FileResult written = exportPicture(info, out, DisplayMode::AllUnits, side);
            !written) {
            state.SkipWithError(written.error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ExportPicture)
    ->Args({128, 1})
    ->Args({768, 1})
    ->Args({768, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
