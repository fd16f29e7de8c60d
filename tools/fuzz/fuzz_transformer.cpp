// Opens any bytes as a scenario and applies every operation of the transformer to them.

#include "scratch_file.h"
#include "transformer/core/rotamap_doc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("transformer.pud");
    if (!file.write(data, size))
        return 0;

    rotamap::CRotamapDoc doc;
    if (!doc.OnOpenDocument(file.path()))
        return 0;
    doc.GetDescription();
    doc.CountHumanSlots();
    doc.Rotate90();
    doc.Rotate180();
    doc.Rotate270();
    doc.FlipX();
    doc.FlipY();
    doc.SetEra(3);
    // A picture costs its full size however little of the grid the file holds: draw it when
    // it is no larger than a 128 x 128 map's or than the input, so that a changed "DIM " in a
    // small file does not make every run fill a megapixel.
    if (static_cast<std::int64_t>(doc.width()) * doc.height() <=
        std::max<std::int64_t>(128 * 128, static_cast<std::int64_t>(size)))
        doc.BuildPicture();
    doc.Compare(file.path());
    return 0;
}
