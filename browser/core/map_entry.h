#pragma once

#include "browser/core/pud_info.h"
#include "browser/core/rgb_picture.h"
#include "common/map_check/map_check.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mapvista {

// One file of a browsed collection as the side list and the collection's report show it:
// the figures of its information text, what the map check found and a small picture.
struct MapEntry {
    std::string path;
    std::string name;
    bool loaded = false;
    std::string failure; // why it did not load
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t era = 0;
    int players = 0; // person seats, as the information text counts them
    std::uint32_t totalGold = 0;
    std::uint32_t totalOil = 0;
    std::uint32_t lumber = 0;
    std::uint16_t openLandPercent = 0;
    std::uint16_t forestPercent = 0;
    std::uint16_t waterPercent = 0;
    std::uint16_t mountainsPercent = 0;
    int errors = 0;
    int warnings = 0;
    int notes = 0;
    std::vector<std::string> findingCodes; // each code once, in the check's order
    RgbPicture thumbnail;                  // empty when the file did not load
};

// Reads, summarises and checks the file at `path`, with a thumbnail of `thumbnailSide`
// pixels square (0: none). A file that cannot be read or is no scenario gives an entry
// that says why; nothing is thrown.
MapEntry readMapEntry(const std::string& path, int thumbnailSide);

// The entry's figures from a loaded summary and its check.
void fillMapEntry(MapEntry& entry, const CPudInfo& info, const pud::CheckResult& check);

// "2 errors, 1 warning", "1 note", "none"; the failure for a file that did not load.
std::string findingsText(const MapEntry& entry);

// What the report pane shows under the information text: the check's finding lines and
// its fairness table for the file `name`.
std::vector<std::string> checkLines(const std::string& name, const pud::CheckResult& check);

// The scenario files (".pud" in any case) in `folder` and all folders below it; links to
// folders are not followed, so a loop of links cannot make the walk endless. Unreadable
// folders are passed over.
std::vector<std::filesystem::path> scenarioFilesBelow(const std::filesystem::path& folder);

} // namespace mapvista
