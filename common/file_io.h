#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace pud {

// The one shape of an error about a file, in every program: what failed (`failure`, None
// on success), where (`path`, the file it concerns) and why (`error`, a sentence that can be
// shown as it is). Cores return it; each front end turns it into its own message.
struct FileResult {
    enum class Failure {
        None,
        Open,  // the file could not be opened or created
        Io,    // reading or writing failed after it was opened
        Format // the bytes are not what the reader expects (e.g. not a scenario)
    };
    Failure failure = Failure::None;
    std::string error;
    std::filesystem::path path;
    explicit operator bool() const { return failure == Failure::None; }
};

// The largest file any program reads: far above the largest real scenario (about 7 MB),
// far below what would hurt the machine.
inline constexpr std::uintmax_t kMaxInputBytes = 64u << 20;

// Reads a whole regular file of at most `kMaxInputBytes` into `bytes`; anything else
// (a folder, a device, a pipe, a larger file) is refused before memory is taken for it.
FileResult readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`, so the
// old file stays whole if anything fails on the way. A file being replaced keeps its
// permissions, and its new content reaches the disk before the rename. A read-only file
// is refused; a symbolic link is written through to its target; anything other than a
// regular file is refused.
FileResult writeFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes);

// The same for content streamed by `body` into the temporary file; `body` returns false
// when it failed, and then nothing is replaced.
FileResult writeFileAtomically(const std::filesystem::path& path,
                               const std::function<bool(std::FILE*)>& body);

// The file a write to `path` lands in: `path` with its symbolic links followed.
std::filesystem::path writeTarget(const std::filesystem::path& path);

// An advisory lock on the file `path` names (links followed), held from construction until
// destruction, for a read-change-write of a file in place: a second one on the same file
// waits until the first is released. The atomic writer replaces the file, so a lock taken
// on a file that was replaced while waiting is taken again on the new one.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // False when the file could not be opened (it is missing, say): nothing is held then.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace pud
