#include "command_line.h"

#include "file_io.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace pud {

namespace fs = std::filesystem;

bool sameFile(const fs::path& input, const fs::path& output) {
    std::error_code error;
    return fs::equivalent(input, writeTarget(output), error);
}

fs::path programDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error || !self.has_parent_path() ? fs::path(".") : self.parent_path();
}

fs::path installedDataDir(const fs::path& programDir, std::string_view program) {
    return programDir.parent_path() / "share" / program;
}

fs::path privateLibrary(std::string_view program, std::string_view name) {
    const std::string file = "lib" + std::string(name) + ".so";
    const fs::path dir = programDir();
    std::error_code error;
    if (fs::exists(dir / file, error))
        return dir / file;
    return dir.parent_path() / "lib" / program / file;
}

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

bool hasExtension(const fs::path& path, std::string_view extension) {
    const std::string name = path.filename().string();
    if (name.size() <= extension.size())
        return false;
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
        if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
            out.push_back({arg, std::nullopt, false});
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        Argument option{arg, std::nullopt, true};
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            option.text = arg.substr(0, eq);
            option.value = arg.substr(eq + 1);
        }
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

int runSubcommand(std::string_view program, std::string_view usage,
                  std::span<const Subcommand> commands, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << usage;
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << usage;
        return 0;
    }
    if (command == "--version") {
        std::cout << program << ' ' << suiteVersion() << '\n';
        return 0;
    }
    for (const Subcommand& known : commands)
        if (command == known.name)
            return known.run(args);
    std::cerr << program << ": unknown command '" << command << "'\n" << usage;
    return 2;
}

} // namespace pud
