/*
 * Keeps whether each check box is offered and what it held before it was disabled, and keeps both
 * in step with the map size and the generator state. When a request is refused, the user is shown
 * the reason. The saved holdWasChecked_ and editBoxWasChecked_ are what each box returns to once
 * the rule that disabled it lets go.
 */
#include "generator/core/commands/edit_modes.h"

#include "generator/core/passes/tile_variants.h"

namespace forgemap {

EditModes::EditModes(GeneratorMap& map, const GeneratorSettings& settings, GeneratorState& state,
                     pud::MessageDialog& messages)
    : map_(map), settings_(settings), state_(state), messages_(messages) {}

void EditModes::setHoldPattern(bool checked) {
    // While Terrain Edit Mode holds the box disabled, a click is ignored, so the value saved on
    // entry is the one restored on leaving.
    if (holdEnabled_)
        state_.holdPattern = checked;
}

bool EditModes::setTerrainEditMode(bool checked) {
    if (checked == state_.terrainEditMode)
        return false;
    // This checks the map's own size against kMaxMapSize. mapSizeChosen and rightClickAllowed
    // instead go by size index 0 of the settings.
    if (checked && map_.mapSize != kMaxMapSize) {
        messages_.show("Terrain Editing is available only for 128 x 128 maps", "Invalid Selection",
                       pud::MessageIcon::Information, pud::MessageButtons::Ok);
        return false;
    }
    state_.terrainEditMode = checked;
    if (checked) {
        holdWasChecked_ = state_.holdPattern;
        state_.holdPattern = false;
        holdEnabled_ = false;
        // Units are deleted, and leaving the mode does not bring them back. Only the tile variants
        // return, laid again with new draws from state_.random.
        map_.deleteAllUnits();
        stripTileVariants(map_);
    } else {
        holdEnabled_ = true;
        state_.holdPattern = holdWasChecked_;
        addTileVariants(map_, settings_.fillerTilesLevel, state_.random, settings_.symmetry());
    }
    return true;
}

void EditModes::mapSizeChosen() {
    if (settings_.mapSizeIndex != 0) {
        // The box is remembered only while it is offered, so a second change to another size does
        // not replace the saved value with the forced false.
        if (editEnabled_)
            editBoxWasChecked_ = state_.terrainEditMode;
        state_.terrainEditMode = false;
        editEnabled_ = false;
    } else if (!editEnabled_) {
        editEnabled_ = true;
        state_.terrainEditMode = editBoxWasChecked_;
    }
}

bool EditModes::rightClickAllowed() {
    if (settings_.mapSizeIndex == 0)
        return true;
    messages_.show("Map editing capabilities are only\navailable with the 128 X 128 map size.",
                   "Error", pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
    return false;
}

bool EditModes::terrainCosmeticsAllowed() {
    if (!state_.terrainEditMode)
        return true;
    messages_.show("Terrain Cosmetics not available while in Terrain Edit mode", "Error",
                   pud::MessageIcon::Error, pud::MessageButtons::Ok);
    return false;
}

} // namespace forgemap
