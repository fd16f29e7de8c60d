#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pud {

// Result of a file operation: `failure` None on success, otherwise the stage that failed
// and the reason.
struct FileResult {
    enum class Failure { None, Open, Io }; // Open: the file could not be opened or created
    Failure failure = Failure::None;
    std::string error;
    explicit operator bool() const { return failure == Failure::None; }
};

// Reads a whole file into `bytes`.
FileResult readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`, so the
// old file stays whole if anything fails on the way. A file being replaced keeps its
// permissions, and its new content reaches the disk before the rename.
FileResult writeFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes);

} // namespace pud
