// forgemap from the command line: the commands of the window, run headless.

#include "common/command_line.h"
#include "common/window_loader.h"
#include "generator/app/console_workspace.h"
#include "generator/app/generate_command.h"
#include "generator/app/survey_command.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/picture/gif_picture.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace forgemap;

namespace {

// The top-level help, given to pud::runProgram together with the command table in main; each
// command prints its own usage text for its --help.
constexpr std::string_view kUsage = R"(Usage: forgemap COMMAND [OPTIONS]

Random map generator for Warcraft II scenario files (.pud).

Commands:
  generate [OPTIONS]          generate a random map (same seed, same map)
  survey [OPTIONS]            how playable and fair the maps of some settings are
  picture IN.pud -o OUT.gif   save a picture of a scenario, one pixel per cell
  resave IN.pud -o OUT.pud    open a scenario and save it in forgemap's layout

Run 'forgemap COMMAND --help' for the options of a command, 'forgemap --version' for the
version. Options take their value as "--size 64" or "--size=64"; "--" ends the options.
)";

// Printed on stdout for --help and on stderr after each command-line mistake, by parseInOut.
constexpr std::string_view kPictureUsage = R"(Usage: forgemap picture IN.pud -o OUT.gif

Opens IN.pud as Open Map does and writes its picture as a GIF file, one pixel per map
cell, in the colours of the map display. OUT.gif must end in ".gif".
)";

constexpr std::string_view kResaveUsage = R"(Usage: forgemap resave IN.pud -o OUT.pud

Opens IN.pud as Open Map does and saves it to OUT.pud as Save Map does. OUT.pud must end
in ".pud" and must not be IN.pud. A damaged IN.pud (sections cut or missing, more units
than forgemap holds) is still saved from what it holds, each loss named, and the exit
status is 1.
)";

// Both paths stay empty until parseInOut sets them; parseInOut returns an InOut only when both are
// set.
struct InOut {
    fs::path input;
    fs::path output;
};

// Reads "IN -o OUT"; prints the usage and gives nothing on a mistake or --help.
std::optional<InOut> parseInOut(const std::vector<std::string>& args, std::string_view usage,
                                int& exitCode) {
    // Only these options are split with a value ("-o OUT" or "-o=OUT"), so arg.value is
    // dereferenced only for them; any other option arrives without a value and is rejected in the
    // loop.
    static constexpr std::string_view kValued[] = {"-o", "--output"};
    std::string error;
    auto split = pud::splitArguments(args, kValued, error);
    if (!split) {
        std::cerr << "forgemap: " << error << "\n" << usage;
        exitCode = 2;
        return std::nullopt;
    }
    InOut parsed;
    // Arguments are handled in order: an unexpected argument before --help ends with status 2,
    // while --help before it prints the usage with status 0. A second -o replaces the first, and a
    // second plain argument is refused.
    for (const pud::Argument& arg : *split) {
        if (arg.option && (arg.text == "--help" || arg.text == "-h")) {
            std::cout << usage;
            exitCode = 0;
            return std::nullopt;
        }
        if (arg.option && (arg.text == "-o" || arg.text == "--output")) {
            parsed.output = *arg.value;
        } else if (!arg.option && parsed.input.empty()) {
            parsed.input = arg.text;
        } else {
            std::cerr << "forgemap: unexpected argument '" << arg.text << "'\n" << usage;
            exitCode = 2;
            return std::nullopt;
        }
    }
    // "picture IN.pud" with no -o, or "-o OUT" with no input, prints the usage on stderr and gives
    // status 2.
    if (parsed.input.empty() || parsed.output.empty()) {
        std::cerr << usage;
        exitCode = 2;
        return std::nullopt;
    }
    return parsed;
}

// Refuses an output that would replace the input or that the name says is another kind of
// file; true when the output may be written.
bool outputAllowed(const InOut& files, std::string_view extension, std::string_view kind) {
    // The extension is checked first, so "resave a.pud -o a.gif" is refused for its kind before
    // the two paths are compared.
    if (!pud::hasExtension(files.output, extension)) {
        std::cerr << "forgemap: " << files.output.string() << ": " << kind
                  << " is written only to a " << extension << " file\n";
        return false;
    }
    if (pud::sameFile(files.input, files.output)) {
        std::cerr << "forgemap: " << files.output.string()
                  << ": the output must not be the input file\n";
        return false;
    }
    return true;
}

// The input scenario opened in a started workspace; false when it cannot be (the reason
// was shown).
bool openInput(ConsoleWorkspace& console, const InOut& files) {
    console.start();
    // openMapFile shows its own reason on failure, so the callers only turn false into status 1.
    return console.workspace.mapCommands.openMapFile(files.input).opened();
}

// Status 2 for command-line mistakes and a refused output name, 1 when the input cannot be opened,
// its tile grid is short, or the GIF is not written.
int runPicture(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parseInOut(args, kPictureUsage, exitCode);
    if (!parsed)
        return exitCode;
    if (!outputAllowed(*parsed, ".gif", "a picture"))
        return 2;
    ConsoleWorkspace console;
    if (!openInput(console, *parsed))
        return 1;
    const GeneratorWorkspace& w = console.workspace;
    // Of the damage found on opening, only a short tile grid prevents the picture; any other loss
    // is passed over without a message and the picture is still written.
    for (const std::string& damage : w.mapCommands.openedDamage())
        if (isShortTileGrid(damage)) {
            std::cerr << "forgemap: " << parsed->input.string() << ": " << damage
                      << ", so no picture\n";
            return 1;
        }
    return writeGifPicture(parsed->output, *w.map, w.settings, w.messages) ? 0 : 1;
}

// Status 2 for command-line mistakes, 1 when the input cannot be opened or the save fails, and
// also 1 when the input was damaged, even though the copy is then written.
int runResave(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parseInOut(args, kResaveUsage, exitCode);
    if (!parsed)
        return exitCode;
    if (!outputAllowed(*parsed, ".pud", "a scenario"))
        return 2;
    ConsoleWorkspace console;
    if (!openInput(console, *parsed))
        return 1;
    GeneratorWorkspace& w = console.workspace;
    // The losses are printed before saving, so they appear even when the save then fails.
    const std::vector<std::string>& damage = w.mapCommands.openedDamage();
    for (const std::string& loss : damage)
        std::cerr << "forgemap: " << parsed->input.string() << ": " << loss << '\n';
    // A failed save gives 1 without the closing note about the losses.
    if (!w.mapCommands.saveMapFile(parsed->output))
        return 1;
    if (damage.empty())
        return 0;
    // The copy is written all the same, but it is not the whole map: no success.
    std::cerr << "forgemap: " << parsed->output.string() << ": written from what "
              << parsed->input.string()
              << " holds; what it lacks is filled with 0 and the losses above are not in it\n";
    return 1;
}

} // namespace

// pud::runProgram picks the command from the first argument using kCommands and passes it the
// remaining arguments; kWindow names what runs when there is no command.
int main(int argc, char** argv) {
    static constexpr pud::Subcommand kCommands[] = {{"generate", runGenerate},
                                                    {"survey", runSurvey},
                                                    {"picture", runPicture},
                                                    {"resave", runResave}};
    // No command, or one scenario or settings file to open: the window.
    static constexpr pud::ProgramWindow kWindow = {"forgemap_window", "forgemap_window_main", 1};
    return pud::runProgram("forgemap", kUsage, kCommands, kWindow, argc, argv);
}
