#pragma once

// mapcam's settings, read from its own program name and from its switches.

#include <cstdint>
#include <string>
#include <vector>

struct Settings {
    std::int32_t size = 0; // pixels per side; 0 = no resizing
    bool jpeg = false;
    std::int32_t quality = 90;
};

// "/s:N" or "/S:N": N, or 0 when the argument is not such a switch.
int get_Sswitch(const char* arg);
// "/j:N" or "/J:N": N held to 100 at most, or 0 when the argument is not such a switch.
int get_Jswitch(const char* arg);
const char* next_non_digit(const char* text);
// The part after the last slash or backslash.
const char* filename(const char* path);
// Replaces the extension of the file name in `path` with `ext`, or adds one. When that
// names the input file itself, `ext` is added after the whole name instead.
void set_extension(std::string& path, const char* ext);

// Settings carried by what follows "mapcam" in the program's name, as in "mapcams640j75"
// or "MAPCAMj60.exe".
Settings programNameSettings(const char* argv0);

// What the arguments after the program name ask for: the settings over those of the
// program's name, and the one scenario file. The switches "/s:N" and "/j:Q" (either letter
// case) or "--size N" and "--quality Q" (also "--size=N") may stand before or after the
// file; "--" makes every later argument a file. `error` says what is wrong with the line
// (a switch without a positive number, an unknown one, no file or a second one); empty
// when it may be run.
struct CommandLine {
    Settings settings;
    std::string path;
    std::string error;
};
CommandLine readCommandLine(const Settings& fromName, const std::vector<std::string>& args);
