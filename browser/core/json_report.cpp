/*
 * Builds the report figures as one JSON object. ObjectWriter adds braces and commas, and quoted
 * escapes the strings. The description is converted from Windows-1252 to UTF-8 before quoting, and
 * the file name goes through pud::validUtf8. Players whose controller is kEmptyController are left
 * out, and each player's unit list shows only types with a non-zero count.
 */
#include "json_report.h"

#include "report.h"
#include "unit_type_table.h"

#include "common/utf8.h"

#include <cstdio>

namespace mapvista {

namespace {

// Code points of bytes 0x80..0x9F; the five bytes the code page leaves unassigned keep
// their own value, as Windows does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough because every code point passed in comes from a byte or the char16_t
// table. For example, 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string quoted(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Appends "name": value pairs with the commas between them.
class ObjectWriter {
public:
    // The opening brace is written on construction and the closing brace on destruction, so an
    // object ends when its writer leaves scope.
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }

    // Returns the output string so the caller can append the value; that value must be appended
    // before the next key.
    std::string& key(std::string_view name) {
        if (!first_)
            out_ += ',';
        first_ = false;
        out_ += quoted(name) + ':';
        return out_;
    }
    void number(std::string_view name, std::uint64_t value) { key(name) += std::to_string(value); }
    void text(std::string_view name, std::string_view value) { key(name) += quoted(value); }

private:
    std::string& out_;
    bool first_ = true;
};

// The inner writer is destroyed when the function returns, which closes the min/max object.
void range(ObjectWriter& object, std::string_view name, std::uint32_t min, std::uint32_t max) {
    std::string& out = object.key(name);
    ObjectWriter inner(out);
    inner.number("min", min);
    inner.number("max", max);
}

void player(std::string& out, const CPudInfo& info, int p) {
    const PlayerInfo& player = info.players[p];
    ObjectWriter object(out);
    object.number("player", p + 1);
    object.text("colour", playerColourName(p));
    if (player.hasStart) {
        // The start object is closed at the end of this block, before the controller key is
        // written.
        ObjectWriter start(object.key("start"));
        start.number("x", player.startX);
        start.number("y", player.startY);
    } else {
        object.key("start") += "null";
    }
    object.number("controller", player.controller);
    object.text("controllerName", controllerText(player.controller));
    object.number("race", player.race);
    object.text("raceName", raceText(player.race));
    object.number("gold", player.gold);
    object.number("lumber", player.lumber);
    object.number("oil", player.oil);
    object.number("ai", player.ai);
    // Arrays are written by hand because ObjectWriter only makes objects.
    std::string& units = object.key("units");
    units += '[';
    bool first = true;
    for (unsigned type = 0; type < UnitTypeTable::kCount; ++type) {
        if (info.unitCounts[p][type] == 0)
            continue;
        if (!first)
            units += ',';
        first = false;
        ObjectWriter unit(units);
        unit.number("type", type);
        unit.text("name", UnitTypeTable::name(type));
        unit.number("count", info.unitCounts[p][type]);
    }
    units += ']';
}

} // namespace

// Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80 to 0x9F are
// looked up in the table.
std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return out;
}

std::string BuildJson(const CPudInfo& info) {
    std::string out;
    {
        ObjectWriter object(out);
        object.text("fileName", pud::validUtf8(info.fileName));
        object.text("description", windows1252ToUtf8(info.description));
        object.number("width", info.width);
        object.number("height", info.height);
        object.number("era", info.era);
        object.text("eraName", eraText(info.era));
        object.number("personPlayers", info.personPlayers);
        {
            ObjectWriter percent(object.key("percentages"));
            percent.number("openLand", info.openLandPercent);
            percent.number("forest", info.forestPercent);
            percent.number("water", info.waterPercent);
            percent.number("mountains", info.mountainsPercent);
        }
        {
            ObjectWriter totals(object.key("totals"));
            totals.number("gold", info.totalGold);
            totals.number("goldMines", info.goldMines.size());
            totals.number("oil", info.totalOil);
            totals.number("oilPatches", info.oilPatches.size());
            totals.number("lumber", info.lumberEstimate);
        }
        range(object, "startMines", info.startMineMin, info.startMineMax);
        range(object, "otherMines", info.otherMineMin, info.otherMineMax);
        std::string& players = object.key("players");
        players += '[';
        bool first = true;
        for (int p = 0; p < kPlayers; ++p) {
            // Skipped players keep their numbers, because "player" is written as the slot index p
            // + 1.
            if (info.players[p].controller == kEmptyController)
                continue;
            if (!first)
                players += ',';
            first = false;
            player(players, info, p);
        }
        players += ']';
    }
    return out;
}

} // namespace mapvista
