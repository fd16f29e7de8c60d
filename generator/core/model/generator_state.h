#pragma once

#include "generator/core/model/random_source.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace forgemap {

// What the main window keeps besides the map and the settings: the current map file, the
// two check boxes that steer generation, the seed bookkeeping that makes a map
// reproducible, and the random source every generation pass draws from.
struct GeneratorState {
    // The map file (whether the map differs from it is the workspace's MapChanges).
    std::string mapFileTitle; // name without folder; empty until opened or saved
    std::filesystem::path mapFilePath;
    // The name the window shows after the program's: empty at start, "Untitled" after a
    // generation, the scenario's file name once it is opened or saved under it.
    std::string shownName;
    // The seed the map shown was generated from; none for an opened map.
    std::optional<std::uint32_t> mapSeed;

    // Check boxes of the main window.
    bool holdPattern = false;
    bool terrainEditMode = false;

    // Seeds. They are unsigned 32-bit values and srand takes them as they are.
    std::uint32_t seedAccumulator = 0; // sum of the clock readings used for new seeds
    std::uint32_t currentSeed = 0;
    std::uint32_t lastSeed = 0;
    bool savedSeedsValid = false;
    std::uint32_t savedCurrentSeed = 0;
    std::uint32_t savedLastSeed = 0;

    // The last generation.
    int playersPlaced = 0;
    int goldMinesSkipped = 0; // mines (groups on a symmetrical map) given up
    bool placementIncomplete = false;
    bool keepNeutralCritters = false;

    RandomSource random;
    // Calendar time in whole seconds; replaced in tests.
    std::function<std::int64_t()> clock = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };

    // A new seed from the clock; the random source is not re-seeded here.
    void drawNewSeed() {
        seedAccumulator += static_cast<std::uint32_t>(clock());
        currentSeed = seedAccumulator;
    }
};

} // namespace forgemap
