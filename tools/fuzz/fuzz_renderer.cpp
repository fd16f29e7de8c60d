// The rendering library's scenario reader over any bytes: every section it lists must be
// readable to its size and growable.

#include "renderer/wc2/vornwc2.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("renderer.pud");
    if (!file.write(data, size))
        return 0;
    hpud pud = PUDload(file.path().c_str());
    for (std::uint32_t name : {0x4D58544Du, 0x204D5153u, 0x54494E55u, 0x204D4944u}) {
        PUDSection* section = PUDfind_section(pud, name);
        if (!section)
            continue;
        volatile std::uint8_t sum = 0;
        for (std::uint32_t i = 0; i < section->size; ++i)
            sum = sum + section->data[i];
        std::uint8_t* grown = PUDsection_realloc(section, 12000);
        grown[11999] = sum;
    }
    PUDdestroy(pud);
    return 0;
}
