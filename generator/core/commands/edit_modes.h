#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"

namespace forgemap {

// The two check boxes of the main window, Hold Pattern and Terrain Edit Mode, and the rules
// between them and the map: editing is for 128 x 128 maps only, Terrain Edit Mode takes the
// units and tile variants off the map and holds no pattern, and each box comes back as it
// was when the other rule lets it go.
class EditModes {
public:
    EditModes(GeneratorMap& map, const GeneratorSettings& settings, GeneratorState& state,
              pud::MessageDialog& messages);

    void setHoldPattern(bool checked);
    // True when the mode changed (and the map with it); refused on a map of another size,
    // with the reason shown.
    bool setTerrainEditMode(bool checked);
    // After the map size may have changed: Terrain Edit Mode is offered only for 128 x 128
    // maps, and comes back as it was.
    void mapSizeChosen();

    // Right click: true when the map may be edited; otherwise the user is told why.
    bool rightClickAllowed();
    // Terrain Cosmetics: not while editing terrain; the user is told why.
    bool terrainCosmeticsAllowed();

    bool holdPatternEnabled() const { return holdEnabled_; }
    bool terrainEditModeEnabled() const { return editEnabled_; }

private:
    GeneratorMap& map_;
    const GeneratorSettings& settings_;
    GeneratorState& state_;
    pud::MessageDialog& messages_;
    bool holdEnabled_ = true;
    bool editEnabled_ = true;
    bool holdWasChecked_ = false;
    bool editBoxWasChecked_ = false;
};

} // namespace forgemap
