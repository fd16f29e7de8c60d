#include "test_support.h"

#include "common/byte_writer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace rendertest {

std::vector<std::uint8_t> buildScenario(const ScenarioSpec& spec) {
    pud::ByteWriter writer;
    auto filler = [&](const char* name, std::uint32_t size) {
        if (spec.omit == name)
            return;
        writer.sectionHeader(name, size);
        for (std::uint32_t i = 0; i < size; ++i)
            writer.u8(static_cast<std::uint8_t>(i));
    };
    auto word = [&](const char* name, std::uint16_t value) {
        if (spec.omit == name)
            return;
        writer.sectionHeader(name, 2);
        writer.u16(value);
    };
    const auto cells = static_cast<std::uint32_t>(spec.side * spec.side);
    auto layer = [&](const char* name, std::uint16_t value, bool valueMissing) {
        if (spec.omit == name)
            return;
        const std::uint32_t values = valueMissing ? cells - 1 : cells;
        writer.sectionHeader(name, 2 * values);
        for (std::uint32_t i = 0; i < values; ++i)
            writer.u16(value);
    };
    if (spec.omit != "TYPE") {
        writer.sectionHeader("TYPE", 10);
        for (char c : std::string("WAR2 MAP\0\0", 10))
            writer.u8(static_cast<std::uint8_t>(c));
    }
    word("VER ", 0x13);
    filler("DESC", 32);
    filler("OWNR", 16);
    word("ERA ", spec.era);
    if (spec.erax)
        word("ERAX", *spec.erax);
    if (spec.omit != "DIM ") {
        writer.sectionHeader("DIM ", 4);
        writer.u16(static_cast<std::uint16_t>(spec.side));
        writer.u16(static_cast<std::uint16_t>(spec.side));
    }
    filler("UDTA", 16);
    filler("UGRD", 16);
    filler("SIDE", 16);
    filler("SGLD", 32);
    filler("SLBR", 32);
    filler("SOIL", 32);
    filler("AIPL", 16);
    layer("MTXM", spec.tile, spec.mapValueMissing);
    layer("SQM ", 0, false);
    filler("OILM", cells);
    layer("REGM", 0, false);
    if (spec.omit != "UNIT") {
        writer.sectionHeader("UNIT", static_cast<std::uint32_t>(8 * spec.units.size()));
        for (const auto& unit : spec.units) {
            writer.u16(static_cast<std::uint16_t>(unit[0]));
            writer.u16(static_cast<std::uint16_t>(unit[1]));
            writer.u8(static_cast<std::uint8_t>(unit[2]));
            writer.u8(static_cast<std::uint8_t>(unit[3]));
            writer.u16(0);
        }
    }
    return writer.take();
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

RunResult run(const fs::path& program, const std::vector<std::string>& args,
              const std::vector<std::string>& environment) {
    TempFolder output;
    std::string command = "cd " + quote(program.parent_path().string()) + " && env";
    for (const std::string& setting : environment)
        command += " " + quote(setting);
    command += " " + quote(program.string());
    for (const std::string& arg : args)
        command += " " + quote(arg);
    command += " </dev/null >" + quote((output / "out").string()) + " 2>" +
               quote((output / "err").string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(output / "out"),
            readText(output / "err")};
}

fs::path installMapcam(const fs::path& folder, const std::string& name, bool withLibraries,
                       const fs::path& resources) {
    const fs::path program = folder / name;
    fs::copy_file(MAPCAM_PATH, program);
    if (withLibraries) {
        fs::copy_file(WC2_PATH, folder / "libVornWC2.so");
        fs::copy_file(resources, folder / "libVornRES.so");
    }
    return program;
}

} // namespace rendertest
