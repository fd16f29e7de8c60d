// Opens any bytes as a scenario and applies every operation of the transformer to them.

#include "transformer/core/rotamap_doc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_transformer_" + std::to_string(::getpid()) + ".pud";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    rotamap::CRotamapDoc doc;
    if (!doc.OnOpenDocument(path))
        return 0;
    doc.GetDescription();
    doc.CountHumanSlots();
    doc.Rotate90();
    doc.Rotate180();
    doc.Rotate270();
    doc.FlipX();
    doc.FlipY();
    doc.SetEra(3);
    doc.BuildPicture();
    doc.Compare(path);
    return 0;
}
