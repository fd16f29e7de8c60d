#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/slider_model.h"

#include <QUndoCommand>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace forgemap {

class CForgemapDoc;

// The map as one command found or left it: the scenario, the settings that describe it
// (size, era, players come with an opened file) and the file it belongs to.
struct MapSnapshot {
    std::shared_ptr<GeneratorMap> map;
    GeneratorSettings settings;
    SliderModel sliders;
    std::string shownName;
    std::string mapFileTitle;
    std::filesystem::path mapFilePath;
    std::optional<std::uint32_t> mapSeed;
};

// One change of the map on the undo stack. The command has already run when it is pushed,
// so the first redo does nothing.
class MapChange : public QUndoCommand {
public:
    MapChange(CForgemapDoc& doc, const QString& text, MapSnapshot before, MapSnapshot after);
    void undo() override;
    void redo() override;

private:
    CForgemapDoc& doc_;
    MapSnapshot before_;
    MapSnapshot after_;
    bool applied_ = true;
};

} // namespace forgemap
