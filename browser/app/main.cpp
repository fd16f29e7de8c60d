// mapvista from the command line: the information text and the map picture, headless.

#include "browser/app/in_order.h"
#include "browser/core/json_report.h"
#include "browser/core/picture_export.h"
#include "browser/core/pud_info.h"
#include "browser/core/report.h"
#include "common/command_line.h"
#include "common/file_io.h"
#include "common/map_check/check_report.h"
#include "common/window_loader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace mapvista;

namespace {

// Top-level help, handed to pud::runProgram in main together with the command table and the window
// settings.
constexpr std::string_view kUsage = R"(Usage: mapvista COMMAND [OPTIONS]
       mapvista [FILE.pud...]

Browser of Warcraft II scenario files (.pud). With no command, or with scenario
files to browse, it opens its window.

Commands:
  report FILE.pud...                 print the information text of each scenario
  check FILE.pud...                  check that each scenario loads, plays and is fair
  picture FILE.pud -o OUT.gif|.png   save the map picture

Run 'mapvista COMMAND --help' for the options of a command, 'mapvista --version' for the
version. Options take their value as "--size 256" or "--size=256"; "--" ends the options.
)";

// Printed to stdout for --help, and to stderr after each argument mistake, so its wording has to
// match what parseReport accepts.
constexpr std::string_view kReportUsage =
    R"(Usage: mapvista report FILE.pud... [--pfo [OUT.pfo]] [--json]

Prints the information text of each scenario; with several files a line
"==> NAME <==" comes before each.

  --pfo [OUT.pfo]   write the text as NAME.pfo beside each file instead of printing it;
                    with one file, OUT.pfo (a name ending in ".pfo", or --pfo=OUT.pfo)
                    names the file to write; a .pfo file that would replace an
                    input, or the .pfo file of another input, is not written (exit 2)
  --json            print the same figures as JSON: an object for one file, an array
                    for several; a player without a start position has "start": null

A file without a map size, or with fewer tiles than its size asks for, is refused.
)";

constexpr std::string_view kPictureUsage =
    R"(Usage: mapvista picture FILE.pud -o OUT.gif|OUT.png [--size N] [--all-units]

Saves the map picture with its markers as a square GIF87a or PNG file.

  --size N      side in pixels: 128, 256, 512, 768 (the default) or 1024; any other
                side is taken as a screen size and rounded down to an even number
  --all-units   draw every unit instead of the start positions

A file without a map size, or with fewer tiles than its size asks for, is refused.
)";

// The window's text for a file that could not be loaded, with the reason after it.
void tellLoadFailure(const std::string& input, const pud::FileResult& result) {
    // Both report and picture use this line: loadMessage's wording for the failure, then the raw
    // error text in parentheses.
    std::cerr << "mapvista: " << input << ": " << loadMessage(result) << " (" << result.error
              << ")\n";
}

// What `mapvista report` was asked for.
struct ReportRequest {
    // Scenario files in argument order; the same index picks each file's entry in the clash list
    // that runReport builds.
    std::vector<std::string> inputs;
    // Set by --pfo in either form, with or without a file name.
    bool pfo = false;
    bool json = false;
    std::string pfoOut; // the one ".pfo" file named, else each beside its scenario
};

// Reads report's arguments into `request`. The exit code when the command stops here.
std::optional<int> parseReport(const std::vector<std::string>& args, ReportRequest& request) {
    std::string error;
    // Because the list of options that take a value is empty, "--pfo OUT.pfo" reaches the loop as
    // two arguments, and the loop decides itself whether the second belongs to --pfo.
    auto split = pud::splitArguments(args, {}, error); // no option of report takes a value
    if (!split) {
        std::cerr << "mapvista: " << error << "\n" << kReportUsage;
        return 2;
    }
    // The loop uses an index rather than a range-for because --pfo can consume the following
    // argument with ++i.
    for (std::size_t i = 0; i < split->size(); ++i) {
        const pud::Argument& arg = (*split)[i];
        if (!arg.option) {
            request.inputs.push_back(arg.text);
        } else if (arg.text == "--help" || arg.text == "-h") {
            std::cout << kReportUsage;
            return 0;
        } else if (arg.text == "--json" && !arg.value) {
            request.json = true;
        } else if (arg.text == "--pfo") {
            request.pfo = true;
            // "--pfo OUT.pfo" names the file only when OUT ends in ".pfo"; "--pfo=OUT" always.
            if (arg.value)
                request.pfoOut = *arg.value;
            else if (i + 1 < split->size() && !(*split)[i + 1].option &&
                     pud::hasExtension((*split)[i + 1].text, ".pfo"))
                request.pfoOut = (*split)[++i].text;
            // Only "--pfo=" with nothing after the sign reaches this check, because pfoOut was
            // just set to that empty value.
            if (arg.value && request.pfoOut.empty()) {
                std::cerr << "mapvista: --pfo= needs a file name\n" << kReportUsage;
                return 2;
            }
        } else {
            std::cerr << "mapvista: unexpected argument '" << arg.text << "'\n" << kReportUsage;
            return 2;
        }
    }
    // A named .pfo file would receive the text of every input, so one file name with several
    // inputs is refused, as is a command line with no inputs.
    if (request.inputs.empty() || (!request.pfoOut.empty() && request.inputs.size() > 1)) {
        std::cerr << kReportUsage;
        return 2;
    }
    // Only "--pfo=OUT" can get here with another extension, since the look-ahead form takes only
    // names that end in ".pfo".
    if (!request.pfoOut.empty() && !pud::hasExtension(request.pfoOut, ".pfo")) {
        std::cerr << "mapvista: " << request.pfoOut
                  << ": the information text is written only to a .pfo file\n";
        return 2;
    }
    return std::nullopt;
}

