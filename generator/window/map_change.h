#pragma once

#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/workspace/map_changes.h"

#include <QUndoCommand>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace forgemap {

class CForgemapDoc;

// The map as one command found or left it: the scenario, the settings that describe it
// (size, era, players come with an opened file), the file it belongs to and its version
// (whether it is the map of that file).
struct MapSnapshot {
    std::shared_ptr<GeneratorMap> map;
    GeneratorSettings settings;
    SliderModel sliders;
    std::string shownName;
    std::string mapFileTitle;
    std::filesystem::path mapFilePath;
    std::optional<std::uint32_t> mapSeed;
    std::uint32_t seed = 0; // the current seed, which made the map when it was generated
    MapChanges::Version version = 0;
};

// One change of the map on the undo stack. The command has already run when it is pushed,
// so the first redo does nothing.
class MapChange : public QUndoCommand {
public:
    // `generated`: the change made a new map from a seed (Generate, Regenerate Last Map,
    // Generate From Seed), one of those the recent maps strip offers.
    MapChange(CForgemapDoc& doc, const QString& text, MapSnapshot before, MapSnapshot after,
              bool generated = false);
    void undo() override;
    void redo() override;

    bool generated() const { return generated_; }
    const MapSnapshot& after() const { return after_; }

private:
    CForgemapDoc& doc_;
    MapSnapshot before_;
    MapSnapshot after_;
    bool generated_ = false;
    bool applied_ = true;
};

} // namespace forgemap
