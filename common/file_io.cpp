#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pud {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

FileResult failed(FileResult::Failure failure, std::string error,
                  const std::filesystem::path& path) {
    return {failure, std::move(error), path};
}

} // namespace

FileResult readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed(FileResult::Failure::Open, describe("cannot open", path, errno), path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(FileResult::Failure::Open,
                      "cannot open " + path.string() + ": not a regular file", path);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxInputBytes) {
        ::close(fd);
        return failed(FileResult::Failure::Open,
                      "cannot open " + path.string() + ": larger than " +
                          std::to_string(kMaxInputBytes >> 20) + " MB",
                      path);
    }
    // The size is only a hint: a file that grows while it is read stops at the limit.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= kMaxInputBytes)
                break;
            bytes.resize(std::min<std::size_t>(bytes.size() + 65536, kMaxInputBytes));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return failed(FileResult::Failure::Io, describe("cannot read", path, err), path);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return {};
}

std::filesystem::path writeTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code error;
    // A bounded walk: a loop of links ends as the link it stopped at, and the write fails.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

FileResult writeFileAtomically(const std::filesystem::path& path,
                               const std::function<bool(std::FILE*)>& body) {
    const std::filesystem::path target = writeTarget(path);
    struct stat old {};
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return failed(FileResult::Failure::Open,
                      "cannot write " + path.string() + ": not a regular file", path);
    // A rename would replace even a file the user made read-only: refuse it as a plain write
    // would, also for the superuser, whom the permission bits do not stop.
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return failed(FileResult::Failure::Open,
                      "cannot write " + path.string() + ": the file is read-only", path);

    std::filesystem::path dir = target.parent_path();
    std::string name = (dir.empty() ? std::filesystem::path(".") : dir).string() + "/." +
                       target.filename().string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return failed(FileResult::Failure::Open, describe("cannot create", path, errno), path);

    // Keep the permissions of a file being replaced; a new one gets the usual 0666 & ~umask.
    if (replacing) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int err = errno;
        ::close(fd);
        ::unlink(name.c_str());
        return failed(FileResult::Failure::Open, describe("cannot create", path, err), path);
    }

    // The new content must be on disk before it replaces the old file; a new file has
    // nothing to lose, so it is spared the wait.
    errno = 0;
    bool ok = body(file) && std::fflush(file) == 0 && (!replacing || ::fsync(fd) == 0);
    int err = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(name.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(name.c_str());
        return failed(FileResult::Failure::Io,
                      err ? describe("cannot write", path, err) : "cannot write " + path.string(),
                      path);
    }
    return {};
}

FileResult writeFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    return writeFileAtomically(path, [bytes](std::FILE* file) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

} // namespace pud
