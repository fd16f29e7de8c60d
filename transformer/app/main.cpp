// rotamap from the command line: the document's operations and batch processing, headless.

#include "common/command_line.h"
#include "common/file_io.h"
#include "common/sections.h"
#include "common/window_loader.h"
#include "transformer/core/batch_process.h"
#include "transformer/core/rotamap_doc.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace rotamap;

namespace {

constexpr std::string_view kUsage = R"(Usage: rotamap COMMAND [OPTIONS]

Turns and mirrors Warcraft II scenario files (.pud) in place, byte for byte.

Commands:
  transform --op OP IN.pud -o OUT.pud   rotate or mirror a scenario
  bitmap IN.pud [-o OUT.bmp]            save the map picture as a 24-bit bitmap
  compare A.pud B.pud                   list the byte ranges in which two files differ
  sections IN.pud                       list the sections with offsets and lengths
  batch DIR --op OP                     process every .pud file of a folder

Run 'rotamap COMMAND --help' for the options of a command, 'rotamap --version' for the
version. Options take their value as "--op VALUE" or "--op=VALUE"; "--" ends the options.
)";

constexpr std::string_view kTransformUsage =
    R"(Usage: rotamap transform --op rotate90|rotate180|rotate270|flipx|flipy IN.pud -o OUT.pud
       rotamap transform --op OP IN.pud --in-place

Turns the map clockwise or mirrors it (flipx: left-right, flipy: top-bottom): the grids,
the tile shapes and the units. Every other byte of the file is kept. A map that is not
square, or whose grids do not hold the cells its "DIM" section gives, is refused and
nothing is written. OUT.pud may be IN.pud only with --in-place.
)";

constexpr std::string_view kBitmapUsage = R"(Usage: rotamap bitmap IN.pud [-o OUT.bmp]

Writes the map picture, one pixel per cell, as a 24-bit bitmap file; by default beside
IN.pud with the extension ".bmp". OUT.bmp must end in ".bmp" and must not be IN.pud.
)";

constexpr std::string_view kCompareUsage = R"(Usage: rotamap compare A.pud B.pud

Prints the byte ranges first..last in which B.pud differs from A.pud, latest first, up to
the end of the shorter file. Exit 0 when the files are the same, 1 when they differ, 2
when either cannot be read.
)";

constexpr std::string_view kSectionsUsage = R"(Usage: rotamap sections IN.pud

Prints one line per section: index, name, header offset and data length. Exit 0 for a
whole scenario file, 1 when the file does not start with a "TYPE" section saying
"WAR2 MAP" or a section runs past its end (the list is printed all the same).
)";

constexpr std::string_view kBatchUsage =
    R"(Usage: rotamap batch DIR --op rotate90|rotate180|rotate270|flipx|flipy|bitmap|random

Processes every .pud file of DIR; the files themselves are never written. The results go
to the subfolder "rotate", "rotate180", "rotate270", "flipX", "flipY" or "random";
bitmap writes a .bmp beside each file and the list "pudlist.txt". An output that would
replace an input or another output (through a link, or names that differ in case only)
is not written, and the exit status is 2.
)";

// What parse collects for every command. Each command then refuses the fields it has no use for.
// An empty output means -o was not given.
struct Arguments {
    std::vector<std::string> positional;
    std::string op;
    fs::path output;
    bool inPlace = false;
};

// Reads the options every command shares; prints the usage and gives nothing on a
// mistake or --help.
std::optional<Arguments> parse(const std::vector<std::string>& args, std::string_view usage,
                               int& exitCode) {
    // Only these options take a value, written "--op VALUE" or "--op=VALUE" as kUsage states.
    // --help, -h and --in-place are flags.
    static constexpr std::string_view kValued[] = {"-o", "--output", "--op"};
    std::string error;
    auto split = pud::splitArguments(args, kValued, error);
    if (!split) {
        std::cerr << "rotamap: " << error << "\n" << usage;
        exitCode = 2;
        return std::nullopt;
    }
    Arguments parsed;
    for (const pud::Argument& arg : *split) {
        if (!arg.option) {
            parsed.positional.push_back(arg.text);
        } else if (arg.text == "--help" || arg.text == "-h") {
            std::cout << usage;
            exitCode = 0;
            return std::nullopt;
        } else if (arg.text == "-o" || arg.text == "--output") {
            // A repeated -o or --op keeps the last value.
            parsed.output = *arg.value;
        } else if (arg.text == "--op") {
            parsed.op = *arg.value;
        } else if (arg.text == "--in-place" && !arg.value) {
            parsed.inPlace = true;
        } else {
            std::cerr << "rotamap: unexpected argument '" << arg.text << "'\n" << usage;
            exitCode = 2;
            return std::nullopt;
        }
    }
    return parsed;
}

