// Reads any bytes as rotamap reads "tips.txt", from any kept position: every tip found lies
// inside the file, is a tip line no longer than the limit, and leads on to the one after it.

#include "transformer/core/tips.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes stand for the position kept in the settings, which may be stale.
    const std::size_t from = (std::size_t{data[0]} << 8 | data[1]) * 7;
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);
    std::size_t position = from;
    for (int tips = 0; tips < 64; ++tips) {
        auto tip = rotamap::nextTip(file, position);
        if (!tip)
            return 0;
        const char* begin = tip->text.data();
        if (begin < file.data() || begin + tip->text.size() > file.data() + file.size() ||
            tip->text.empty() || tip->text.size() > rotamap::kTipLineLimit ||
            tip->next != static_cast<std::size_t>(begin - file.data()) + tip->text.size() ||
            tip->text[0] == ';' || tip->text[0] == ' ' || tip->text[0] == '\t')
            std::abort();
        position = tip->next;
    }
    return 0;
}
