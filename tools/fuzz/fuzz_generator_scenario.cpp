// Reads any bytes as forgemap reads a scenario file, then writes and reads the result:
// whatever was accepted must save as a file that reads back the same way. The round trip
// writes every grid at the map's full size, so it runs for files that could hold one of
// those grids, not for a small file whose "DIM " was changed to a large map.

#include "generator/core/files/scenario_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace forgemap;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto map = std::make_unique<GeneratorMap>();
    static auto again = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    if (!readScenario({data, size}, *map, settings).result)
        return 0;
    if (map->tileLength() > std::max<std::size_t>(size, 2 * 32 * 32))
        return 0;
    std::vector<std::uint8_t> saved = writeScenario(*map, settings);
    GeneratorSettings settingsAgain;
    if (!readScenario(saved, *again, settingsAgain).result)
        std::abort();
    if (writeScenario(*again, settingsAgain) != saved)
        std::abort();
    return 0;
}