// The ".pfo" file of `input`: the one named, else beside it with the name the window
// offers (the file name after the last slash or backslash, its extension replaced).
fs::path reportFileOf(const ReportRequest& request, const std::string& input) {
    // parseReport allows a named file only when there is a single input, so no two inputs can
    // share it.
    if (!request.pfoOut.empty())
        return request.pfoOut;
    // The name is split at both kinds of separator, so a backslash path still yields its bare name
    // on any platform; the folder comes from fs::path. For example, "maps/Alpha.pud" gives maps /
    // pfoFileName("Alpha.pud").
    const std::size_t slash = input.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    return fs::path(input).parent_path() / pfoFileName(name);
}

// Why each input's ".pfo" file must not be written: it would replace an input, or another
// input's ".pfo" file. Empty for one that may be written.
std::vector<std::string> reportFileClashes(const ReportRequest& request) {
    // Each planned output carries the input it belongs to, and pud::outputClashes compares every
    // output with all inputs and with the other outputs before anything is written.
    std::vector<fs::path> inputs(request.inputs.begin(), request.inputs.end());
    std::vector<pud::PlannedOutput> outputs;
    for (const std::string& input : request.inputs)
        outputs.push_back({reportFileOf(request, input), input});
    return pud::outputClashes(inputs, outputs);
}

// Writes the information text of a loaded scenario to its ".pfo" file. The exit code it
// asks for: 0, or 1 when the file could not be written.
int writeReportFile(const fs::path& out, const std::vector<std::string>& lines) {
    // The failure text comes from pfoFailureMessage, followed by the raw error in parentheses.
    if (pud::FileResult written = writePfo(out, lines); !written) {
        std::cerr << "mapvista: " << pfoFailureMessage(written) << " (" << written.error << ")\n";
        return 1;
    }
    return 0;
}

// Loads each scenario in turn on this thread, then prints its text, writes its .pfo file, prints
// its JSON, or does several of these.
int runReport(const std::vector<std::string>& args) {
    ReportRequest request;
    if (std::optional<int> stopped = parseReport(args, request))
        return *stopped;
    const std::vector<std::string>& inputs = request.inputs;

    // Every output is checked against every input and output before any is written; one
    // that would replace another file is a mistake of the command line: exit 2.
    std::vector<std::string> clashes(inputs.size());
    if (request.pfo)
        clashes = reportFileClashes(request);
    // Load failures raise the code with max, so a 2 from an earlier clash is never lowered to 1.
    int exitCode = 0;
    bool firstJson = true;
    // With several files the brackets are printed even if some files fail; firstJson places the
    // commas so a failed file leaves no empty slot in the array.
    if (request.json && inputs.size() > 1)
        std::cout << '[';
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& input = inputs[i];
        auto info = std::make_unique<CPudInfo>();
        if (pud::FileResult loaded = info->LoadPud(input); !loaded) {
            tellLoadFailure(input, loaded);
            exitCode = std::max(exitCode, 1);
            continue;
        }
        // reportRefusal gives a non-empty reason for a map whose size or tile count cannot give a
        // real report.
        if (std::string refusal = reportRefusal(*info); !refusal.empty()) {
            std::cerr << "mapvista: " << input << ": " << refusal << '\n';
            exitCode = std::max(exitCode, 1);
            continue;
        }
        std::vector<std::string> lines = BuildReport(*info);
        // A clashing file is skipped but the run goes on with the other inputs; its exit code
        // stays 2.
        if (request.pfo && !clashes[i].empty()) {
            std::cerr << "mapvista: " << reportFileOf(request, input).string() << ": " << clashes[i]
                      << '\n';
            exitCode = 2;
        } else if (request.pfo) {
            exitCode = std::max(exitCode, writeReportFile(reportFileOf(request, input), lines));
        }
        // --json and --pfo work together: the file is written and the JSON still goes to stdout.
        if (request.json) {
            std::cout << (firstJson ? "" : ",") << BuildJson(*info);
            firstJson = false;
        } else if (!request.pfo) {
            if (inputs.size() > 1)
                std::cout << (i == 0 ? "" : "\n") << "==> " << input << " <==\n";
            for (const auto& line : lines)
                std::cout << line << '\n';
        }
    }
    // For a single file, the newline is printed only after an object that was actually printed; a
    // failed single file prints nothing to stdout.
    if (request.json)
        std::cout << (inputs.size() > 1 ? "]\n" : firstJson ? "" : "\n");
    return exitCode;
}

