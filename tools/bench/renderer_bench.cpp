// Speed of mapcam's work on one 128 x 128 map at full scale: drawing tiles and units, then
// saving as an 8-bit bitmap or as a JPEG. Uses the first 128 x 128 scenario of PUD_CORPUS
// that the wrapper accepts; the libraries are bound from the program's folder.

#include "renderer/binding.h"
#include "renderer/pud.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Loaded once: the wrapper's pictures are never released, so each load would keep 50 MB.
PUD* loadedMap() {
    static PUD* pud = [] {
        const char* corpus = std::getenv("PUD_CORPUS");
        if (!bound::missing().empty() || !corpus)
            return static_cast<PUD*>(nullptr);
        bound::GRPinit(bound::RESgetGrp());
        auto* candidate = new PUD;
        for (const auto& entry : std::filesystem::directory_iterator(corpus))
            if (candidate->load(entry.path().string()) && candidate->bitmap()->width == 4096)
                return candidate;
        delete candidate;
        return static_cast<PUD*>(nullptr);
    }();
    return pud;
}

void render(PUD& pud) {
    pud.updateMap();
    pud.updateUnits();
    pud.updateUnitDisplay();
}

void BM_RenderFullScaleBitmap(benchmark::State& state) {
    PUD* pud = loadedMap();
    if (!pud) {
        state.SkipWithError("needs PUD_CORPUS with a 128 x 128 map and both libraries");
        return;
    }
    const auto path = std::filesystem::temp_directory_path() / "renderer_bench.bmp";
    for (auto _ : state) {
        render(*pud);
        benchmark::DoNotOptimize(bound::save_bitmap(path.c_str(), pud->bitmap()));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RenderFullScaleBitmap)->Unit(benchmark::kMillisecond);

void BM_RenderFullScaleJpeg(benchmark::State& state) {
    PUD* pud = loadedMap();
    if (!pud) {
        state.SkipWithError("needs PUD_CORPUS with a 128 x 128 map and both libraries");
        return;
    }
    const auto path = std::filesystem::temp_directory_path() / "renderer_bench.jpg";
    for (auto _ : state) {
        render(*pud);
        benchmark::DoNotOptimize(bound::save_jpeg(path.c_str(), pud->bitmap(), 90));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RenderFullScaleJpeg)->Unit(benchmark::kMillisecond);

} // namespace
