#pragma once

// What the four command-line programs share: their conventions, written once.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pud {

// True when writing `output` would replace `input`: the same file, links followed.
bool sameFile(const std::filesystem::path& input, const std::filesystem::path& output);

// One file a command is about to write, and the input it is made from (empty for a file
// made from all of them, such as a list).
struct PlannedOutput {
    std::filesystem::path output;
    std::filesystem::path source;
};

// For each of `outputs`, why writing it would lose a file: it is one of `inputs`, or the
// same file as another output, links followed (also for files not made yet). Empty for an
// output that may be written.
std::vector<std::string> outputClashes(std::span<const std::filesystem::path> inputs,
                                       std::span<const PlannedOutput> outputs);

// The folder the running program lives in ("." when the system does not say).
std::filesystem::path programDir();

// Where an installed program's read-only data lies: "../share/<program>/" from its folder.
std::filesystem::path installedDataDir(const std::filesystem::path& programDir,
                                       std::string_view program);

// The full path of the private shared library `name` of `program` ("VornRES" names
// libVornRES.so): beside the program (the build), else in "../lib/<program>/" (installed).
// Loaded by full path, because a name alone would be looked up on the run path of whoever
// calls dlopen, which a sanitizer's interceptor changes.
std::filesystem::path privateLibrary(std::string_view program, std::string_view name);

// True when a window can be shown: a display is named, or Qt is told which platform to use.
bool displayAvailable();

// True when `path` ends in `extension` (".gif"), whatever the case of its letters.
bool hasExtension(const std::filesystem::path& path, std::string_view extension);

// One command-line argument: an option (its name with the dashes, and the value given
// as "--name=value" or as the next argument), or an operand.
struct Argument {
    std::string text; // the option's name ("-o", "--size") or the operand
    std::optional<std::string> value;
    bool option = false;
};

// Splits `args` into options and operands. Options named in `valued` take a value, from
// "--name=value" or the next argument; "--" makes every later argument an operand.
// Gives nothing and sets `error` when a value is missing or a flag was given one.
std::optional<std::vector<Argument>> splitArguments(const std::vector<std::string>& args,
                                                    std::span<const std::string_view> valued,
                                                    std::string& error);

// The suite's version, as "--version" prints it.
std::string_view suiteVersion();

// One subcommand of a program.
struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args);
};

// The main() of a program with subcommands: usage without arguments (exit 2), "--help"
// (exit 0), "--version", then the named subcommand with the remaining arguments.
int runSubcommand(std::string_view program, std::string_view usage,
                  std::span<const Subcommand> commands, int argc, char** argv);

} // namespace pud
