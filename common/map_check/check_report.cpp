/*
 * Turns a map check's findings and fairness figures into text for people and into one JSON object.
 * findingLine gives one line per finding and fairnessTable lays the start figures out in
 * fixed-width columns ending with the spread. checkJson writes the same data as JSON, and every
 * string in it goes through appendQuoted, which escapes only quotes, backslashes and control
 * bytes. Bytes of 0x80 and above pass through unchanged.
 */
#include "check_report.h"

#include "common/map_check/sentence.h"
#include "common/names.h"
#include "common/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pud {

namespace {

// Whether any of eight bytes is below 0x20, a quote or a backslash: a sentence is checked a
// word at a time, as nearly all of it goes in unchanged.
bool anyEscaped(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    auto anyBelow = [&](std::uint64_t word, std::uint64_t limit) {
        // A byte below `limit` borrows into its own high bit, and `~word` drops the bytes that
        // already had that bit set. This holds for limits up to 0x80. XOR with the quote or
        // backslash turns a matching byte into 0, which then tests as below 1.
        return (word - kOnes * limit) & ~word & kHighs;
    };
    return anyBelow(bytes, 0x20) | anyBelow(bytes ^ (kOnes * '"'), 1) |
           anyBelow(bytes ^ (kOnes * '\\'), 1);
}

// Appends the text as a JSON string. Plain runs go in whole: a map can carry thousands of
// findings, each with a sentence.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint64_t word;
        // Only a full eight bytes is tested at once; the last few bytes are judged one by one.
        if (i + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + i, sizeof word);
            if (!anyEscaped(word)) {
                // One less than eight, because the loop's ++i makes up the rest.
                i += sizeof word - 1;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        // Writes out the plain run held back since the last escape; `plain` then points past this
        // byte.
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (byte >= 0x20) {
            out += '\\';
            out += static_cast<char>(byte);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        }
    }
    // Whatever plain text remains after the last escape, all of the text when none was needed.
    out.append(text.substr(plain));
    out += '"';
}

std::string_view reachName(EnemyReach reach) {
    switch (reach) {
    case EnemyReach::Land:
        return "land";
    case EnemyReach::SeaOnly:
        return "sea only";
    case EnemyReach::Unreachable:
        return "unreachable";
    case EnemyReach::NoEnemy:
        break;
    }
    // Reached for NoEnemy and for any other value outside the cases.
    return "none";
}

std::string spreadText(double spread) {
    char text[32];
    // Two decimals, so 0.5 prints as "0.50".
    std::snprintf(text, sizeof text, "%.2f", spread);
    return text;
}

std::string padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width)
        return text;
    const std::string fill(width - text.size(), ' ');
    // With `right` the fill goes first, so the text is right-aligned: padded("7", 6, true) gives "
    // 7". Text at or over the width is returned whole, which shifts the later columns.
    return right ? fill + text : text + fill;
}

} // namespace

std::string findingLine(std::string_view file, const Finding& finding) {
    // Room for the file, code and sentence, plus 40 for the severity, spaces and the cell.
    Sentence line(file.size() + finding.code.size() + finding.sentence.size() + 40);
    line << file << ": " << severityName(finding.severity) << " " << finding.code << " ";
    if (finding.x < 0)
        line << "(-, -)";
    else
        line << Sentence::Cell{finding.x, finding.y};
    return (line << " " << finding.sentence).take();
}

std::vector<std::string> fairnessTable(std::string_view file,
                                       const std::vector<StartFigures>& starts) {
    std::vector<std::string> lines;
    if (starts.empty())
        return lines;
    lines.push_back(std::string(file) + ": fairness");
    lines.push_back("  player       start       gold<=20  gold<=40  mine  enemy        land");
    for (const StartFigures& row : starts) {
        // The column shows the step count only for a land reach; otherwise it shows the reach's
        // name.
        std::string enemy = row.enemyReach == EnemyReach::Land
                                ? std::to_string(row.nearestEnemy)
                                : std::string(reachName(row.enemyReach));
        std::string line =
            "  " + padded(std::string(playerSlotName(row.player)), 12, false) + " " +
            padded("(" + std::to_string(row.x) + ", " + std::to_string(row.y) + ")", 11, false) +
            padded(std::to_string(row.goldWithin20), 9, true) +
            padded(std::to_string(row.goldWithin40), 10, true) +
            padded(row.nearestMine < 0 ? "-" : std::to_string(row.nearestMine), 6, true) + "  " +
            padded(enemy, 11, false) + padded(std::to_string(row.area), 6, true);
        lines.push_back(line);
    }
    lines.push_back("  spread " + spreadText(fairnessSpread(starts)));
    return lines;
}

std::string checkJson(std::string_view file, const CheckResult& result) {
    std::string out = "{\"file\":";
    // Estimated room of 160 bytes per finding and 200 per start, to spare regrowth on large maps.
    out.reserve(64 + 160 * result.findings.size() + 200 * result.starts.size());
    appendQuoted(out, validUtf8(file));
    out += result.hasError() ? ",\"error\":true" : ",\"error\":false";
    out += ",\"findings\":[";
    bool first = true;
    for (const Finding& finding : result.findings) {
        out += first ? "{\"severity\":" : ",{\"severity\":";
        first = false;
        appendQuoted(out, severityName(finding.severity));
        out += ",\"code\":";
        appendQuoted(out, finding.code);
        out += ",\"player\":";
        out +=
            finding.player < 0 || finding.player > 7 ? "null" : std::to_string(finding.player + 1);
        out += ",\"cell\":";
        if (finding.x < 0) {
            out += "null";
        } else {
            out += '[';
            out += std::to_string(finding.x);
            out += ',';
            out += std::to_string(finding.y);
            out += ']';
        }
        out += ",\"sentence\":";
        appendQuoted(out, finding.sentence);
        out += '}';
    }
    out += "],\"starts\":[";
    first = true;
    for (const StartFigures& row : result.starts) {
        // Every start but the first is preceded by a comma.
        out += first ? "" : ",";
        first = false;
        out += "{\"player\":" + std::to_string(row.player + 1) + ",\"start\":[" +
               std::to_string(row.x) + "," + std::to_string(row.y) +
               "],\"gold_within_20\":" + std::to_string(row.goldWithin20) +
               ",\"gold_within_40\":" + std::to_string(row.goldWithin40) + ",\"nearest_mine\":" +
               (row.nearestMine < 0 ? "null" : std::to_string(row.nearestMine)) +
               ",\"enemy_reach\":";
        appendQuoted(out, reachName(row.enemyReach));
        out += ",\"nearest_enemy\":" +
               (row.enemyReach == EnemyReach::Land ? std::to_string(row.nearestEnemy) : "null") +
               ",\"area\":" + std::to_string(row.area) + "}";
    }
    // The spread goes in as a bare number with two decimals.
    out += "],\"spread\":" + spreadText(fairnessSpread(result.starts)) + "}";
    return out;
}

} // namespace pud
