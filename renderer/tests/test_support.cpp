/*
 * Builds scenario files for the wrapper tests and runs copies of the mapcam program as child
 * processes. buildScenario lays out the sections the wrapper reads along with ones it ignores,
 * then drops the one the spec names. run starts a program through the shell and collects its exit
 * status and output. installMapcam places the program and its libraries in a folder for run to
 * start.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace rendertest {

namespace {

// Bytes 0, 1, 2, ... : content the wrapper passes on without reading.
std::vector<std::uint8_t> counting(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> buildScenario(const ScenarioSpec& spec) {
    const auto side = static_cast<std::uint16_t>(spec.side);
    const std::size_t cells = static_cast<std::size_t>(spec.side) * spec.side;
    // Sections are written in this order. Tile-sized ones follow side * side, so the default side
    // of 32 gives 1024 map values and 2048 bytes each of SQM and REGM.
    std::vector<FixtureSection> sections = {
        {"TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0}},
        {"VER ", words({0x13})},
        {"DESC", counting(32)},
        {"OWNR", counting(16)},
        {"ERA ", words({spec.era})},
    };
    if (spec.erax)
        sections.push_back({"ERAX", words({*spec.erax})});
    sections.push_back({"DIM ", words({side, side})});
    for (const char* name : {"UDTA", "UGRD", "SIDE"})
        sections.push_back({name, counting(16)});
    for (const char* name : {"SGLD", "SLBR", "SOIL"})
        sections.push_back({name, counting(32)});
    sections.push_back({"AIPL", counting(16)});
    // A missing value leaves MTXM one word short of side * side.
    sections.push_back({"MTXM", words(std::vector<std::uint16_t>(
                                    spec.mapValueMissing ? cells - 1 : cells, spec.tile))});
    sections.push_back({"SQM ", std::vector<std::uint8_t>(2 * cells, 0)});
    sections.push_back({"OILM", counting(cells)});
    sections.push_back({"REGM", std::vector<std::uint8_t>(2 * cells, 0)});
    std::vector<pud::UnitRecord> units;
    for (const auto& unit : spec.units)
        units.push_back({static_cast<std::uint16_t>(unit[0]), static_cast<std::uint16_t>(unit[1]),
                         static_cast<std::uint8_t>(unit[2]), static_cast<std::uint8_t>(unit[3]),
                         0});
    sections.push_back({"UNIT", unitBytes(units)});
    removeSection(sections, spec.omit);
    return joinSections(sections);
}

namespace {

std::string quote(const std::string& text) {
    // Each single quote becomes '\'' so the shell sees the whole text as one word: it's is passed
    // as 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

RunResult run(const fs::path& program, const std::vector<std::string>& args,
              const std::vector<std::string>& environment) {
    TempFolder output;
    // The program runs from its own folder, with env adding the settings and empty standard input.
    // Its output and errors go to files in a temporary folder.
    std::string command = "cd " + quote(program.parent_path().string()) + " && env";
    for (const std::string& setting : environment)
        command += " " + quote(setting);
    command += " " + quote(program.string());
    for (const std::string& arg : args)
        command += " " + quote(arg);
    command += " </dev/null >" + quote((output / "out").string()) + " 2>" +
               quote((output / "err").string());
    const int status = std::system(command.c_str());
    // The files are read in the return expression, before output's folder goes at the end of the
    // function. A program ended by a signal reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(output / "out"),
            readText(output / "err")};
}

fs::path installMapcam(const fs::path& folder, const std::string& name, bool withLibraries,
                       const fs::path& resources) {
    const fs::path program = folder / name;
    // copy_file throws when the target exists, so each name can be installed once per folder. The
    // libraries take fixed names beside the program.
    fs::copy_file(MAPCAM_PATH, program);
    if (withLibraries) {
        fs::copy_file(WC2_PATH, folder / "libVornWC2.so");
        fs::copy_file(resources, folder / "libVornRES.so");
    }
    return program;
}

} // namespace rendertest
