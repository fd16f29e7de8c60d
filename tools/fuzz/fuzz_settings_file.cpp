// Reads any bytes as forgemap reads a settings file (".fgs") or seed settings file (".fgd"),
// as the program stands after it starts. A file read in full is written back with the
// signature it carried; that file must read in full and write back byte for byte.

#include "common/file_io.h"
#include "generator/core/files/settings_file.h"
#include "scratch_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace forgemap;

namespace {

class QuietMessages : public pud::MessageDialog {
public:
    pud::MessageAnswer show(std::string_view, std::string_view, pud::MessageIcon,
                            pud::MessageButtons, const pud::MessageDetail&) override {
        return pud::MessageAnswer::Ok;
    }
};

struct Session {
    GeneratorSettings settings;
    SliderModel sliders;
    Session() { applyStartValues(settings, sliders); }
};

std::vector<std::uint8_t> writeBack(const std::filesystem::path& path, Session& session,
                                    SaveKind kind, GeneratorMap& map,
                                    pud::MessageDialog& messages) {
    std::vector<std::uint8_t> bytes;
    if (!writeSettingsFile(path, kind, session.settings, map, messages) ||
        !pud::readFile(path, bytes))
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile input("in.fgs");
    static const fuzz::ScratchFile output("out.fgs");
    // One map for the whole run: only its starting resources are read, and they are reset.
    static const std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    static const auto startGold = map->startGold;
    static const auto startLumber = map->startLumber;
    static const auto startOil = map->startOil;
    map->startGold = startGold;
    map->startLumber = startLumber;
    map->startOil = startOil;
    QuietMessages messages;

    if (!input.write(data, size))
        return 0;
    Session first;
    SettingsReadResult read =
        readSettingsFile(input.path(), first.settings, first.sliders, *map, messages);
    if (!read.opened)
        std::abort();
    if (!read.complete)
        return 0;

    SaveKind kind = read.seedFile ? SaveKind::Seed : SaveKind::Settings;
    std::vector<std::uint8_t> written = writeBack(output.path(), first, kind, *map, messages);
    if (written.size() != kSettingsFileSize)
        std::abort();
    Session second;
    read = readSettingsFile(output.path(), second.settings, second.sliders, *map, messages);
    if (!read.complete || read.seedFile != (kind == SaveKind::Seed))
        std::abort();
    if (writeBack(output.path(), second, kind, *map, messages) != written)
        std::abort();
    return 0;
}
