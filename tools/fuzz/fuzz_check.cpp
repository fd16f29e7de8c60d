// Checks any bytes as `mapvista check` does, then writes its lines, table and JSON.

#include "common/map_check/check_report.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pud::CheckResult result = pud::checkMap({data, size});
    for (const pud::Finding& finding : result.findings)
        pud::findingLine("fuzz.pud", finding);
    pud::fairnessTable("fuzz.pud", result.starts);
    pud::checkJson("fuzz.pud", result);
    return 0;
}
