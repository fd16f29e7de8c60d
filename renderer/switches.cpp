#include "switches.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

int decimal(const char* text) {
    return static_cast<int>(std::clamp<long>(std::strtol(text, nullptr, 10), INT_MIN, INT_MAX));
}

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

int get_Jswitch(const char* arg) {
    return std::min(switchValue(arg, 'j'), 100);
}

const char* next_non_digit(const char* text) {
    while (std::isdigit(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

const char* filename(const char* path) {
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}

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
    name.erase(0, found + 6);
    if (name.ends_with(".exe"))
        name.resize(name.size() - 4);
    const char* p = name.c_str();
    for (int pass = 0; pass < 2; ++pass) {
        if (*p == '.')
            continue;
        if (*p == 's') {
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
