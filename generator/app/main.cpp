// forgemap from the command line: the commands of the window, run headless.

#include "generator/app/generate_command.h"
#include "generator/app/session.h"
#include "generator/app/window_loader.h"
#include "generator/core/gif_picture.h"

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

constexpr std::string_view kUsage = R"(Usage: forgemap COMMAND [OPTIONS]

Random map generator for Warcraft II scenario files (.pud).

Commands:
  generate [OPTIONS]          generate a random map (same seed, same map)
  picture IN.pud -o OUT.gif   save a picture of a scenario, one pixel per cell
  resave IN.pud -o OUT.pud    open a scenario and save it in forgemap's layout

Run 'forgemap COMMAND --help' for the options of a command.
)";

constexpr std::string_view kPictureUsage = R"(Usage: forgemap picture IN.pud -o OUT.gif

Opens IN.pud as Open Map does and writes its picture as a GIF file, one pixel per map
cell, in the colours of the map display.
)";

constexpr std::string_view kResaveUsage = R"(Usage: forgemap resave IN.pud -o OUT.pud

Opens IN.pud as Open Map does and saves it to OUT.pud as Save Map does. OUT.pud must not
be IN.pud.
)";

struct InOut {
    fs::path input;
    fs::path output;
};

// Reads "IN -o OUT"; prints the usage and gives nothing on a mistake or --help.
std::optional<InOut> parseInOut(const std::vector<std::string>& args, std::string_view usage,
                                int& exitCode) {
    InOut parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            exitCode = 0;
            return std::nullopt;
        }
        if ((arg == "-o" || arg == "--output") && i + 1 < args.size()) {
            parsed.output = args[++i];
        } else if (arg.rfind("--output=", 0) == 0) {
            parsed.output = arg.substr(9);
        } else if (!arg.empty() && arg[0] != '-' && parsed.input.empty()) {
            parsed.input = arg;
        } else {
            std::cerr << "forgemap: unexpected argument '" << arg << "'\n" << usage;
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (parsed.input.empty() || parsed.output.empty()) {
        std::cerr << usage;
        exitCode = 2;
        return std::nullopt;
    }
    return parsed;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

int runPicture(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parseInOut(args, kPictureUsage, exitCode);
    if (!parsed)
        return exitCode;
    auto session = std::make_unique<Session>();
    session->start();
    if (session->mapCommands.openMapFile(parsed->input) != OpenResult::Opened)
        return 1;
    return writeGifPicture(parsed->output, session->map, session->settings, session->messages) ? 0
                                                                                               : 1;
}

int runResave(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parseInOut(args, kResaveUsage, exitCode);
    if (!parsed)
        return exitCode;
    if (sameFile(parsed->input, parsed->output)) {
        std::cerr << "forgemap: the output must not be the input file\n";
        return 2;
    }
    auto session = std::make_unique<Session>();
    session->start();
    if (session->mapCommands.openMapFile(parsed->input) != OpenResult::Opened)
        return 1;
    if (!session->mapCommands.saveMapFile(parsed->output) || !session->state.mapSaved)
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (wantsWindow(args) && displayAvailable())
        return runWindow(argc, argv);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "generate")
        return runGenerate(args);
    if (command == "picture")
        return runPicture(args);
    if (command == "resave")
        return runResave(args);
    std::cerr << "forgemap: unknown command '" << command << "'\n" << kUsage;
    return 2;
}
