#pragma once

#include "common/tests/corpus_files.h"
#include "common/tests/recording_messages.h"
#include "common/tests/scenario_builder.h"
#include "common/tests/temp_folder.h"
#include "common/unit_record.h"
#include "generator/core/files/scenario_file.h"
#include "generator/core/model/generator_map.h"
#include "generator/core/model/generator_settings.h"
#include "generator/core/ports/file_dialog.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forgemap::test {

// The common scenario builder, whole-file reads and writes, the corpus and temporary folders.
using namespace pud::testing;

// The sections of a scenario in the generator's own layout: an s x s map of era 0..3 (3
// written as "ERA " 2 then "ERAX" 3), tiles numbered by cell so that grids are told apart.
std::vector<FixtureSection> generatorLayout(int size, int era,
                                            const std::vector<pud::UnitRecord>& units = {});

// Answers each dialog with a preset path (or a cancel) and records what it was asked.
class ScriptedFiles : public FileDialog {
public:
    std::optional<std::filesystem::path> openFile(std::string_view filter,
                                                  std::string_view initialName,
                                                  std::string_view defaultExtension) override;
    std::optional<std::filesystem::path> saveFile(std::string_view filter,
                                                  std::string_view initialName,
                                                  std::string_view defaultExtension) override;
    std::optional<SaveChoice> saveFileOfType(std::string_view filter, std::string_view initialName,
                                             std::string_view defaultExtension) override;

    std::optional<std::filesystem::path> openAnswer;
    std::optional<std::filesystem::path> saveAnswer;
    std::optional<int> saveTypeAnswer; // the type chosen; else the one of the name's ending
    std::vector<std::string> asked;    // the filters, in order
};

// A scenario read into a map and settings of its own.
struct Loaded {
    std::unique_ptr<GeneratorMap> map = std::make_unique<GeneratorMap>();
    GeneratorSettings settings;
    ReadOutcome outcome;
};
Loaded load(const std::vector<std::uint8_t>& bytes);

} // namespace forgemap::test
