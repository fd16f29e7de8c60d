// Speed of the scenario file round trip and the GIF picture, on the template or on the
// real files named by PUD_CORPUS.

#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "generator/core/map_picture.h"
#include "generator/core/scenario_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace forgemap;

namespace {

std::vector<std::vector<std::uint8_t>> inputFiles() {
    std::vector<std::vector<std::uint8_t>> files;
    const char* corpus = std::getenv("PUD_CORPUS");
    std::vector<std::filesystem::path> paths;
    if (corpus && std::filesystem::is_directory(corpus)) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus))
            if (entry.path().extension() == ".pud")
                paths.push_back(entry.path());
    }
    if (paths.empty())
        paths.push_back("forgemap.dat");
    for (const auto& path : paths) {
        std::vector<std::uint8_t> bytes;
        if (pud::readFile(path, bytes))
            files.push_back(std::move(bytes));
    }
    return files;
}

void BM_ReadAndWriteScenario(benchmark::State& state) {
    auto files = inputFiles();
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            if (readScenario(file, *map, settings).status == ReadOutcome::Status::Read)
                benchmark::DoNotOptimize(writeScenario(*map, settings));
            bytes += file.size();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadAndWriteScenario);

void BM_GifPicture128(benchmark::State& state) {
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    for (std::size_t i = 0; i < kMaxCells; ++i)
        map->tiles[i] = static_cast<std::uint16_t>(0x10 + ((i * 7919) % 8) * 0x10);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pud::encodeGif87a(buildMapPicture(*map, settings.terrainTypeIndex)));
}
BENCHMARK(BM_GifPicture128);

} // namespace
