// Reads any bytes as mapvista loads a scenario, then builds its text and JSON figures.

#include "browser/core/json_report.h"
#include "browser/core/pud_info.h"
#include "browser/core/report.h"

#include <cstddef>
#include <cstdint>

using namespace mapvista;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPudInfo info;
    if (!info.LoadPudData({data, size}, "fuzz\\input.pud"))
        return 0;
    BuildReport(info);
    BuildJson(info);
    return 0;
}