// Printed on --help and after every argument mistake of runCheck.
constexpr std::string_view kCheckUsage = R"(Usage: mapvista check FILE.pud... [--json]

Checks that each scenario will load and play, and how fair its start positions are. Prints
one line per finding, "FILE: severity code (x, y) sentence", then a table of the start
positions: gold of the mines reached within 20 and 40 steps of walking, steps to the
nearest mine and to the nearest enemy start ("sea only" or "unreachable" when no land path
leads there), and the open cells closer to the start than to any other.

  --json   print the same as JSON: an object for one file, an array for several

Exit status: 0 when no file has an error finding, 1 when one has or cannot be read,
2 for a mistake on the command line.
)";

// Parses the arguments, then checks every file through inOrder so work runs in parallel while
// output keeps argument order.
int runCheck(const std::vector<std::string>& args) {
    std::string error;
    // No option of check takes a value.
    auto split = pud::splitArguments(args, {}, error);
    if (!split) {
        std::cerr << "mapvista: " << error << "\n" << kCheckUsage;
        return 2;
    }
    std::vector<std::string> inputs;
    bool json = false;
    for (const pud::Argument& arg : *split) {
        if (!arg.option) {
            inputs.push_back(arg.text);
        } else if (arg.text == "--help" || arg.text == "-h") {
            std::cout << kCheckUsage;
            return 0;
        } else if (arg.text == "--json" && !arg.value) {
            json = true;
        } else {
            std::cerr << "mapvista: unexpected argument '" << arg.text << "'\n" << kCheckUsage;
            return 2;
        }
    }
    if (inputs.empty()) {
        std::cerr << kCheckUsage;
        return 2;
    }

    // Each file is read and checked on a worker thread; what it prints is printed here, in
    // the order of the arguments.
    struct Checked {
        // When set, the file could not be read, and only readError is meaningful.
        bool unread = false;
        std::string readError;
        bool hasError = false;
        std::string text;
    };
    // Runs on worker threads, or on this thread when there is one file. It only reads inputs and
    // json, which do not change while inOrder runs.
    auto check = [&](std::size_t i) {
        Checked checked;
        const std::string& input = inputs[i];
        // Each thread keeps one byte buffer and passes it to readFile for every file that thread
        // checks.
        thread_local std::vector<std::uint8_t> bytes;
        if (pud::FileResult read = pud::readFile(input, bytes); !read) {
            checked.unread = true;
            checked.readError = read.error;
            return checked;
        }
        // The findings and the start positions for the fairness table both come from this single
        // checkMap call.
        const pud::CheckResult result = pud::checkMap(bytes);
        checked.hasError = result.hasError();
        // In JSON mode one text carries both the findings and the start table.
        if (json) {
            checked.text = pud::checkJson(input, result);
            return checked;
        }
        for (const pud::Finding& finding : result.findings)
            checked.text += pud::findingLine(input, finding) + '\n';
        for (const std::string& line : pud::fairnessTable(input, result.starts))
            checked.text += line + '\n';
        return checked;
    };
    int exitCode = 0;
    bool firstJson = true;
    if (json && inputs.size() > 1)
        std::cout << '[';
    // inOrder calls this on this thread in input order, so exitCode and firstJson are touched by
    // one thread only.
    auto print = [&](std::size_t i, const Checked& checked) {
        if (checked.unread) {
            std::cerr << "mapvista: " << inputs[i] << ": " << checked.readError << '\n';
            // An unreadable file prints to stderr only, so the JSON array has no entry for it.
            exitCode = 1;
            return;
        }
        if (checked.hasError)
            exitCode = 1;
        if (json) {
            std::cout << (firstJson ? "" : ",") << checked.text;
            firstJson = false;
            return;
        }
        std::cout << checked.text;
    };
    // One file is checked on this thread, without asking the system how many cores it has.
    const unsigned threads =
        inputs.size() == 1 ? 1u : std::max(1u, std::thread::hardware_concurrency());
    // inOrder itself lowers the thread count to the number of files.
    inOrder(inputs.size(), threads, check, print);
    if (json)
        std::cout << (inputs.size() > 1 ? "]\n" : firstJson ? "" : "\n");
    return exitCode;
}

