/*
 * Turns a list of map entries into CSV text and can write it to disk. The header comes first, then
 * one CRLF-ended row per entry in the given order. Each text field goes through field, which
 * quotes it when needed, and the finding codes are joined with spaces. writeCsvReport passes the
 * finished text as bytes to pud::writeFileAtomically.
 */
#include "csv_report.h"

#include "browser/core/report.h"

#include <span>

namespace mapvista {

namespace {

// Quoting doubles each inner quote, so the text a"b becomes "a""b"; text without a comma, quote or
// line break is left as it is.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Codes are separated by single spaces; an empty list gives an empty field.
std::string codes(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& code : list)
        joined += (joined.empty() ? "" : " ") + code;
    return joined;
}

} // namespace

std::string csvReport(const std::vector<MapEntry>& entries) {
    std::string csv = "name,path,width,height,era,players,gold,oil,lumber,open land %,forest %,"
                      "water %,mountains %,errors,warnings,notes,findings\r\n";
    for (const MapEntry& e : entries) {
        csv += field(e.name) + ',' + field(e.path);
        if (!e.loaded) {
            // The fourteen figures empty, the reason in the findings.
            csv += std::string(15, ',') + field(e.failure) + "\r\n";
            continue;
        }
        for (const std::string& value :
             {std::to_string(e.width), std::to_string(e.height), std::string(eraText(e.era)),
              std::to_string(e.players), std::to_string(e.totalGold), std::to_string(e.totalOil),
              std::to_string(e.lumber), std::to_string(e.openLandPercent),
              std::to_string(e.forestPercent), std::to_string(e.waterPercent),
              std::to_string(e.mountainsPercent), std::to_string(e.errors),
              std::to_string(e.warnings), std::to_string(e.notes), codes(e.findingCodes)})
            csv += ',' + field(value);
        csv += "\r\n";
    }
    return csv;
}

pud::FileResult writeCsvReport(const std::filesystem::path& path,
                               const std::vector<MapEntry>& entries) {
    const std::string csv = csvReport(entries);
    // The CSV characters are written unchanged as bytes.
    return pud::writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()));
}

} // namespace mapvista
