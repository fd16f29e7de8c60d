/*
 * Holds the conventions the command-line programs share: output checks, locating the program's
 * folder, data and private libraries, detecting a display, and splitting and dispatching
 * arguments. outputClashes names each file by fileKey, so two paths reaching one file through
 * links, hard links or different spellings compare equal. runSubcommand is the entry point: it
 * answers help and version itself, hands the remaining arguments to the named subcommand, and
 * explains a file name given where a command stands.
 */
#include "command_line.h"

#include "file_io.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unordered_map>

namespace pud {

namespace fs = std::filesystem;

// Links on the output are resolved first, so an output that is a link to the input counts; with
// the error code, any failure gives false instead of throwing.
bool sameFile(const fs::path& input, const fs::path& output) {
    std::error_code error;
    return fs::equivalent(input, writeTarget(output), error);
}

namespace {

// What names one file: its device and inode when it is there, else its full path with
// the links of its folders followed.
std::string fileKey(const fs::path& path) {
    // Resolving links first matters for a link whose target does not exist yet: stat fails on it,
    // and the path key then names the target rather than the link.
    const fs::path target = writeTarget(path);
    struct stat info {};
    // Device and inode match hard links and every spelling of one existing file, such as "a.gif"
    // and "./a.gif".
    if (::stat(target.c_str(), &info) == 0)
        return "inode " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    std::error_code error;
    // weakly_canonical resolves the existing folders and keeps the missing tail, so "out/x.gif"
    // and "out/../out/x.gif" share a key before the file exists; when resolution fails, the
    // unresolved target is used.
    const fs::path full = fs::weakly_canonical(fs::absolute(target, error), error);
    return "path " + (error ? target : full).string();
}

} // namespace

std::vector<std::string> outputClashes(std::span<const fs::path> inputs,
                                       std::span<const PlannedOutput> outputs) {
    std::unordered_map<std::string, fs::path> inputOf;
    for (const fs::path& input : inputs)
        inputOf.emplace(fileKey(input), input);
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::vector<std::size_t>> outputsOf;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        keys.push_back(fileKey(outputs[i].output));
        outputsOf[keys[i]].push_back(i);
    }
    std::vector<std::string> reasons(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const PlannedOutput& planned = outputs[i];
        const std::string of =
            planned.source.empty() ? std::string() : " of " + planned.source.string();
        // A clash with an input wins over a clash with another output: continue skips the second
        // check.
        if (auto input = inputOf.find(keys[i]); input != inputOf.end()) {
            // The shorter message is for an output made from that very input, such as converting
            // a.gif into a.gif.
            reasons[i] =
                input->second == planned.source
                    ? "the output must not be the input file"
                    : "the output" + of + " must not replace the input " + input->second.string();
            continue;
        }
        // Both outputs of a pair get a reason, each naming the other: if outputs 0 and 2 share a
        // key, reason 0 names 2 and reason 2 names 0.
        for (std::size_t other : outputsOf[keys[i]])
            if (other != i) {
                const fs::path& source = outputs[other].source;
                reasons[i] = "the output" + of + " is also the output of " +
                             (source.empty() ? outputs[other].output : source).string() +
                             "; neither is written";
                break;
            }
    }
    return reasons;
}

fs::path programDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // /proc/self/exe is a link to the running executable; when it cannot be read or has no folder,
    // the current folder is used.
    return error || !self.has_parent_path() ? fs::path(".") : self.parent_path();
}

fs::path installedDataDir(const fs::path& programDir, std::string_view program) {
    // From "/usr/bin" and "prog" this gives "/usr/share/prog"; from ".", whose parent path is
    // empty, it gives the relative "share/prog".
    return programDir.parent_path() / "share" / program;
}

fs::path privateLibrary(std::string_view program, std::string_view name) {
    const std::string file = "lib" + std::string(name) + ".so";
    const fs::path dir = programDir();
    std::error_code error;
    // A failed existence check counts as absent, so the installed location is returned.
    if (fs::exists(dir / file, error))
        return dir / file;
    // The installed path is returned without checking that it exists.
    return dir.parent_path() / "lib" / program / file;
}

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as absent; any one non-empty variable is enough.
        if (value && *value)
            return true;
    }
    return false;
}

bool hasExtension(const fs::path& path, std::string_view extension) {
    const std::string name = path.filename().string();
    // The name must be strictly longer than the extension, so a file named just ".gif" does not
    // count.
    if (name.size() <= extension.size())
        return false;
    // The casts to unsigned char keep bytes above 127 valid for tolower; "A.GIF" matches ".gif".
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

std::optional<std::vector<Argument>> splitArguments(const std::vector<std::string>& args,
                                                    std::span<const std::string_view> valued,
                                                    std::string& error) {
    auto takesValue = [&](std::string_view name) {
        return std::find(valued.begin(), valued.end(), name) != valued.end();
    };
    std::vector<Argument> out;
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or any argument not starting with '-' is an operand.
        if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
            out.push_back({arg, std::nullopt, false});
            continue;
        }
        // The "--" itself is dropped from the result.
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        Argument option{arg, std::nullopt, true};
        // Only long options split at '=': "-o=x" stays one option named "-o=x", and "--size="
        // gives an empty value.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            option.text = arg.substr(0, eq);
            option.value = arg.substr(eq + 1);
        }
        // A valued option without "=" takes the next argument whatever it looks like: "-o --x"
        // gives "-o" the value "--x".
        if (takesValue(option.text) && !option.value) {
            if (i + 1 >= args.size()) {
                error = option.text + " needs a value";
                return std::nullopt;
            }
            option.value = args[++i];
        }
        out.push_back(std::move(option));
    }
    return out;
}

std::string_view suiteVersion() {
    return SUITE_VERSION;
}

namespace {

// Why a file named on the command line without a command is not opened.
std::string_view openedKind(const fs::file_status& status) {
    // fs::status has already followed links, so a link reports the kind of its target.
    if (fs::is_regular_file(status))
        return "files open in the window, which needs a display; give a command to work "
               "without one";
    if (fs::is_directory(status))
        return "a folder, not a file to open";
    if (fs::is_fifo(status))
        return "a pipe, not a file to open";
    if (fs::is_character_file(status) || fs::is_block_file(status))
        return "a device, not a file to open";
    return "not a regular file";
}

} // namespace

int runSubcommand(std::string_view program, std::string_view usage,
                  std::span<const Subcommand> commands, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << usage;
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    // Help and version are recognised only as the first argument; after a command they reach the
    // subcommand.
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << usage;
        return 0;
    }
    if (command == "--version") {
        std::cout << program << ' ' << suiteVersion() << '\n';
        return 0;
    }
    // Known names are matched before files, so a file named like a command runs the command.
    for (const Subcommand& known : commands)
        if (command == known.name)
            return known.run(args);
    // A file name where a command stands: say what the file is rather than "unknown command".
    std::error_code error;
    // Only a name that exists is described; a status error, such as permission denied, gives the
    // unknown-command message.
    if (const fs::file_status status = fs::status(command, error); !error && fs::exists(status)) {
        std::cerr << program << ": " << command << ": " << openedKind(status) << "\n" << usage;
        return 2;
    }
    std::cerr << program << ": unknown command '" << command << "'\n" << usage;
    return 2;
}

} // namespace pud
