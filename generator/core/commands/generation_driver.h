#pragma once

#include "generator/core/commands/message_dialog.h"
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
                     MessageDialog& messages);

    // Progress bar positions within 1..10 as the passes run, 0 at the end.
    std::function<void(int)> progress;

    // The Generate command; the caller has taken the controls into the settings. False when
    // the user cancelled at the question about human players.
    bool generateMap();
    void runGenerationPipeline();
    // Rebuilds the map that the last generation or terrain command started from, with the
    // sliders as they stand now.
    void regenerateLastMap(const SliderModel& sliders);
    // Generate From Seed once the seed dialog is confirmed: the map of `seed` with the
    // settings of `seedSettingsFile`; the user's own settings wait in "current.fgd" and come
    // back afterwards.
    void generateFromSeed(std::uint32_t seed, const std::filesystem::path& seedSettingsFile,
                          SettingsCommands& settingsCommands, SliderModel& sliders);

private:
    void report(int position) {
        if (progress)
            progress(position);
    }
    bool confirmWithoutHumans();
    void preparePlayers();

    GeneratorMap& map_;
    GeneratorSettings& settings_;
    GeneratorState& state_;
    MessageDialog& messages_;
};

} // namespace forgemap
