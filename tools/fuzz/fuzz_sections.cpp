// Walks any bytes as a scenario file and reads every section through the byte reader.

#include "common/byte_reader.h"
#include "common/sections.h"
#include "common/unit_record.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto sections = pud::walkSections({data, size});
    for (const auto& section : sections) {
        pud::ByteReader reader(section.data);
        while (pud::readUnitRecord(reader)) {
        }
        while (reader.u16()) {
        }
        reader.u8();
    }
    return 0;
}
