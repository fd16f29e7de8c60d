/*
 * Builds the per-file summaries that a browsed collection shows. readMapEntry reads the bytes once
 * and loads them into a CPudInfo. It runs the map check on the same bytes, hands both results to
 * fillMapEntry, then draws a thumbnail. findingsText and checkLines turn the counts and findings
 * into text. scenarioFilesBelow gathers the paths that readMapEntry is fed. A read or load failure
 * is kept as the entry's failure text, with loaded left false.
 */
#include "map_entry.h"

#include "browser/core/draw_picture.h"
#include "common/file_io.h"
#include "common/map_check/check_report.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace mapvista {

MapEntry readMapEntry(const std::string& path, int thumbnailSide) {
    MapEntry entry;
    entry.path = path;
    entry.name = std::filesystem::path(path).filename().string();
    std::vector<std::uint8_t> bytes;
    pud::FileResult result = pud::readFile(path, bytes);
    CPudInfo info;
    // The load runs only when the read succeeded, so the one result carries whichever step failed
    // first. loadMessage turns it into the text that is shown.
    if (result)
        result = info.LoadPudData(bytes, path);
    if (!result) {
        entry.failure = std::string(loadMessage(result));
        return entry;
    }
    // The check works on the very bytes the summary was loaded from, so the file is read only
    // once.
    fillMapEntry(entry, info, pud::checkMap(bytes));
    // A map with a zero side gets no picture, and its thumbnail stays default-constructed, as it
    // does for a failed load.
    if (thumbnailSide > 0 && info.width > 0 && info.height > 0) {
        // The square starts black; DrawPicture then paints the map in its era's colours, with
        // start markers only.
        entry.thumbnail = RgbPicture(thumbnailSide, thumbnailSide, argb(0, 0, 0));
        DrawPicture(entry.thumbnail, info, eraColours(info.era), DisplayMode::StartPositions,
                    thumbnailSide, 0, 0);
    }
    return entry;
}

void fillMapEntry(MapEntry& entry, const CPudInfo& info, const pud::CheckResult& check) {
    entry.loaded = true;
    entry.width = info.width;
    entry.height = info.height;
    entry.era = info.era;
    entry.players = info.personPlayers;
    entry.totalGold = info.totalGold;
    entry.totalOil = info.totalOil;
    entry.lumber = info.lumberEstimate;
    entry.openLandPercent = info.openLandPercent;
    entry.forestPercent = info.forestPercent;
    entry.waterPercent = info.waterPercent;
    entry.mountainsPercent = info.mountainsPercent;
    // Each finding raises its severity's count, but its code enters findingCodes only on first
    // sight. Three findings coded A, B, A add three to the counts in all and leave the codes as A,
    // B.
    for (const pud::Finding& finding : check.findings) {
        switch (finding.severity) {
        case pud::Severity::Error:
            ++entry.errors;
            break;
        case pud::Severity::Warning:
            ++entry.warnings;
            break;
        case pud::Severity::Note:
            ++entry.notes;
            break;
        }
        const std::string code(finding.code);
        if (std::find(entry.findingCodes.begin(), entry.findingCodes.end(), code) ==
            entry.findingCodes.end())
            entry.findingCodes.push_back(code);
    }
}

std::string findingsText(const MapEntry& entry) {
    if (!entry.loaded)
        return entry.failure;
    std::string text;
    // Zero counts are left out, and the singular word is used only for exactly one. Errors 2,
    // warnings 0 and notes 1 give "2 errors, 1 note".
    auto add = [&text](int count, const char* one, const char* many) {
        if (count == 0)
            return;
        if (!text.empty())
            text += ", ";
        text += std::to_string(count) + ' ' + (count == 1 ? one : many);
    };
    add(entry.errors, "error", "errors");
    add(entry.warnings, "warning", "warnings");
    add(entry.notes, "note", "notes");
    return text.empty() ? "none" : text;
}

std::vector<std::string> checkLines(const std::string& name, const pud::CheckResult& check) {
    std::vector<std::string> lines;
    for (const pud::Finding& finding : check.findings)
        lines.push_back(pud::findingLine(name, finding));
    if (check.findings.empty())
        lines.push_back(name + ": no findings");
    for (std::string& line : pud::fairnessTable(name, check.starts))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::filesystem::path> scenarioFilesBelow(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code error;
    // skip_permission_denied passes over folders that cannot be opened. The error_code forms
    // report other failures through `error` instead of throwing.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    // The walk stops at the first error from construction or increment and keeps whatever was
    // found up to then.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // A file whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError))
            continue;
        std::string extension = it->path().extension().string();
        // The extension is lowercased so that ".PUD" and ".Pud" match too. The unsigned char
        // parameter keeps tolower's argument in range.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".pud")
            found.push_back(it->path());
    }
    return found;
}

} // namespace mapvista
