#pragma once

#include "common/tests/scenario_builder.h"
#include "common/tests/temp_folder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rendertest {

// A scenario with every section the wrapper requires, filled with one tile value.
struct ScenarioSpec {
    int side = 32;
    std::uint16_t tile = 0x0050;
    std::uint16_t era = 0;
    std::optional<std::uint16_t> erax;
    std::vector<std::array<int, 4>> units = {{5, 5, 0x00, 0}}; // x, y, type, owner
    std::string omit;                                          // a section left out
    bool mapValueMissing = false;                              // MTXM one value short
};

std::vector<std::uint8_t> buildScenario(const ScenarioSpec& spec);

// The common scenario builder, whole-file reads and writes, the temporary folder.
using namespace pud::testing;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` in its own folder with the arguments and extra environment settings
// ("NAME=value"), standard input empty.
RunResult run(const std::filesystem::path& program, const std::vector<std::string>& args,
              const std::vector<std::string>& environment = {});

// Copies mapcam into `folder` under `name`, with the rendering library and a resource
// library (`resources`) beside it unless they are left out.
std::filesystem::path installMapcam(const std::filesystem::path& folder,
                                    const std::string& name = "mapcam", bool withLibraries = true,
                                    const std::filesystem::path& resources = FAKE_RES_PATH);

} // namespace rendertest