int runPicture(const std::vector<std::string>& args) {
    // Only the options listed here get arg.value filled by the splitter, and the loop below reads
    // arg.value for -o and --size.
    static constexpr std::string_view kValued[] = {"-o", "--output", "--size"};
    std::string error;
    auto split = pud::splitArguments(args, kValued, error);
    if (!split) {
        std::cerr << "mapvista: " << error << "\n" << kPictureUsage;
        return 2;
    }
    std::string input;
    std::string output;
    // 768 is the default side promised by the usage text.
    int side = 768;
    bool allUnits = false;
    for (const pud::Argument& arg : *split) {
        // Help is checked inside the loop, so it wins unless an earlier argument has already
        // failed.
        if (arg.option && (arg.text == "--help" || arg.text == "-h")) {
            std::cout << kPictureUsage;
            return 0;
        }
        if (arg.option && (arg.text == "-o" || arg.text == "--output")) {
            output = *arg.value;
        } else if (arg.option && arg.text == "--size") {
            const std::string& text = *arg.value;
            // The whole text must be a number from 2 to 16384; "256px", "abc" and "0" are refused.
            // Any number in range passes here, and exportSide turns it into the side actually
            // used.
            auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), side);
            if (failed != std::errc() || end != text.data() + text.size() || side < 2 ||
                side > 16384) {
                std::cerr << "mapvista: --size " << text << ": a side of 2..16384 pixels\n"
                          << kPictureUsage;
                return 2;
            }
        } else if (arg.option && arg.text == "--all-units" && !arg.value) {
            allUnits = true;
        } else if (!arg.option && input.empty()) {
            input = arg.text;
        } else {
            std::cerr << "mapvista: unexpected argument '" << arg.text << "'\n" << kPictureUsage;
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::cerr << kPictureUsage;
        return 2;
    }
    if (!pud::hasExtension(output, ".gif") && !pud::hasExtension(output, ".png")) {
        std::cerr << "mapvista: " << output << ": the picture must be a .gif or .png file\n";
        return 2;
    }
    // This check comes before loading, so a mistaken output name is refused before the scenario
    // could be overwritten.
    if (pud::sameFile(input, output)) {
        std::cerr << "mapvista: " << output << ": the output must not be the input file\n";
        return 2;
    }
    auto info = std::make_unique<CPudInfo>();
    if (pud::FileResult loaded = info->LoadPud(input); !loaded) {
        tellLoadFailure(input, loaded);
        return 1;
    }
    // A map without its grid would give a picture of one colour that passes for the map.
    if (std::string refusal = reportRefusal(*info); !refusal.empty()) {
        std::cerr << "mapvista: " << input << ": " << refusal << '\n';
        return 1;
    }
    const DisplayMode mode = allUnits ? DisplayMode::AllUnits : DisplayMode::StartPositions;
    // The output name's extension has already been limited to .gif or .png above.
    if (pud::FileResult written = exportPicture(*info, output, mode, exportSide(side)); !written) {
        std::cerr << "mapvista: " << written.error << '\n';
        return 1;
    }
    return 0;
}

} // namespace

// runProgram dispatches to a command's run function by name, or opens the window as set in
// kWindow.
int main(int argc, char** argv) {
    static constexpr pud::Subcommand kCommands[] = {
        {"report", runReport}, {"check", runCheck}, {"picture", runPicture}};
    // No command, or scenario files to browse: the window.
    static constexpr pud::ProgramWindow kWindow = {"mapvista_window", "mapvista_run_window",
                                                   SIZE_MAX};
    return pud::runProgram("mapvista", kUsage, kCommands, kWindow, argc, argv);
}
