// Speed of the scenario file round trip and the GIF picture. The round trip runs over maps
// generated here (or the real files named by PUD_CORPUS), so it never measures an empty list.

#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "common/tests/corpus_files.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/core/picture/map_picture.h"
#include "tools/bench/bench_generator.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace forgemap;

namespace {

// Four maps of the shipped settings.
std::vector<std::vector<std::uint8_t>> generatedFiles() {
    // Builds up to four files. A seed whose `generate` returns false adds nothing, so the list can
    // be shorter.
    std::vector<std::vector<std::uint8_t>> files;
    bench::Generator g;
    g.workspace.settings = shippedSettings();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        if (g.workspace.generate(seed))
            files.push_back(writeScenario(*g.workspace.map, g.workspace.settings));
    }
    return files;
}

std::vector<std::vector<std::uint8_t>> inputFiles() {
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& path : pud::testing::corpusFiles()) {
        std::vector<std::uint8_t> bytes;
        if (pud::readFile(path, bytes))
            files.push_back(std::move(bytes));
    }
    // Generated maps are used only when no corpus file could be read, so real files always take
    // precedence.
    return files.empty() ? generatedFiles() : files;
}

void BM_ReadAndWriteScenario(benchmark::State& state) {
    const auto files = inputFiles();
    // One map and one settings object are reused for every file. `readScenario` refills them
    // before each `writeScenario`, and allocating the map once keeps that cost out of the loop.
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    std::size_t bytes = 0, read = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            // A file that fails to read is skipped before writing and adds to neither the item
            // count nor the byte count.
            if (!readScenario(file, *map, settings).result)
                continue;
            benchmark::DoNotOptimize(writeScenario(*map, settings));
            // Bytes counted are the input file's size, not the size of what `writeScenario`
            // produced.
            bytes += file.size();
            ++read;
        }
    }
    // Skipping when nothing was read keeps an empty loop from being reported as a fast one.
    if (read == 0) {
        state.SkipWithError("no scenario file could be read");
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(read));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadAndWriteScenario);

void BM_GifPicture128(benchmark::State& state) {
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    // Gives each of `kMaxCells` cells one of eight tile values, 0x10 to 0x80 in steps of 0x10. For
    // example, cell 1 gives 7919 % 8 = 7, hence 0x80, and cell 2 gives 15838 % 8 = 6, hence 0x70.
    for (std::size_t i = 0; i < kMaxCells; ++i)
        map->tiles[i] = static_cast<std::uint16_t>(0x10 + ((i * 7919) % 8) * 0x10);
    // Each pass times building the picture and encoding it as GIF together. The
    // default-constructed settings supply the terrain index.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pud::encodeGif87a(buildMapPicture(*map, settings.terrainTypeIndex)));
}
BENCHMARK(BM_GifPicture128);

} // namespace