// Returns 2, the same exit status parse gives for a mistake, so every usage error of every command
// ends the same way.
int usageError(std::string_view message, std::string_view usage) {
    std::cerr << "rotamap: " << message << "\n" << usage;
    return 2;
}

// False after saying why the file could not be read or written.
bool told(const pud::FileResult& result) {
    // Prints only on failure. The result is passed back so callers can test and report in one
    // expression.
    if (!result)
        std::cerr << "rotamap: " << result.error << "\n";
    return static_cast<bool>(result);
}

// Names the document by its path, then reads the file; on failure told has already printed the
// reason.
bool open(CRotamapDoc& doc, const fs::path& path) {
    doc.SetPathName(path);
    return told(doc.OnOpenDocument(path));
}

int runTransform(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parse(args, kTransformUsage, exitCode);
    if (!parsed)
        return exitCode;
    const std::optional<BatchOperation> operation = operationNamed(parsed->op);
    // A name operationNamed knows but that has no transform is refused here with the same message
    // as an unknown name.
    if (!operation || !transformOf(*operation))
        return usageError("--op must be rotate90, rotate180, rotate270, flipx or flipy",
                          kTransformUsage);
    if (parsed->positional.size() != 1)
        return usageError("give one input file", kTransformUsage);
    const fs::path input = parsed->positional.front();
    // -o takes precedence; --in-place without -o writes back to the input. With both, the -o file
    // is written and the sameFile check below is skipped.
    const fs::path output = parsed->output.empty() && parsed->inPlace ? input : parsed->output;
    if (output.empty())
        return usageError("give -o OUT.pud or --in-place", kTransformUsage);
    // Compared with pud::sameFile rather than as path text, so another spelling of the input path
    // is also caught.
    if (!parsed->inPlace && pud::sameFile(input, output))
        return usageError("the output is the input file; add --in-place to overwrite it",
                          kTransformUsage);

    // Two turns of one file at once must both count: the second waits for the first.
    std::optional<pud::FileLock> lock;
    // The lock is held until this function returns, across open, transform and save, and only when
    // the file being read is also the one written.
    if (pud::sameFile(input, output))
        lock.emplace(output);
    CRotamapDoc doc;
    if (!open(doc, input))
        return 1;
    // The refusal is checked before anything changes, so a refused map leaves both files
    // untouched.
    if (std::string refusal = doc.transformRefusal(); !refusal.empty()) {
        std::cerr << "rotamap: " << input.string() << ": " << refusal << "; nothing was written\n";
        return 1;
    }
    // transformOf was already seen to have a value when the operation was checked above.
    applyTransform(doc, *transformOf(*operation));
    if (!told(doc.OnSaveDocument(output)))
        return 1;
    return 0;
}

int runBitmap(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parse(args, kBitmapUsage, exitCode);
    if (!parsed)
        return exitCode;
    // parse accepts --op and --in-place for every command; bitmap has no use for them and treats
    // them as a usage mistake.
    if (parsed->positional.size() != 1 || !parsed->op.empty() || parsed->inPlace)
        return usageError("give one input file", kBitmapUsage);
    const fs::path input = parsed->positional.front();
    const fs::path output = parsed->output.empty() ? bitmapPathFor(input) : parsed->output;
    // Checked for a default path as well as for one given with -o.
    if (!pud::hasExtension(output, ".bmp"))
        return usageError(output.string() + ": a bitmap is written only to a .bmp file",
                          kBitmapUsage);
    // Catches, for example, an input named map.bmp given with "-o map.bmp", which passes the
    // extension check and would otherwise be overwritten by its own picture.
    if (pud::sameFile(input, output))
        return usageError(output.string() + ": the output is the input file", kBitmapUsage);
    CRotamapDoc doc;
    if (!open(doc, input))
        return 1;
    if (std::string refusal = doc.pictureRefusal(); !refusal.empty()) {
        std::cerr << "rotamap: " << input.string() << ": " << refusal << "\n";
        return 1;
    }
    // Built only after pictureRefusal came back empty; picture() is read from the document
    // afterwards.
    doc.BuildPicture();
    if (!told(WriteBitmapFile(output, doc.picture())))
        return 1;
    return 0;
}

