// Makes the two files forgemap ships beside the program:
// - "forgemap.dat", the template scenario read at start: the map a new generator holds (an
//   empty 128 x 128 forest map for two human players whose unit and upgrade blocks ask the
//   game for its built-in data), in the generator's own layout;
// - "default.fgs", the settings read at start (shippedSettings);
// - "presets/classic.fgs" (the same settings), "presets/land.fgs" (landSettings),
//   "presets/islands.fgs" and "presets/rivers.fgs" (whose names also choose their landform),
//   the presets of `forgemap generate --preset`. They are made from code, like "default.fgs",
//   so that the values are read and reviewed as source, not as binary files.

#include "common/file_io.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/files/shipped_settings.h"
#include "generator/core/model/slider_model.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

using namespace forgemap;

namespace {

class Complaints : public pud::MessageDialog {
public:
    pud::MessageAnswer show(std::string_view text, std::string_view caption, pud::MessageIcon,
                            pud::MessageButtons, const pud::MessageDetail&) override {
        // The generator's messages: an empty caption is its name.
        std::cerr << "make_data_files: " << (caption.empty() ? "Forgemap" : caption) << ": " << text
                  << '\n';
        failed = true;
        return pud::MessageAnswer::Ok;
    }
    bool failed = false;
};

// Settings files hold the slider positions, in the ranges of the settings' map.
void writeSettings(const std::filesystem::path& path, GeneratorSettings settings,
                   const GeneratorMap& map, Complaints& complaints) {
    keepSlidersInRange(settings);
    writeSettingsFile(path, SaveKind::Settings, settings, map, complaints);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make_data_files OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    auto map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings = shippedSettings();
    settings.description = "Forgemap random map";

    std::vector<std::uint8_t> scenario = writeScenario(*map, settings);
    if (pud::FileResult result = pud::writeFileAtomically(dir / "forgemap.dat", scenario);
        !result) {
        std::cerr << "make_data_files: " << result.error << '\n';
        return 1;
    }

    std::error_code error;
    std::filesystem::create_directories(dir / "presets", error);
    if (error) {
        std::cerr << "make_data_files: " << (dir / "presets").string() << ": " << error.message()
                  << '\n';
        return 1;
    }
    const GeneratorSettings land = landSettings();
    Complaints complaints;
    writeSettings(dir / "default.fgs", settings, *map, complaints);
    writeSettings(dir / "presets" / "classic.fgs", settings, *map, complaints);
    writeSettings(dir / "presets" / "land.fgs", land, *map, complaints);
    writeSettings(dir / "presets" / "islands.fgs", islandsSettings(), *map, complaints);
    writeSettings(dir / "presets" / "rivers.fgs", riversSettings(), *map, complaints);
    return complaints.failed ? 1 : 0;
}
