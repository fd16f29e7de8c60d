#include "check_report.h"

#include "common/names.h"

#include <cstdio>

namespace pud {

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
    return out + '"';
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
    return "none";
}

std::string spreadText(double spread) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", spread);
    return text;
}

std::string padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width)
        return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

} // namespace

std::string findingLine(std::string_view file, const Finding& finding) {
    std::string cell =
        finding.x < 0 ? "(-, -)"
                      : "(" + std::to_string(finding.x) + ", " + std::to_string(finding.y) + ")";
    return std::string(file) + ": " + std::string(severityName(finding.severity)) + " " +
           std::string(finding.code) + " " + cell + " " + finding.sentence;
}

std::vector<std::string> fairnessTable(std::string_view file,
                                       const std::vector<StartFigures>& starts) {
    std::vector<std::string> lines;
    if (starts.empty())
        return lines;
    lines.push_back(std::string(file) + ": fairness");
    lines.push_back("  player       start       gold<=20  gold<=40  mine  enemy        land");
    for (const StartFigures& row : starts) {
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
    std::string out = "{\"file\":" + quoted(file) +
                      ",\"error\":" + (result.hasError() ? "true" : "false") + ",\"findings\":[";
    bool first = true;
    for (const Finding& finding : result.findings) {
        out += first ? "" : ",";
        first = false;
        out += "{\"severity\":" + quoted(severityName(finding.severity)) +
               ",\"code\":" + quoted(finding.code) + ",\"player\":" +
               (finding.player < 0 || finding.player > 7 ? "null"
                                                         : std::to_string(finding.player + 1)) +
               ",\"cell\":" +
               (finding.x < 0
                    ? "null"
                    : "[" + std::to_string(finding.x) + "," + std::to_string(finding.y) + "]") +
               ",\"sentence\":" + quoted(finding.sentence) + "}";
    }
    out += "],\"starts\":[";
    first = true;
    for (const StartFigures& row : result.starts) {
        out += first ? "" : ",";
        first = false;
        out += "{\"player\":" + std::to_string(row.player + 1) + ",\"start\":[" +
               std::to_string(row.x) + "," + std::to_string(row.y) +
               "],\"gold_within_20\":" + std::to_string(row.goldWithin20) +
               ",\"gold_within_40\":" + std::to_string(row.goldWithin40) + ",\"nearest_mine\":" +
               (row.nearestMine < 0 ? "null" : std::to_string(row.nearestMine)) +
               ",\"enemy_reach\":" + quoted(reachName(row.enemyReach)) + ",\"nearest_enemy\":" +
               (row.enemyReach == EnemyReach::Land ? std::to_string(row.nearestEnemy) : "null") +
               ",\"area\":" + std::to_string(row.area) + "}";
    }
    out += "],\"spread\":" + spreadText(fairnessSpread(result.starts)) + "}";
    return out;
}

} // namespace pud
