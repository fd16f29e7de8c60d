/*
 * Reads and writes the map through the file helpers. loadTemplate fills the map from forgemap.dat,
 * openMapFile reads a scenario the user chose, and the save commands write a scenario or a GIF or
 * PNG picture. Opening or writing a scenario makes it the map's file: its title, path and shown
 * name live in GeneratorState, and Save without a title goes to Save As. Failures are reported
 * through MessageDialog, with a FileResult giving the reason and the path.
 */
#include "generator/core/commands/map_file_commands.h"

#include "common/command_line.h"
#include "common/file_io.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/passes/tile_variants.h"
#include "generator/core/picture/gif_picture.h"
#include "generator/core/picture/png_picture.h"

namespace forgemap {

namespace {

constexpr std::string_view kTemplateName = "forgemap.dat";
// Save Map As: a scenario, a GIF picture, or a PNG picture at one of four scales.
constexpr std::string_view kSaveMapFilter =
    "Pud File (*.pud)|*.pud|GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|"
    "PNG File, 2x (*.png)|*.png|PNG File, 3x (*.png)|*.png|PNG File, 4x (*.png)|*.png||";
// With types counted from 0 in the order of the filter, Pud is 0, GIF is 1, and PNG is 2 to 5.
constexpr int kFirstPngType = 2;

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string titleOf(const std::filesystem::path& path) {
    return path.filename().string();
}

} // namespace

std::vector<std::filesystem::path> templateCandidates(const std::filesystem::path& startDir,
                                                      const std::filesystem::path& programDir) {
    // Tried in this order: the start folder, the program folder, then the installed data folder.
    // loadTemplate uses the first one that reads.
    return {startDir / kTemplateName, programDir / kTemplateName,
            pud::installedDataDir(programDir, "forgemap") / kTemplateName};
}

MapFileCommands::MapFileCommands(GeneratorMap& map, GeneratorSettings& settings,
                                 GeneratorState& state, pud::MessageDialog& messages,
                                 FileDialog& files)
    : map_(map), settings_(settings), state_(state), messages_(messages), files_(files) {}

bool MapFileCommands::loadTemplate(const std::vector<std::filesystem::path>& candidates) {
    // readingTemplate stays set while readScenario parses the template, and is cleared on both
    // return paths, including failure.
    map_.readingTemplate = true;
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path* found = nullptr;
    for (const auto& candidate : candidates) {
        if (pud::readFile(candidate, bytes)) {
            found = &candidate;
            break;
        }
    }
    if (!found) {
        messages_.error("Unable to open data file. Make sure that the\nfile forgemap.dat is in "
                        "the same directory as forgemap.",
                        "ERROR");
        map_.readingTemplate = false;
        return false;
    }
    ReadOutcome outcome = readScenario(bytes, map_, settings_);
    if (!outcome.result)
        refuseFile(outcome.result.error, *found);
    map_.readingTemplate = false;
    return static_cast<bool>(outcome.result);
}

// The box says only why; the console also names the file.
void MapFileCommands::refuseFile(const std::string& reason, const std::filesystem::path& path) {
    messages_.showFileFailure(reason, "Error Reading File", pud::MessageIcon::Error,
                              {pud::FileResult::Failure::Format, {}, path});
}

std::optional<std::filesystem::path> MapFileCommands::chooseMapToOpen() {
    return files_.openFile("Pud File (*.pud)|*.pud||", "*.pud", "pud");
}

OpenResult MapFileCommands::openMapFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (pud::FileResult read = pud::readFile(path, bytes); !read) {
        messages_.showFileFailure("Unable to open " + path.string(), "Error",
                                  pud::MessageIcon::Exclamation, read);
        // A read failure leaves the map untouched, and the returned file result carries the
        // reason.
        return {.file = read};
    }

    ReadOutcome outcome = readScenario(bytes, map_, settings_);
    if (!outcome.result) {
        refuseFile(outcome.result.error, path);
        // The format failure is given the path, so the caller can name the file.
        outcome.result.path = path;
        return {.file = outcome.result};
    }
    // Damage found while reading is kept in openedDamage_, replacing that of any earlier open.
    openedDamage_ = outcome.damage;
    // In Terrain Edit Mode an opened map loses its tile variants, just as a generated map never
    // receives them.
    if (state_.terrainEditMode)
        stripTileVariants(map_);
    applyOpenedFile(path);
    return {};
}

void MapFileCommands::applyOpenedFile(const std::filesystem::path& path) {
    state_.mapFileTitle = titleOf(path);
    state_.mapFilePath = path;
    state_.shownName = state_.mapFileTitle;
    // The map no longer comes from a seed, so mapSeed is cleared.
    state_.mapSeed.reset();
}

SaveOutcome MapFileCommands::saveMapCommand() {
    if (state_.mapFileTitle.empty())
        return saveMapAsCommand();
    return saveMapFile(state_.mapFilePath) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

SaveOutcome MapFileCommands::saveMapAsCommand() {
    const std::optional<SaveChoice> choice =
        files_.saveFileOfType(kSaveMapFilter, state_.mapFileTitle, "pud");
    if (!choice)
        return SaveOutcome::Cancelled;
    const std::filesystem::path* path = &choice->path;
    const std::string name = path->string();
    // Only the ending is matched, in all-lower or all-upper case. A mixed case such as ".Pud"
    // matches no kind, writes nothing and returns Cancelled.
    if (endsWith(name, ".PUD") || endsWith(name, ".pud")) {
        if (!saveMapFile(*path))
            return SaveOutcome::Failed;
        // The map is now this file: only a written scenario renames it.
        state_.mapFileTitle = titleOf(*path);
        state_.mapFilePath = *path;
        state_.shownName = state_.mapFileTitle;
        return SaveOutcome::Saved;
    }
    // Pictures leave the map's title and path unchanged.
    if (endsWith(name, ".GIF") || endsWith(name, ".gif"))
        return writeGifPicture(*path, map_, settings_, messages_) ? SaveOutcome::Picture
                                                                  : SaveOutcome::Failed;
    if (endsWith(name, ".PNG") || endsWith(name, ".png")) {
        // The scale is the chosen type's; a ".png" name under another type is 1x.
        const int scale = choice->type >= kFirstPngType ? choice->type - kFirstPngType + 1 : 1;
        return writePngPicture(*path, map_, settings_, scale, messages_) ? SaveOutcome::Picture
                                                                         : SaveOutcome::Failed;
    }
    return SaveOutcome::Cancelled; // a name of no kind writes nothing
}

pud::FileResult MapFileCommands::saveMapFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = writeScenario(map_, settings_);
    // Saved fields are recorded once writeScenario has built the bytes, before the write and
    // whether or not the write succeeds.
    recordSavedFields(map_, settings_);
    pud::FileResult result = pud::writeFileAtomically(path, bytes);
    // A failure to open gets its own message; any other failure is reported with no title and no
    // icon.
    if (result.failure == pud::FileResult::Failure::Open)
        messages_.showFileFailure("Unable to create " + path.string(), "Error",
                                  pud::MessageIcon::Error, result);
    else if (!result)
        messages_.showFileFailure("Exception durring write", {}, pud::MessageIcon::None, result);
    return result;
}

} // namespace forgemap
