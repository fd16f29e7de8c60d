// Checks any bytes as `mapvista check` does, then writes its lines, table and JSON.

#include "common/map_check/check_report.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pud::CheckResult result = pud::checkMap({data, size});
    // Writing takes the same path for every finding of a kind: the first ones show it, and
    // the thousands a large garbled unit section gives would only slow the search down.
    constexpr std::size_t kWritten = 64;
    if (result.findings.size() > kWritten)
        result.findings.resize(kWritten);
    for (const pud::Finding& finding : result.findings)
        pud::findingLine("fuzz.pud", finding);
    pud::fairnessTable("fuzz.pud", result.starts);
    pud::checkJson("fuzz.pud", result);
    return 0;
}
