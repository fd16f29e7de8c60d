#pragma once

#include "common/message_dialog.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/model/generator_state.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace forgemap {

class SettingsCommands;
class SliderModel;

// Turns the settings into a finished map: the seed bookkeeping of Generate and Regenerate
// Last Map, the check for human players, the preparation of the map for the chosen size and
// players, and the fixed sequence of passes.
class GenerationDriver {
public:
    GenerationDriver(GeneratorMap& map, GeneratorSettings& settings, GeneratorState& state,
                     pud::MessageDialog& messages);

    // Progress bar positions within 1..10 as the passes run, 0 at the end.
    std::function<void(int)> progress;

    // The one place a generation starts: the map of `seed` from the settings as they stand,
    // a new untitled map. The seed bookkeeping of the commands is left alone. False when the
    // user cancelled at the question about human players.
    bool generate(std::uint32_t seed);

    // The Generate command: a new seed from the clock, or with Hold Pattern the map again.
    bool generateMap();
    // Rebuilds the map that the last generation or terrain command started from, with the
    // sliders as they stand now. False when cancelled, as generate.
    bool regenerateLastMap();
    // Generate From Seed once the seed dialog is confirmed: the map of `seed` with the
    // settings of `seedSettingsFile`; the user's own settings wait in "current.fgd" and come
    // back afterwards. False when cancelled, as generate.
    bool generateFromSeed(std::uint32_t seed, const std::filesystem::path& seedSettingsFile,
                          SettingsCommands& settingsCommands, SliderModel& sliders);

private:
    void report(int position) {
        if (progress)
            progress(position);
    }
    // The seed a command generates from. `fresh` (Generate) draws a new one; otherwise
    // (Regenerate Last Map, Generate From Seed) the one the caller put in `currentSeed`.
    // With Hold Pattern the seed stays where it is.
    std::uint32_t takeSeed(bool fresh);
    bool confirmWithoutHumans();
    void preparePlayers();
    // The recipe: the passes in their fixed order, with the progress positions.
    void runPasses();

    GeneratorMap& map_;
    GeneratorSettings& settings_;
    GeneratorState& state_;
    pud::MessageDialog& messages_;
};

} // namespace forgemap
