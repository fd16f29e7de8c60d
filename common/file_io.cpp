#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pud {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

FileResult readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {FileResult::Failure::Open, describe("cannot open", path, errno)};
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    bool failed = std::ferror(file) != 0;
    int err = errno;
    std::fclose(file);
    if (failed)
        return {FileResult::Failure::Io, describe("cannot read", path, err)};
    return {};
}

FileResult writeFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    std::filesystem::path dir = path.parent_path();
    std::string pattern = (dir.empty() ? std::filesystem::path(".") : dir).string() + "/." +
                          path.filename().string() + ".XXXXXX";
    // A rename would replace even a file the user made read-only: refuse it as a plain write
    // would, also for the superuser, whom the permission bits do not stop.
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 &&
        ((target.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return {FileResult::Failure::Open,
                "cannot write " + path.string() + ": the file is read-only"};

    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {FileResult::Failure::Open, describe("cannot create", path, errno)};

    // Keep the permissions of a file being replaced; a new one gets the usual 0666 & ~umask.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    // The new content must be on disk before it replaces the old file; a new file has
    // nothing to lose, so it is spared the wait.
    bool ok = writeAll(fd, bytes) && (!replacing || ::fsync(fd) == 0);
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        return {FileResult::Failure::Io, describe("cannot write", path, err)};
    }
    return {};
}

} // namespace pud
