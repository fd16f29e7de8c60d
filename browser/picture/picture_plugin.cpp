// Entry of libmapvista_picture.so, loaded by `mapvista picture` so that the report path
// never loads Qt.

#include "browser/core/pud_info.h"
#include "picture_export.h"

#include <iostream>
#include <memory>

using namespace mapvista;

// C entry point that loads the scenario at input and writes its picture to output. It returns 0 on
// success, or 1 after printing the reason to standard error. A nonzero allUnits shows every unit;
// zero shows start positions only.
extern "C" __attribute__((visibility("default"))) int
mapvista_export_picture(const char* input, const char* output, int side, int allUnits) {
    auto info = std::make_unique<CPudInfo>();
    LoadStatus status = info->LoadPud(input);
    if (status != LoadStatus::Loaded) {
        std::cerr << "mapvista: " << input << ": " << loadMessage(status) << '\n';
        return 1;
    }
    std::string message;
    DisplayMode mode = allUnits ? DisplayMode::AllUnits : DisplayMode::StartPositions;
    if (!exportPicture(*info, output, mode, exportSide(side), message)) {
        std::cerr << "mapvista: " << message << '\n';
        return 1;
    }
    return 0;
}
