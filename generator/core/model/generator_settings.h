#pragma once

#include "generator/core/model/landform.h"
#include "generator/core/model/map_symmetry.h"

#include <array>
#include <cstdint>
#include <string>

namespace forgemap {

// A map has at most eight players; the file keeps sixteen slots (`kPlayerSlotCount`).
inline constexpr int kMaxPlayers = 8;

// Values of `terrainTypeIndex` and `startOrder`. Each set sits in a struct of its own, so that
// the names never meet the tile names of the same words (Era::Forest is not a forest tile).
struct Era {
    enum : std::int32_t { Forest = 0, Winter = 1, Wasteland = 2, Swampland = 3 };
};
struct StartOrder {
    enum : std::int32_t { Standard = 0, Distributed = 1, Adjacent = 2 };
};

// Every user choice of the generator. All fields are 32-bit signed; index fields hold the
// 0-based position of the chosen entry. The starting resources live in the map itself
// (GeneratorMap::startGold and its siblings), which both the scenario files and the
// dialogs edit in place.
struct GeneratorSettings {
    // Map Generation Properties.
    std::int32_t mapSizeIndex = 0;     // 0 = 128, 1 = 96, 2 = 64, 3 = 32
    std::int32_t playerCountIndex = 0; // players = index + 2
    std::int32_t terrainTypeIndex = Era::Forest;
    std::int32_t dirtBase = 0;
    std::int32_t symmetric = 0;
    std::string description; // at most 32 characters; not in settings files

    // The ten sliders of the main window and two slots kept for old settings files.
    std::int32_t waterOrDirtQuantity = 0;
    std::int32_t waterOrDirtDensity = 0;
    std::int32_t grassQuantity = 0;
    std::int32_t grassDensity = 0;
    std::int32_t forestQuantity = 0;
    std::int32_t forestDensity = 0;
    std::int32_t rockQuantity = 0;
    std::int32_t rockDensity = 0;
    std::int32_t goldMineCount = 0;
    std::int32_t oilPatchCount = 0;
    std::int32_t legacySlotA = 0;
    std::int32_t legacySlotB = 0;

    // Gold and Oil: amount per mine or patch = step x 2500.
    std::int32_t goldAmountStep = 1;
    std::int32_t oilAmountStep = 1;

    // Terrain Cosmetics.
    std::int32_t fillerTilesLevel = 3; // 0 None .. 4 Ultra
    std::int32_t crittersLevel = 0;    // 0 None .. 4 Ultra
    std::int32_t spotterCritters = 0;
    std::int32_t keepNormalCritters = 0;

    // Player Properties; element 0 is player 1 (Red).
    std::array<std::int32_t, kMaxPlayers> playerRace{};       // 0 Human, 1 Orc
    std::array<std::int32_t, kMaxPlayers> playerController{}; // 0 Human .. 3 Rescue (Active)
    std::array<std::int32_t, kMaxPlayers> playerAi{};         // index into the current AI list
    std::int32_t aiListKind = 0;                              // 0 Standard, 1 +Tides, 2 +Expansion
    std::int32_t startOrder = StartOrder::Standard;           // not in settings files

    // Display Options.
    std::int32_t stretchSmallMaps = 0;
    std::int32_t hideMap = 0;
    std::int32_t showCritters = 0;
    std::int32_t largeMiniMap = 0;
    std::int32_t showSplash = 0;

    // Balanced placement of starts, mines and oil in place of the random tries. A choice of
    // the generation, not of the settings files: they keep their fixed layout.
    bool balanced = false;
    // The kind of symmetry of a symmetrical map; a choice of the generation as `balanced` is.
    SymmetryKind symmetryKind = SymmetryKind::Standard;
    // Open water far from shore drawn as deep water; a choice of the generation as well.
    bool deepWater = false;
    // Patches of dark grass and dark dirt; likewise.
    bool darkGround = false;
    // The shape of the land: islands or rivers in place of the grown water and land.
    Landform landform = Landform::Standard;
    // Small lakes filled and land narrower than three cells widened or taken away; likewise.
    bool cleanLand = false;

    int playerCount() const { return playerCountIndex + 2; }
    int mapEdge() const { return 128 - 32 * mapSizeIndex; }
    // The symmetry the map is made with: none unless `symmetric` is set; the standard one
    // when the kind does not fit the player count (a settings file may have changed it).
    MapSymmetry symmetry() const {
        if (!symmetric)
            return {};
        const bool fits = symmetryKindFits(symmetryKind, playerCount());
        return MapSymmetry(fits ? symmetryKind : SymmetryKind::Standard, playerCount());
    }
    // A start order other than Standard is for symmetrical maps only.
    void keepStartOrderWithSymmetry() {
        if (!symmetric)
            startOrder = StartOrder::Standard;
    }
};

} // namespace forgemap
