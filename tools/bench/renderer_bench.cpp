// Speed of mapcam's work on one 128 x 128 map: drawing tiles and units, then saving at full
// scale as an 8-bit bitmap or as a JPEG, or shrunk to 800 x 800 ("/s:800") first. The map is built
// here; the libraries are bound from the program's folder, and a benchmark stops with the reason
// when they are missing.

#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/tests/temp_folder.h"
#include "renderer/binding.h"
#include "renderer/pud.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 128;

// Every section the wrapper needs; plain tiles of every terrain in stripes, and a unit of
// each of the first 0x68 types with players' owners spread over the map.
std::vector<std::uint8_t> map128() {
    constexpr std::uint32_t kCells = kSide * kSide;
    pud::ByteWriter out;
    auto filler = [&](const char* name, std::uint32_t size) {
        out.sectionHeader(name, size);
        for (std::uint32_t i = 0; i < size; ++i)
            out.u8(0);
    };
    out.sectionHeader("TYPE", 10);
    out.bytes(std::vector<std::uint8_t>{'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0});
    out.sectionHeader("VER ", 2);
    out.u16(0x13);
    filler("DESC", 32);
    filler("OWNR", 16);
    out.sectionHeader("ERA ", 2);
    out.u16(0);
    out.sectionHeader("DIM ", 4);
    out.u16(kSide);
    out.u16(kSide);
    for (const char* name : {"UDTA", "UGRD", "SIDE", "SGLD", "SLBR", "SOIL", "AIPL"})
        filler(name, 16);
    out.sectionHeader("MTXM", 2 * kCells);
    for (std::uint32_t i = 0; i < kCells; ++i)
        out.u16(static_cast<std::uint16_t>(0x10 + ((i / kSide / 8) % 8) * 0x10));
    for (const char* name : {"SQM ", "REGM"})
        filler(name, 2 * kCells);
    filler("OILM", kCells);
    constexpr int kUnits = 0x68;
    out.sectionHeader("UNIT", 8 * kUnits);
    for (int type = 0; type < kUnits; ++type) {
        out.u16(static_cast<std::uint16_t>(4 + (type * 11) % 120));
        out.u16(static_cast<std::uint16_t>(4 + (type * 7) % 120));
        out.u8(static_cast<std::uint8_t>(type));
        out.u8(static_cast<std::uint8_t>(type % 8));
        out.u16(1);
    }
    return out.take();
}

// Loaded once: the wrapper's pictures are never released, so each load would keep 50 MB.
// When it cannot be loaded the benchmark stops with the reason, and this returns null.
PUD* loadedMap(benchmark::State& state) {
    static std::string failure;
    static PUD* pud = [] {
        if (!bound::missing().empty()) {
            failure = "library or function missing: " + bound::missing();
            return static_cast<PUD*>(nullptr);
        }
        const pud::testing::TempFolder folder;
        const fs::path path = folder / "renderer_bench.pud";
        if (!pud::writeFileAtomically(path, map128())) {
            failure = "cannot write " + path.string();
            return static_cast<PUD*>(nullptr);
        }
        bound::GRPinit(bound::RESgetGrp());
        auto* loaded = new PUD;
        const pud::FileResult ok = loaded->load(path.string());
        if (!ok) {
            failure = "the wrapper refused the 128 x 128 fixture: " + ok.error;
            delete loaded;
            return static_cast<PUD*>(nullptr);
        }
        return loaded;
    }();
    if (!pud)
        state.SkipWithError(failure.c_str());
    return pud;
}

void render(PUD& pud) {
    pud.updateMap();
    pud.updateUnits();
    pud.updateUnitDisplay();
}

void BM_RenderFullScaleBitmap(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    const pud::testing::TempFolder folder;
    const auto path = folder / "renderer_bench.bmp";
    for (auto _ : state) {
        render(*pud);
        benchmark::DoNotOptimize(bound::save_bitmap(path.c_str(), pud->bitmap()));
    }
}
BENCHMARK(BM_RenderFullScaleBitmap)->Unit(benchmark::kMillisecond);

void BM_RenderFullScaleJpeg(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    const pud::testing::TempFolder folder;
    const auto path = folder / "renderer_bench.jpg";
    for (auto _ : state) {
        render(*pud);
        benchmark::DoNotOptimize(bound::save_jpeg(path.c_str(), pud->bitmap(), 90));
    }
}
BENCHMARK(BM_RenderFullScaleJpeg)->Unit(benchmark::kMillisecond);

// The JPEG writer alone on the drawn 4096 x 4096 picture, at the default quality: the
// planes made from the palette, then the compressor.
void BM_SaveFullScaleJpeg(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    render(*pud);
    const pud::testing::TempFolder folder;
    const auto path = folder / "renderer_bench_save.jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(bound::save_jpeg(path.c_str(), pud->bitmap(), 90));
}
BENCHMARK(BM_SaveFullScaleJpeg)->Unit(benchmark::kMillisecond);

// "/s:800": the drawn picture averaged down to 800 x 800. The library keeps every picture
// it makes, as the program's one call would, so each run leaves 2.5 MB.
void BM_SizeBitmap800(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    render(*pud);
    for (auto _ : state)
        benchmark::DoNotOptimize(bound::size_bitmap(pud->bitmap(), 800, 800));
}
BENCHMARK(BM_SizeBitmap800)->Unit(benchmark::kMillisecond);

// "/s:800" after the drawing, to set beside BM_RenderFullScaleBitmap.
void BM_RenderShrunkBitmap800(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    const pud::testing::TempFolder folder;
    const auto path = folder / "renderer_bench_800.bmp";
    for (auto _ : state) {
        render(*pud);
        benchmark::DoNotOptimize(
            bound::save_bitmap(path.c_str(), bound::size_bitmap(pud->bitmap(), 800, 800)));
    }
}
BENCHMARK(BM_RenderShrunkBitmap800)->Unit(benchmark::kMillisecond);

// The JPEG writer alone on a 32-bit picture ("/s:800 /j:90"), whose rows go in as they are.
void BM_SaveShrunkJpeg800(benchmark::State& state) {
    PUD* pud = loadedMap(state);
    if (!pud)
        return;
    render(*pud);
    hmibmp shrunk = bound::size_bitmap(pud->bitmap(), 800, 800);
    const pud::testing::TempFolder folder;
    const auto path = folder / "renderer_bench_800.jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(bound::save_jpeg(path.c_str(), shrunk, 90));
}
BENCHMARK(BM_SaveShrunkJpeg800)->Unit(benchmark::kMillisecond);

} // namespace
