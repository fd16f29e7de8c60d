// Speed of the map check: one generated 128 x 128 map with 8 players, and every real file
// of PUD_CORPUS in one process (files per second).

#include "common/file_io.h"
#include "common/map_check/check_report.h"
#include "common/tests/corpus_files.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "tools/bench/bench_generator.h"

#include <benchmark/benchmark.h>

namespace {

// The fixed seed means every run checks identical bytes. The map goes through `writeScenario`
// because `checkMap` takes a file's bytes, not the generator's map.
std::vector<std::uint8_t> generated128() {
    bench::Generator g;
    g.workspace.settings = forgemap::shippedSettings();
    g.workspace.settings.playerCountIndex = 6;
    g.workspace.generate(20261216);
    return forgemap::writeScenario(*g.workspace.map, g.workspace.settings);
}

// Generation and writing happen once, outside the timed loop. Each pass times `checkMap` together
// with building the fairness table from the check's start positions.
void BM_CheckGenerated128(benchmark::State& state) {
    const std::vector<std::uint8_t> file = generated128();
    for (auto _ : state) {
        const pud::CheckResult result = pud::checkMap(file);
        benchmark::DoNotOptimize(pud::fairnessTable("map.pud", result.starts));
    }
}
BENCHMARK(BM_CheckGenerated128)->Unit(benchmark::kMillisecond);

// All files are read before timing starts, so disk reads never count. A file `readFile` fails on
// is dropped without a word.
void BM_CheckCorpus(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& path : pud::testing::corpusFiles()) {
        std::vector<std::uint8_t> bytes;
        if (pud::readFile(path, bytes))
            files.push_back(std::move(bytes));
    }
    // Skipping here avoids reporting a zero-work loop as a fast one.
    if (files.empty()) {
        state.SkipWithError("PUD_CORPUS names no scenario files");
        return;
    }
    for (auto _ : state) {
        for (const auto& file : files)
            benchmark::DoNotOptimize(pud::checkMap(file));
    }
    // Counting every file of every pass gives the files-per-second figure. For example, 10 passes
    // over 40 files count 400 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(BM_CheckCorpus)->Unit(benchmark::kMillisecond);

} // namespace
