/*
 * Sends the current map to the external map editor. It first finds the editor command: Editor.dat
 * is read from the start folder, then from the settings folder, or else the user is asked and the
 * choice is written to the settings folder. It then lays tile variants, writes the scenario to the
 * hand-off folder, and starts the command through the caller's StartProgram. Each failure is shown
 * as a message, and HandOffOutcome tells the window what happened.
 */
#include "generator/core/commands/editor_handoff.h"

#include "common/file_io.h"
#include "generator/core/passes/tile_variants.h"

#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace forgemap {

namespace {

constexpr std::string_view kEditorFile = "Editor.dat";
constexpr std::string_view kScenarioFile = "Forgemap.pud";

} // namespace

bool isProgramFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status))
        return false;
    const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Any execute bit, whether owner, group or other, is enough; whether the current user may
    // execute the file is not checked.
    return (status.permissions() & exec) != fs::perms::none;
}

EditorHandOff::EditorHandOff(GeneratorMap& map, GeneratorState& state,
                             const GeneratorSettings& settings, pud::MessageDialog& messages,
                             FileDialog& files, MapFileCommands& mapCommands,
                             std::filesystem::path startDir)
    : map_(map), state_(state), settings_(settings), messages_(messages), files_(files),
      mapCommands_(mapCommands), startDir_(std::move(startDir)),
      folders_(UserFolders::startFolder(startDir_)) {}

std::optional<std::string> EditorHandOff::recordedEditor(const std::filesystem::path& dir) const {
    std::ifstream in(dir / kEditorFile);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    // Only the first line is read. A trailing carriage return from a file with CRLF line ends is
    // dropped.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The line of "Editor.dat" when it is a command template or names a program; otherwise the
// program the user picks, asked again until it is a program or the user gives up. Nothing
// is written before then.
std::optional<std::string> EditorHandOff::locateEditor(HandOffOutcome& outcome) {
    // The start folder is tried first. A recorded line that is neither a template nor an
    // executable file is passed over, and the search falls back to asking the user.
    for (const std::filesystem::path& dir : {startDir_, folders_.settings})
        if (auto recorded = recordedEditor(dir);
            recorded && (isCommandTemplate(*recorded) || isProgramFile(*recorded)))
            return recorded;
    for (;;) {
        if (messages_.show("Please locate your Warcraft Map Editor.", "Locate",
                           pud::MessageIcon::Question,
                           pud::MessageButtons::OkCancel) != pud::MessageAnswer::Ok)
            return std::nullopt;
        auto chosen =
            files_.openFile("Map Editor (*.exe)|*.exe|All Files (*.*)|*.*||", "*.exe", "exe");
        if (!chosen || chosen->empty())
            return std::nullopt;
        // A chosen file that is not executable sends the user back to the first question, with no
        // message.
        if (!isProgramFile(*chosen))
            continue;
        // The newline ends the line that recordedEditor reads back with getline.
        const std::string line = chosen->string() + "\n";
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        if (!pud::writeFileAtomically(folders_.settings / kEditorFile, {bytes, line.size()})) {
            messages_.show("Forgemap cannot create Editor.dat. Please make\nsure that no other "
                           "application is using it.",
                           "Fatal Error", pud::MessageIcon::Error, pud::MessageButtons::Ok);
            return std::nullopt;
        }
        // This is set only for an editor located just now; an editor read from Editor.dat leaves
        // it empty.
        outcome.locatedEditor = chosen->filename().string();
        return chosen->string();
    }
}

HandOffOutcome EditorHandOff::handOffToEditor(const StartProgram& start) {
    HandOffOutcome outcome;
    const std::optional<std::string> editor = locateEditor(outcome);
    if (!editor)
        return outcome;
    const std::filesystem::path scenario = folders_.handOff / kScenarioFile;
    const EditorCommand command = editorCommand(*editor, scenario);
    // A bad template stops the hand-off before the map is touched, so changedMap stays false.
    if (!command.error.empty()) {
        messages_.show("The editor command in Editor.dat cannot be used: " + command.error + ".",
                       "Map Editor", pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
        return outcome;
    }
    // Variants are laid even in Terrain Edit Mode so the editor receives a decorated map. They are
    // stripped again at the end, so the edit view keeps its plain tiles.
    addTileVariants(map_, settings_.fillerTilesLevel, state_.random, settings_.symmetry());
    // A scenario that could not be written is not handed over: the editor would open an
    // old file or none.
    const bool written = static_cast<bool>(mapCommands_.saveMapFile(scenario));
    // This is set even when the write failed, because the variants have already been laid on the
    // map.
    outcome.changedMap = true;
    if (written) {
        const std::string failure = start(command);
        outcome.started = failure.empty();
        if (!outcome.started)
            messages_.show("The map editor could not be started.\n" + command.program + ": " +
                               failure,
                           "Map Editor", pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
    }
    if (state_.terrainEditMode)
        stripTileVariants(map_);
    return outcome;
}

} // namespace forgemap
