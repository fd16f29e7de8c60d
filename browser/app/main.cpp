// mapvista from the command line: the information text and the map picture, headless.

#include "browser/core/json_report.h"
#include "browser/core/pud_info.h"
#include "browser/core/report.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace mapvista;

namespace {

constexpr std::string_view kUsage = R"(Usage: mapvista COMMAND [OPTIONS]
       mapvista [FILE.pud...]

Browser of Warcraft II scenario files (.pud). With no command, or with scenario
files to browse, it opens its window.

Commands:
  report FILE.pud...                 print the information text of each scenario
  picture FILE.pud -o OUT.gif|.png   save the map picture

Run 'mapvista COMMAND --help' for the options of a command.
)";

constexpr std::string_view kReportUsage =
    R"(Usage: mapvista report FILE.pud... [--pfo [OUT.pfo]] [--json]

Prints the information text of each scenario; with several files a line
"==> NAME <==" comes before each.

  --pfo [OUT.pfo]   write the text as NAME.pfo beside each file instead of printing it;
                    with one file, OUT.pfo (or --pfo=OUT) names the file to write
  --json            print the same figures as JSON (an array for several files)
)";

constexpr std::string_view kPictureUsage =
    R"(Usage: mapvista picture FILE.pud -o OUT.gif|OUT.png [--size N] [--all-units]

Saves the map picture with its markers as a square GIF87a or PNG file.

  --size N      side in pixels: 128, 256, 512, 768 (the default) or 1024; any other
                side is taken as a screen size and rounded down to an even number
  --all-units   draw every unit instead of the start positions
)";

bool endsWithPfo(const std::string& arg) {
    if (arg.size() < 4)
        return false;
    std::string tail = arg.substr(arg.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pfo";
}

int runReport(const std::vector<std::string>& args) {
    std::vector<std::string> inputs;
    bool pfo = false;
    bool json = false;
    std::string pfoOut;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kReportUsage;
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--pfo") {
            pfo = true;
            if (i + 1 < args.size() && endsWithPfo(args[i + 1]))
                pfoOut = args[++i];
        } else if (arg.rfind("--pfo=", 0) == 0 && arg.size() > 6) {
            pfo = true;
            pfoOut = arg.substr(6);
        } else if (!arg.empty() && arg[0] != '-') {
            inputs.push_back(arg);
        } else {
            std::cerr << "mapvista: unexpected argument '" << arg << "'\n" << kReportUsage;
            return 2;
        }
    }
    if (inputs.empty() || (!pfoOut.empty() && inputs.size() > 1)) {
        std::cerr << kReportUsage;
        return 2;
    }

    int exitCode = 0;
    bool firstJson = true;
    if (json && inputs.size() > 1)
        std::cout << '[';
    for (const std::string& input : inputs) {
        auto info = std::make_unique<CPudInfo>();
        LoadStatus status = info->LoadPud(input);
        if (status != LoadStatus::Loaded) {
            std::cerr << "mapvista: " << input << ": " << loadMessage(status) << '\n';
            exitCode = 1;
            continue;
        }
        std::vector<std::string> lines = BuildReport(*info);
        if (pfo) {
            fs::path out = pfoOut.empty()
                               ? fs::path(input).parent_path() / pfoFileName(info->fileName)
                               : fs::path(pfoOut);
            std::string message;
            if (!writePfo(out, lines, message)) {
                std::cerr << "mapvista: " << message << '\n';
                exitCode = 1;
            }
        }
        if (json) {
            std::cout << (firstJson ? "" : ",") << BuildJson(*info);
            firstJson = false;
        } else if (!pfo) {
            if (inputs.size() > 1)
                std::cout << (&input == &inputs.front() ? "" : "\n") << "==> " << input << " <==\n";
            for (const auto& line : lines)
                std::cout << line << '\n';
        }
    }
    if (json)
        std::cout << (inputs.size() > 1 ? "]\n" : firstJson ? "" : "\n");
    return exitCode;
}

fs::path programDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(".") : self.parent_path();
}

using PictureEntry = int (*)(const char* input, const char* output, int side, int allUnits);

int runPicture(const std::vector<std::string>& args) {
    std::string input;
    std::string output;
    int side = 768;
    bool allUnits = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kPictureUsage;
            return 0;
        }
        if ((arg == "-o" || arg == "--output") && i + 1 < args.size()) {
            output = args[++i];
        } else if (arg == "--size" && i + 1 < args.size()) {
            try {
                side = std::stoi(args[++i]);
            } catch (const std::exception&) {
                side = 0;
            }
        } else if (arg == "--all-units") {
            allUnits = true;
        } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
            input = arg;
        } else {
            std::cerr << "mapvista: unexpected argument '" << arg << "'\n" << kPictureUsage;
            return 2;
        }
    }
    if (input.empty() || output.empty() || side < 2 || side > 16384) {
        std::cerr << kPictureUsage;
        return 2;
    }
    std::string extension = fs::path(output).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".gif" && extension != ".png") {
        std::cerr << "mapvista: the picture must be a .gif or .png file\n";
        return 2;
    }
    fs::path library = programDir() / "libmapvista_picture.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "mapvista: " << dlerror() << '\n';
        return 1;
    }
    auto entry = reinterpret_cast<PictureEntry>(dlsym(handle, "mapvista_export_picture"));
    if (!entry) {
        std::cerr << "mapvista: " << dlerror() << '\n';
        return 1;
    }
    return entry(input.c_str(), output.c_str(), side, allUnits ? 1 : 0);
}

using WindowEntry = int (*)(int argc, char** argv);

// The window lives in its own library so that the commands above never load Qt Widgets.
int runWindow(int argc, char** argv) {
    fs::path library = programDir() / "libmapvista_window.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "mapvista: " << dlerror() << '\n';
        return 1;
    }
    auto entry = reinterpret_cast<WindowEntry>(dlsym(handle, "mapvista_run_window"));
    if (!entry) {
        std::cerr << "mapvista: " << dlerror() << '\n';
        return 1;
    }
    return entry(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // No command, or scenario files to browse: the window.
    if (args.empty() ||
        (args.front()[0] != '-' && args.front() != "report" && args.front() != "picture" &&
         args.front() != "help" && fs::exists(args.front())))
        return runWindow(argc, argv);
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "report")
        return runReport(args);
    if (command == "picture")
        return runPicture(args);
    std::cerr << "mapvista: unknown command '" << command << "'\n" << kUsage;
    return 2;
}
