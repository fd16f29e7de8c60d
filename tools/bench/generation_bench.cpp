// Speed of the brush and of whole generations: the shipped default settings at 128 x 128,
// every slider at its maximum on an 8-player symmetrical map, and 8 players placed the
// balanced way beside the classic way; the land clean-up alone on grown terrain.

#include "generator/core/files/shipped_settings.h"
#include "generator/core/passes/clean_land.h"
#include "generator/core/passes/terrain_brush.h"
#include "tools/bench/bench_generator.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace forgemap;

namespace {

void BM_PaintCell(benchmark::State& state) {
    auto map = std::make_unique<GeneratorMap>();
    fillBase(*map, Tile::Grass);
    int i = 0;
    for (auto _ : state) {
        // Alternate the pair so that every call changes tiles.
        const int x = 1 + (i * 7) % 126, y = 1 + (i * 13) % 126;
        benchmark::DoNotOptimize(paintCell(*map, x, y, (i & 1) ? kGrassOnForest : kForestOnGrass));
        ++i;
    }
}
BENCHMARK(BM_PaintCell);

void generate(benchmark::State& state, const GeneratorSettings& settings) {
    bench::Generator g;
    g.workspace.settings = settings;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        g.workspace.generate(seed++);
        benchmark::DoNotOptimize(g.workspace.map->tiles.data());
    }
}

void BM_GenerateDefault128(benchmark::State& state) {
    GeneratorSettings s = shippedSettings();
    generate(state, s);
}
BENCHMARK(BM_GenerateDefault128)->Unit(benchmark::kMillisecond);

void BM_GenerateMaximum8Symmetric(benchmark::State& state) {
    GeneratorSettings s;
    s.playerCountIndex = 6;
    s.symmetric = 1;
    s.waterOrDirtQuantity = 150;
    s.waterOrDirtDensity = 15000;
    s.grassQuantity = s.forestQuantity = s.rockQuantity = 150;
    s.grassDensity = s.forestDensity = s.rockDensity = 2500;
    s.goldMineCount = s.oilPatchCount = 16;
    s.crittersLevel = 4;
    s.fillerTilesLevel = 4;
    generate(state, s);
}
BENCHMARK(BM_GenerateMaximum8Symmetric)->Unit(benchmark::kMillisecond);

void generateEight(benchmark::State& state, bool balanced) {
    GeneratorSettings s = shippedSettings();
    s.playerCountIndex = 6;
    s.balanced = balanced;
    generate(state, s);
}

void BM_GenerateBalanced128Eight(benchmark::State& state) {
    generateEight(state, true);
}
BENCHMARK(BM_GenerateBalanced128Eight)->Unit(benchmark::kMillisecond);

void BM_GenerateClassic128Eight(benchmark::State& state) {
    generateEight(state, false);
}
BENCHMARK(BM_GenerateClassic128Eight)->Unit(benchmark::kMillisecond);

// The shipped settings' terrain, full of small lakes and slivers, cleaned; the grown tiles
// are put back before each run.
void BM_CleanLand128(benchmark::State& state) {
    bench::Generator g;
    g.workspace.settings = shippedSettings();
    g.workspace.state.terrainEditMode = true;
    g.workspace.generate(1);
    GeneratorMap& map = *g.workspace.map;
    const auto grown = map.tiles;
    for (auto _ : state) {
        map.tiles = grown;
        cleanLand(map);
        benchmark::DoNotOptimize(map.tiles.data());
    }
}
BENCHMARK(BM_CleanLand128)->Unit(benchmark::kMillisecond);

} // namespace
