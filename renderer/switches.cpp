/*
 * Reads mapcam's settings from the text after "mapcam" in the program's own name and from the
 * command-line arguments, and chooses an output file name that never matches the input.
 * programNameSettings yields a Settings value that readCommandLine takes as its start, so any
 * switch on the line overrides what the name set. The first group of helpers backs the older
 * switch forms that stop at the first non-digit and give 0 on bad input. readCommandLine's own
 * helpers instead refuse anything but a whole positive number.
 */
#include "switches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// strtol stops at the first non-digit, so "400abc" gives 400 and "" or "abc" give 0; the clamp
// keeps a long beyond the int range from wrapping.
int decimal(const char* text) {
    return static_cast<int>(std::clamp<long>(std::strtol(text, nullptr, 10), INT_MIN, INT_MAX));
}

// The tests run left to right and stop at the first mismatch, so a one- or two-character string is
// never read past its terminator. "/s:" yields 0, the same value as an argument that is no switch
// at all.
int switchValue(const char* arg, char letter) {
    if (arg[0] != '/' || std::tolower(static_cast<unsigned char>(arg[1])) != letter ||
        arg[2] != ':')
        return 0;
    return decimal(arg + 3);
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

int get_Sswitch(const char* arg) {
    return switchValue(arg, 's');
}

// Only the top is held: a negative number such as "/j:-5" comes back unchanged.
int get_Jswitch(const char* arg) {
    return std::min(switchValue(arg, 'j'), 100);
}

const char* next_non_digit(const char* text) {
    while (std::isdigit(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// An empty path, or one without separators, comes back whole; "c:\maps/x.pud" gives "x.pud".
const char* filename(const char* path) {
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}

// The fallback adds its own dot, so ext is given without one. Example: "river.bmp" with "bmp"
// gives "river.bmp" again, so the result is "river.bmp.bmp"; "river" gives "river.bmp". equivalent
// also catches a different spelling of the same file on disk; with the error_code overload, a name
// that does not exist yet just compares as not equivalent.
void set_extension(std::string& path, const char* ext) {
    std::filesystem::path output(path);
    output.replace_extension(ext);
    std::error_code error;
    if (output == path || std::filesystem::equivalent(output, path, error))
        output = path + "." + ext;
    path = output.string();
}

Settings programNameSettings(const char* argv0) {
    Settings settings;
    std::string name = lowercase(filename(argv0));
    const std::size_t found = name.find("mapcam");
    if (found == std::string::npos)
        return settings;
    // Drops everything up to and including the six letters of "mapcam", so "mapcams640j75" leaves
    // "s640j75".
    name.erase(0, found + 6);
    if (name.ends_with(".exe"))
        name.resize(name.size() - 4);
    const char* p = name.c_str();
    // Each pass reads an optional s then an optional j, so two passes accept either order:
    // "j75s640" sets the quality on the first pass and the size on the second. A leading '.' makes
    // both passes skip without moving, so "mapcam.old" keeps the defaults.
    for (int pass = 0; pass < 2; ++pass) {
        if (*p == '.')
            continue;
        if (*p == 's') {
            // With no digits after the letter, decimal gives 0: "mapcams" means no resizing and
            // "mapcamj" asks for JPEG at quality 0. The quality is not capped here, so
            // "mapcamj250" keeps 250.
            settings.size = decimal(++p);
            p = next_non_digit(p);
        }
        if (*p == 'j') {
            settings.jpeg = true;
            settings.quality = decimal(++p);
            p = next_non_digit(p);
        }
    }
    return settings;
}

namespace {

// A whole number above 0 written in digits alone; nothing for anything else.
std::optional<int> positive(std::string_view text) {
    int value = 0;
    // from_chars refuses a sign of '+', leading spaces and values out of int range. A trailing
    // character such as "12x" fails the end check, and "-5" parses but fails value <= 0.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failed != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// "/s:" or "/j:" in either case: the letter, else 0.
char slashSwitch(std::string_view arg) {
    if (arg.size() < 3 || arg[0] != '/' || arg[2] != ':')
        return 0;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
    return letter == 's' || letter == 'j' ? letter : 0;
}

} // namespace

CommandLine readCommandLine(const Settings& fromName, const std::vector<std::string>& args) {
    CommandLine line{fromName, {}, {}};
    // shown is the text quoted at the front of the error message. A failure records the message
    // and returns false, and the caller then stops reading. The quality is capped at 100, unlike
    // the size.
    auto take = [&](char letter, std::string_view shown, std::string_view value) {
        const std::optional<int> number = positive(value);
        if (!number) {
            line.error = std::string(shown) + ": " +
                         (letter == 's' ? "the size must be a whole number of pixels above 0"
                                        : "the quality must be a whole number from 1 to 100");
            return false;
        }
        if (letter == 's') {
            line.settings.size = *number;
        } else {
            line.settings.jpeg = true;
            line.settings.quality = std::min(*number, 100);
        }
        return true;
    };
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" switches modes; after it, even "--" and "/s:5" are taken as file
        // names.
        if (!filesOnly && arg == "--") {
            filesOnly = true;
        } else if (const char letter = filesOnly ? 0 : slashSwitch(arg)) {
            if (!take(letter, arg, std::string_view(arg).substr(3)))
                return line;
        } else if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (name != "--size" && name != "--quality") {
                line.error = "unknown switch '" + arg + "' (mapcam --help lists the switches)";
                return line;
            }
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                line.error = name + " needs a value";
                return line;
            }
            if (!take(name == "--size" ? 's' : 'j', name + " " + value, value))
                return line;
        } else if (line.path.empty()) {
            line.path = arg;
        } else {
            line.error = "give one scenario file, not '" + line.path + "' and '" + arg + "'";
            return line;
        }
    }
    // Reached only when no earlier return set an error, so this is the one message for a line that
    // holds switches alone.
    if (line.path.empty())
        line.error = "no scenario file given";
    return line;
}
