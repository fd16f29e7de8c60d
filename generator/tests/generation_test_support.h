#pragma once

#include "generator/core/workspace/generator_workspace.h"
#include "generator/tests/test_support.h"

#include <string>

namespace forgemap::test {

// A generator as the window holds it, with settings that give a small but full map; the
// workspace's parts under short names.
struct Generator {
    RecordingMessages messages;
    ScriptedFiles files;
    GeneratorWorkspace workspace{messages, files, ".", "."};
    GeneratorMap* const map = workspace.map.get();
    GeneratorSettings& settings = workspace.settings;
    GeneratorState& state = workspace.state;
    SliderModel& sliders = workspace.sliders;
    GenerationDriver& driver = workspace.driver;

    Generator();
    // The map of `seed`.
    bool generate(std::uint32_t seed) { return workspace.generate(seed); }
    // Sliders that show the settings as they are, as the window's would.
    const SliderModel& currentSliders();
};

// A generated map that keeps the symmetry its settings choose (each tile class, tile and
// unit matched by its copies; the standard kind promises no exact copies) and in which the
// map check finds no error; `what` names the map in the failures.
void expectSymmetricAndClean(const Generator& g, const std::string& what);

// The terrain at each corner of a cell (NW, NE, SW, SE), or 0 for a tile no pair draws.
std::array<std::uint16_t, 4> cornerTerrains(std::uint16_t tile);

// Every pair of neighbours, across and diagonally, shows one terrain at the corners they
// share; returns the first cell that does not, as "x,y" and the side, or "".
std::string brokenCorner(const GeneratorMap& map);

} // namespace forgemap::test
