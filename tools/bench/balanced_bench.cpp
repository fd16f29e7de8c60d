// Speed of balanced generation: the shipped default settings at 128 x 128 with 8 players,
// beside the same map placed the classic way.

#include "generator/core/commands/generation_driver.h"
#include "generator/core/files/shipped_settings.h"
#include "tools/bench/silent_messages.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace forgemap;

namespace {

// Runs the same generation driver for every timed pass, so setup stays out of the timings. Each
// pass takes the next seed (1, 2, 3, …) and so builds a different map, and `seedFresh` is cleared
// before each call.
void generateEight(benchmark::State& state, bool balanced) {
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings = shippedSettings();
    settings.playerCountIndex = 6;
    settings.balanced = balanced;
    GeneratorState generatorState;
    bench::SilentMessages silent;
    GenerationDriver driver(*map, settings, generatorState, silent);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        generatorState.currentSeed = seed++;
        generatorState.seedFresh = false;
        driver.generateMap();
        // Reading the unit array after each generation keeps the compiler from dropping the work
        // as unused.
        benchmark::DoNotOptimize(map->units.data());
    }
}

void BM_GenerateBalanced128Eight(benchmark::State& state) {
    generateEight(state, true);
}
BENCHMARK(BM_GenerateBalanced128Eight)->Unit(benchmark::kMillisecond);

void BM_GenerateClassic128Eight(benchmark::State& state) {
    generateEight(state, false);
}
BENCHMARK(BM_GenerateClassic128Eight)->Unit(benchmark::kMillisecond);

} // namespace
