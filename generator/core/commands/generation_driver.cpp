// One generation, as a recipe of passes: fill the base, grow four terrains over it, place
// mines, oil, starts and critters, derive movement and regions, hand out spotters, and
// decorate with tile variants. The order of the passes, and of every draw within them, is
// what makes a seed reproduce a map.

#include "generator/core/commands/generation_driver.h"

#include "generator/core/commands/settings_commands.h"
#include "generator/core/files/settings_file.h"
#include "generator/core/model/player_codes.h"
#include "generator/core/model/slider_model.h"
#include "generator/core/passes/balanced_placement.h"
#include "generator/core/passes/clean_land.h"
#include "generator/core/passes/critters.h"
#include "generator/core/passes/islands.h"
#include "generator/core/passes/looks.h"
#include "generator/core/passes/movement_regions.h"
#include "generator/core/passes/placement.h"
#include "generator/core/passes/rivers.h"
#include "generator/core/passes/terrain_growth.h"
#include "generator/core/passes/tile_variants.h"

#include <string>

namespace forgemap {

GenerationDriver::GenerationDriver(GeneratorMap& map, GeneratorSettings& settings,
                                   GeneratorState& state, pud::MessageDialog& messages)
    : map_(map), settings_(settings), state_(state), messages_(messages) {}

// Returns true at once if any of the first playerCount players is human. The index is also kept
// below kMaxPlayers. Only when no human is found is the user asked, with OK or Cancel.
bool GenerationDriver::confirmWithoutHumans() {
    const int n = settings_.playerCount();
    for (int i = 0; i < n && i < kMaxPlayers; ++i) {
        if (settings_.playerController[i] == Controller::Human)
            return true;
    }
    const std::string count = std::to_string(n);
    const std::string text = "There are no human controlled players for this " + count +
                             " player map.\nIf you do not set at least one of the first " + count +
                             " players'\ncontroller to human, you will not be able to play "
                             "this map\nwithout modifiction. Do you still want to generate it?";
    return messages_.show(text, "Warning", pud::MessageIcon::Exclamation,
                          pud::MessageButtons::OkCancel) == pud::MessageAnswer::Ok;
}

void GenerationDriver::preparePlayers() {
    const int n = settings_.playerCount();
    // Every player slot is reset: its race is set to 0. A slot past the player count, or one whose
    // controller has no code, gets kNobodyOwner.
    for (int i = 0; i < kMaxPlayers; ++i) {
        map_.races[i] = 0;
        const auto code = controllerCode(settings_.playerController[i]);
        map_.owners[i] = i < n && code ? *code : kNobodyOwner;
    }
    // Slots between the last player and the neutral slot always belong to nobody, and the neutral
    // slot gets the neutral owner.
    for (int i = kMaxPlayers; i < kNeutralSlot; ++i)
        map_.owners[i] = kNobodyOwner;
    map_.owners[kNeutralSlot] = kNeutralOwner;
    // The unit lists start empty for the placement passes to fill.
    map_.unitCount = 0;
    map_.placementCount = 0;
    map_.unitLength = 0;
    // All players are counted as placed until placement reports otherwise. In Terrain Edit Mode
    // placement does not run, so this value stays.
    state_.playersPlaced = n;
    state_.goldMinesSkipped = 0;
}

// Without Hold Pattern, the current seed is first copied to lastSeed. Example with currentSeed 7:
// when fresh, lastSeed becomes 7, a new seed is drawn into currentSeed, and that new seed is
// returned. When not fresh, lastSeed becomes 7 and 7 is returned. With Hold Pattern nothing moves:
// fresh returns currentSeed, and not fresh returns the old lastSeed.
std::uint32_t GenerationDriver::takeSeed(bool fresh) {
    const bool held = state_.holdPattern;
    if (!held)
        state_.lastSeed = state_.currentSeed;
    if (!fresh)
        return state_.lastSeed;
    if (!held)
        state_.drawNewSeed();
    return state_.currentSeed;
}

bool GenerationDriver::generateMap() {
    // A new map: the seeds kept by an earlier terrain command belong to an older one.
    state_.savedSeedsValid = false;
    return generate(takeSeed(true));
}

bool GenerationDriver::generate(std::uint32_t seed) {
    // The random source is seeded before the question about human players, so it is reset even
    // when the user cancels.
    state_.random.srand(seed);

    // Cancelled here, the map is left as it was, with its deleted units still to undelete.
    if (!confirmWithoutHumans())
        return false;
    // From here on the old map is replaced, so its undo is no longer offered.
    map_.undoAvailable = false;

    state_.mapSeed = seed;
    map_.setMapSize(static_cast<std::uint16_t>(settings_.mapEdge()));
    preparePlayers();
    runPasses();

    // The generated map has no file title, so Save goes to Save As.
    state_.shownName = "Untitled";
    state_.mapFileTitle.clear();
    state_.mapFilePath.clear();
    return true;
}

void GenerationDriver::runPasses() {
    RandomSource& random = state_.random;
    const Landform landform = settings_.landform;
    // Islands rise from the sea and rivers cut the land, whatever the base setting says.
    const bool dirtBase =
        landform == Landform::Standard ? settings_.dirtBase == 1 : landform == Landform::Rivers;

    fillBase(map_, dirtBase ? Tile::Dirt : Tile::Water);
    report(1);
    IslandLayout islands;
    std::vector<MapPoint> fords;
    // Islands shape their own land and keep the layout for placement. The other landforms instead
    // grow water on dirt, or dirt on water.
    if (landform == Landform::Islands)
        islands = shapeIslands(map_, settings_, random);
    else
        growTerrain(map_, settings_, random, dirtBase ? kWaterOnDirt : kDirtOnWater);
    if (landform == Landform::Rivers)
        fords = cutRivers(map_, settings_, random);
    report(3);
    growTerrain(map_, settings_, random, kGrassOnDirt);
    report(4);
    growTerrain(map_, settings_, random, kRockOnDirt);
    report(5);
    growTerrain(map_, settings_, random, kForestOnGrass);
    if (!fords.empty())
        openFords(map_, fords, settings_.symmetry());
    if (settings_.cleanLand)
        cleanLand(map_);
    report(6);

    // In Terrain Edit Mode the map gets terrain only: no resources, starts, critters, deep water,
    // dark ground or tile variants.
    if (!state_.terrainEditMode) {
        // Island placement works from the island layout and takes no random source. Otherwise the
        // balanced setting chooses between the two random placements.
        PlacementOutcome outcome =
            landform == Landform::Islands ? placeOnIslands(map_, settings_, islands)
            : settings_.balanced          ? placeBalanced(map_, settings_, random)
                                          : placeResourcesAndStarts(map_, settings_, random);
        // skipped counts the players that could not be placed, and the message sets it against the
        // full player count.
        state_.placementIncomplete = outcome.skipped > 0;
        state_.playersPlaced = outcome.playersPlaced;
        state_.goldMinesSkipped = outcome.goldMinesSkipped;
        if (outcome.skipped > 0) {
            messages_.show("Could not place " + std::to_string(outcome.skipped) + " out of " +
                               std::to_string(settings_.playerCount()) +
                               " players.\nThere were too many attempts trying to find "
                               "placement.\n",
                           "Warning", pud::MessageIcon::Information, pud::MessageButtons::Ok);
        }
        placeCritters(map_, settings_.crittersLevel, random, settings_.symmetry());
        // After placement, which looks for shallow water to put oil on.
        if (settings_.deepWater)
            addDeepWater(map_);
        if (settings_.darkGround)
            addDarkGround(map_, random, settings_.symmetry());
    }
    report(7);

    // Runs after every pass above that changes tiles, deep water and dark ground included.
    deriveMovementAndRegions(map_);
    report(8);

    // Neutral critters are kept only when both settings are 1. The flag is stored in state and
    // also passed to makeSpotters.
    state_.keepNeutralCritters =
        settings_.keepNormalCritters == 1 && settings_.spotterCritters == 1;
    if (settings_.spotterCritters == 1)
        makeSpotters(map_, state_.keepNeutralCritters);
    report(10);

    // This pass draws from random last, so the variants depend on every earlier draw from the same
    // seed.
    if (!state_.terrainEditMode)
        addTileVariants(map_, settings_.fillerTilesLevel, random, settings_.symmetry());
    report(0);
}

// currentSeed is set to the seed to rebuild: the one a terrain command saved if savedSeedsValid,
// else lastSeed. takeSeed(false) then uses it, and lastSeed is put back afterwards. For example,
// with current 9, last 5 and no saved seeds, the map of 5 is built, lastSeed becomes 9 and
// currentSeed stays 5.
bool GenerationDriver::regenerateLastMap() {
    const std::uint32_t old = state_.currentSeed;
    state_.currentSeed = state_.savedSeedsValid ? state_.savedCurrentSeed : state_.lastSeed;
    const bool made = generate(takeSeed(false));
    if (state_.savedSeedsValid) {
        state_.lastSeed = state_.savedLastSeed;
        state_.savedSeedsValid = false;
    } else {
        state_.lastSeed = old;
    }
    return made;
}

bool GenerationDriver::generateFromSeed(std::uint32_t seed,
                                        const std::filesystem::path& seedSettingsFile,
                                        SettingsCommands& settingsCommands, SliderModel& sliders) {
    // The user's settings are saved before the seed's settings file replaces them. They are
    // restored whether or not the generation was cancelled.
    settingsCommands.saveCurrentSettings();
    const std::uint32_t previous = state_.currentSeed;
    state_.currentSeed = seed;
    readSettingsFile(seedSettingsFile, settings_, sliders, map_, messages_);
    const bool made = generate(takeSeed(false));
    settingsCommands.restoreCurrentSettings();
    // lastSeed becomes the seed that was current before the command, while currentSeed stays at
    // the given seed.
    state_.lastSeed = previous;
    return made;
}

} // namespace forgemap
