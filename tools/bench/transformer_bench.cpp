// Speed of rotamap's quarter turn on a 128 x 128 map, and of a batch over a folder of such
// maps (or a copy of the real files named by PUD_CORPUS).

#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/tests/corpus_files.h"
#include "common/tests/temp_folder.h"
#include "transformer/core/batch_process.h"
#include "transformer/core/rotamap_doc.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace rotamap;

namespace {

// A 128 x 128 scenario with boundary tiles everywhere, so that every cell is remapped.
std::vector<std::uint8_t> map128() {
    constexpr int kCells = 128 * 128;
    pud::ByteWriter out;
    out.sectionHeader("TYPE", 16);
    out.bytes(
        std::vector<std::uint8_t>{'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 10, 0, 0, 0, 0, 0});
    out.sectionHeader("DIM ", 4);
    out.u16(128);
    out.u16(128);
    for (const char* name : {"MTXM", "SQM ", "REGM"}) {
        out.sectionHeader(name, 2 * kCells);
        for (int i = 0; i < kCells; ++i)
            out.u16(static_cast<std::uint16_t>(0x0200 | (i & 0xDF)));
    }
    out.sectionHeader("OILM", kCells);
    for (int i = 0; i < kCells; ++i)
        out.u8(static_cast<std::uint8_t>(i));
    out.sectionHeader("UNIT", 8 * 100);
    for (int i = 0; i < 100; ++i) {
        out.u16(static_cast<std::uint16_t>(i));
        out.u16(static_cast<std::uint16_t>(127 - i));
        out.u8(static_cast<std::uint8_t>(i));
        out.u8(0);
        out.u16(1);
    }
    return out.take();
}

void BM_QuarterTurn128(benchmark::State& state) {
    const pud::testing::TempFolder folder;
    const fs::path path = folder / "rotamap_bench.pud";
    CRotamapDoc doc;
    if (!pud::writeFileAtomically(path, map128()) || !doc.OnOpenDocument(path)) {
        state.SkipWithError("cannot open the scratch file");
        return;
    }
    for (auto _ : state) {
        doc.Rotate90();
        benchmark::DoNotOptimize(doc.image().data());
    }
}
BENCHMARK(BM_QuarterTurn128);

// Turns a scratch folder of scenarios, reporting files per second: a copy of the corpus
// when PUD_CORPUS names one, else 20 copies of the 128 x 128 map.
void BM_BatchFolder(benchmark::State& state) {
    const pud::testing::TempFolder folder;
    const auto corpus = pud::testing::corpusFiles();
    for (const fs::path& file : corpus)
        fs::copy_file(file, folder / file.filename().string());
    if (corpus.empty()) {
        const std::vector<std::uint8_t> map = map128();
        for (int i = 0; i < 20; ++i)
            (void)pud::writeFileAtomically(folder / ("map" + std::to_string(i) + ".pud"), map);
    }
    BatchRandom random;
    std::size_t files = 0;
    for (auto _ : state)
        files += runBatch(folder.path(), {.operation = BatchOperation::Rotate90}, random).files;
    if (files == 0) {
        state.SkipWithError("the batch turned no file");
        return;
    }
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