// Exit 0 when the files are the same, 1 when they differ, 2 when either cannot be read.
int runCompare(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parse(args, kCompareUsage, exitCode);
    if (!parsed)
        return exitCode;
    if (parsed->positional.size() != 2 || !parsed->output.empty() || !parsed->op.empty())
        return usageError("give two files", kCompareUsage);
    CRotamapDoc doc;
    // A file that cannot be read exits 2 here, not 1 as in the other commands, because 1 already
    // means "the files differ".
    if (!open(doc, parsed->positional[0]))
        return 2;
    if (!told(doc.Compare(parsed->positional[1])))
        return 2;
    for (const DiffRange& range : doc.diffRanges())
        std::cout << range.first << ".." << range.last << "\n";
    const std::size_t otherSize = doc.comparedSize();
    // Lengths are compared on their own because the ranges stop at the end of the shorter file.
    // Example: if A has 100 bytes and B is A plus 20 more, no range is printed, the length line
    // is, and the exit is 1.
    const bool sameLength = otherSize == doc.image().size();
    if (!sameLength)
        std::cout << "lengths differ: " << doc.image().size() << " and " << otherSize << " bytes\n";
    return doc.diffRanges().empty() && sameLength ? 0 : 1;
}

int runSections(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parse(args, kSectionsUsage, exitCode);
    if (!parsed)
        return exitCode;
    if (parsed->positional.size() != 1 || !parsed->output.empty() || !parsed->op.empty())
        return usageError("give one input file", kSectionsUsage);
    CRotamapDoc doc;
    if (!open(doc, parsed->positional.front()))
        return 1;
    const auto sections = pud::walkSections(doc.image());
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const pud::Section& section = sections[index];
        std::string name(section.name.begin(), section.name.end());
        // Bytes outside printable ASCII are shown as '.', so a garbled name cannot put control
        // characters or tabs into the tab-separated line. For example, the bytes 00 'I' 'M' 7F
        // print as ".IM.".
        for (char& c : name)
            if (c < 0x20 || c > 0x7E)
                c = '.';
        std::cout << index << "\t" << name << "\t" << section.headerOffset << "\t"
                  << section.declaredLength;
        // An incomplete section is still listed, with a mark, rather than dropped.
        if (!section.complete())
            std::cout << "\t(runs past the end of the file: ignored)";
        std::cout << "\n";
    }
    // Trailing bytes are reported only when the last section is complete, or when there are none;
    // an incomplete last section already ends past the file. Example: a last section at dataOffset
    // 8 of length 4 gives end 12, and a 15-byte file prints "trailing bytes at 12: 3". With no
    // sections, end is 0 and every byte is trailing.
    if (sections.empty() || sections.back().complete()) {
        const std::size_t end =
            sections.empty() ? 0 : sections.back().dataOffset() + sections.back().declaredLength;
        if (end < doc.image().size())
            std::cout << "trailing bytes at " << end << ": " << doc.image().size() - end << "\n";
    }
    // The list is shown whatever the file holds; the exit says whether it is a whole scenario.
    const std::string& input = parsed->positional.front();
    const std::string_view signature = "WAR2 MAP";
    // The first section must be named TYPE and its data must begin with the eight bytes "WAR2
    // MAP"; longer data is accepted.
    const bool scenario =
        !sections.empty() && sections.front().is("TYPE") &&
        sections.front().data.size() >= signature.size() &&
        std::equal(signature.begin(), signature.end(), sections.front().data.begin());
    if (!scenario) {
        std::cerr
            << "rotamap: " << input
            << ": not a scenario file (no \"TYPE\" section saying \"WAR2 MAP\" at its start)\n";
        return 1;
    }
    // sections is not empty here, because the scenario test above required a first section.
    if (!sections.back().complete()) {
        std::cerr << "rotamap: " << input << ": the \""
                  << std::string(sections.back().name.begin(), sections.back().name.end())
                  << "\" section runs past the end of the file\n";
        return 1;
    }
    return 0;
}

