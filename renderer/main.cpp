/*
 * Implements mapcam: it takes switch defaults from the program name, reads the arguments, checks
 * the scenario file and the library binding, then loads the scenario, draws the map and its units,
 * optionally scales the picture, and saves it as a BMP or JPEG under the input's name with a new
 * extension. Every refusal prints one reason through explain and exits with 1.
 */
#include "binding.h"
#include "common/command_line.h" // suiteVersion
#include "common/file_io.h"
#include "pud.h"
#include "switches.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Says on stderr why no picture was written.
void explain(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The prefix and newline are written here, so callers pass a bare message.
    std::fputs("mapcam: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputs("\n", stderr);
    va_end(args);
}

// Why the scenario at `path` cannot be read, before the library is asked to: empty when
// it is a readable regular file of a size the suite reads.
std::string unreadable(const std::string& path) {
    struct stat info {};
    // errno from stat names the reason, such as a missing file.
    if (::stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "a folder, not a scenario file";
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    // Oversized files are refused before the library reads them. The limit is shown in whole
    // megabytes by shifting 20 bits: a limit of 67108864 bytes prints 64.
    if (static_cast<std::uintmax_t>(info.st_size) > pud::kMaxInputBytes)
        return "larger than " + std::to_string(pud::kMaxInputBytes >> 20) + " MB";
    if (::access(path.c_str(), R_OK) != 0)
        return std::strerror(errno);
    return {};
}

// The usage text, in the lines and line ends it has always had.
constexpr const char* kUsage =
    "mapcam - draws a scenario's whole map with its units as a picture\r\n"
    "Pass a valid PUD file - no error checking\r\n\r\n"
    "   /s:XXXX  Sets the output image size\r\n"
    "        i.e. MAPCAM /s:400 c:\\MyMap.pud\r\n"
    "             will save a 400x400 32bpp blended image\r\n\r\n"
    "Full size images (without /s switch) are 8bpp with the original game palette\r\n\r\n"
    "   /j:QQ    Saves as a jpeg file and sets the compressor quality\r\n"
    "        i.e. MAPCAM /j:60 ThisMap.pud\r\n"
    "             will save as a jpeg file with quality 60\r\n"
    "             MAPCAM /s:1024 /j:85\r\n"
    "             will resize to 1024x1024 and save as a quality 85 jpeg\r\n"
    "\r\n"
    "\r\n"
    "   --size N and --quality QQ (also --size=N) are the same as /s:N and /j:QQ;\r\n"
    "   switches may stand before or after the file\r\n"
    "\r\n"
    "Alternatively you can also rename the exe file to include the size &/or quality\r\n"
    "  i.e. rename to \"MAPCAMs640j75.exe\" and default will be 640x640 jpeg images\r\n\r\n"
    "You can make multiple copies of the exe with different names then just drop\r\n"
    "your pud file on the exe with the size you want.\r\n";

// Keeps a console window opened by a dropped file readable; never blocks a script.
void waitForEnter() {
    // Only an interactive stdin waits. A pipe or redirected input returns at once, so scripts
    // never hang.
    if (!isatty(STDIN_FILENO))
        return;
    std::fputs("Press Enter to continue . . .", stdout);
    std::fflush(stdout);
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
}

} // namespace

// Exit status: 0 when the picture was written, 1 when it was not (the reason on stderr).
int main(int argc, char** argv) {
    Settings settings = programNameSettings(argv[0]);
    // With no arguments the usage is printed and an interactive console is held open. The exit
    // status is still 0.
    if (argc < 2) {
        std::fputs(kUsage, stdout);
        waitForEnter();
        return 0;
    }
    const std::string first = argv[1];
    // Help and version count only as the first argument and return before any bound function is
    // needed.
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("mapcam %s\n", std::string(pud::suiteVersion()).c_str());
        return 0;
    }
    const CommandLine line =
        readCommandLine(settings, std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        explain("%s", line.error.c_str());
        return 1;
    }
    settings = line.settings;
    std::string path = line.path;
    // The file is checked before the binding, so a wrong path is named even where the libraries
    // are missing.
    if (const std::string reason = unreadable(path); !reason.empty()) {
        explain("%s: %s", path.c_str(), reason.c_str());
        return 1;
    }
    // Any bound:: pointer may be null until this check passes, and every call below relies on it.
    if (!bound::missing().empty()) {
        explain("library or function missing: %s", bound::missing().c_str());
        return 1;
    }

    // Era 0's tileset and the sprite table are set up before loading. Loading then switches the
    // tileset to the scenario's own era.
    bound::PUDtileset(bound::RESgetTileset(0));
    bound::GRPinit(bound::RESgetGrp());
    PUD pud;
    if (pud::FileResult loaded = pud.load(path); !loaded) {
        explain("%s: not a scenario mapcam can draw: %s", path.c_str(), loaded.error.c_str());
        return 1;
    }
    // The units are drawn onto their layer and copied over the composite that loading already
    // filled with the map.
    pud.updateMap();
    pud.updateUnits();
    pud.updateUnitDisplay();
    hmibmp picture = pud.bitmap();
    // A size of 0 keeps the full 8-bit picture at 32 pixels per tile. Any other size scales it to
    // a square, as /s:400 gives 400 x 400.
    if (settings.size != 0)
        picture = bound::size_bitmap(picture, settings.size, settings.size);
    if (!picture) {
        explain("%s: cannot make a picture of %d x %d pixels", path.c_str(), settings.size,
                settings.size);
        return 1;
    }
    // The picture is saved beside the input: map.pud becomes map.bmp, or map.jpg with a jpeg
    // switch.
    set_extension(path, settings.jpeg ? "jpg" : "bmp");
    const bool saved = settings.jpeg ? bound::save_jpeg(path.c_str(), picture, settings.quality)
                                     : bound::save_bitmap(path.c_str(), picture);
    if (!saved) {
        explain("%s", bound::save_error());
        return 1;
    }
    return 0;
}