void drawProgressBar(const BatchProgress& progress) {
    constexpr std::size_t kWidth = 40;
    // Multiplies before dividing so that small fractions do not round to nothing. Example: 3 of 12
    // done gives 40 * 3 / 12 = 10 '#' and then 30 '-'. A total of zero draws a full bar instead of
    // dividing by zero.
    const std::size_t filled = progress.total ? kWidth * progress.done / progress.total : kWidth;
    std::string bar(filled, '#');
    bar.resize(kWidth, '-');
    // '\r' redraws the same terminal line. The name is padded or cut to exactly 40 characters, so
    // a short name fully covers a longer one drawn before it.
    std::fprintf(stderr, "\r[%s] %zu/%zu %-40.40s", bar.c_str(), progress.done, progress.total,
                 progress.current.filename().c_str());
    // A report with no current file ends the line, so the summary printed afterwards starts on a
    // fresh one.
    if (progress.current.empty())
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

int runBatchCommand(const std::vector<std::string>& args) {
    int exitCode = 0;
    auto parsed = parse(args, kBatchUsage, exitCode);
    if (!parsed)
        return exitCode;
    auto operation = operationNamed(parsed->op);
    if (!operation)
        return usageError("--op must be rotate90, rotate180, rotate270, flipx, flipy, bitmap or "
                          "random",
                          kBatchUsage);
    if (parsed->positional.size() != 1 || !parsed->output.empty() || parsed->inPlace)
        return usageError("give one folder", kBatchUsage);
    const fs::path folder = parsed->positional.front();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::cerr << "rotamap: not a folder: " << folder.string() << "\n";
        return 1;
    }
    BatchRandom random;
    BatchProgressReport progress;
    // The bar is drawn only when stderr is a terminal, so output redirected to a file does not
    // fill up with '\r' redraws.
    if (::isatty(STDERR_FILENO))
        progress = [](const BatchProgress& report) {
            drawProgressBar(report);
            return true;
        };
    // Only the operation is set; every other batch option keeps its default.
    const BatchResult result = runBatch(folder, {.operation = *operation}, random, progress);
    for (const std::string& skipped : result.skipped)
        std::cerr << "rotamap: " << skipped << "; skipped\n";
    for (const pud::FileResult& failure : result.failures)
        told(failure);
    for (const std::string& refused : result.refused)
        std::cerr << "rotamap: " << refused << "\n";
    std::cout << result.processed << " files processed";
    if (!result.skipped.empty())
        std::cout << ", " << result.skipped.size() << " skipped";
    if (!result.failures.empty())
        std::cout << ", " << result.failures.size() << " failures";
    if (!result.refused.empty())
        std::cout << ", " << result.refused.size() << " outputs refused";
    std::cout << "\n";
    // An output that would replace an input is a mistake of the command, as for single files.
    if (!result.refused.empty())
        return 2;
    return result.failures.empty() && result.skipped.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The subcommand table handed to pud::runProgram, which maps a command word to the function
    // that parses the remaining arguments and returns the exit status.
    static constexpr pud::Subcommand kCommands[] = {{"transform", runTransform},
                                                    {"bitmap", runBitmap},
                                                    {"compare", runCompare},
                                                    {"sections", runSections},
                                                    {"batch", runBatchCommand}};
    // No command, or scenario files to open: the window.
    static constexpr pud::ProgramWindow kWindow = {"rotamap_window", "rotamap_window_main",
                                                   SIZE_MAX};
    return pud::runProgram("rotamap", kUsage, kCommands, kWindow, argc, argv);
}
