#include "file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
    // The size is only a hint: a file that grows while it is read stops at the limit. One byte
    // more than the size lets the read that meets the end of the file need no bigger buffer.
    bytes.resize(static_cast<std::size_t>(
        std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size) + 1, kMaxInputBytes)));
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

namespace {

// The temporary file being written, for the signal handler to remove: one at a time, as
// every program writes its files one after another.
char pendingTemporary[PATH_MAX];
volatile std::sig_atomic_t temporaryPending = 0;

constexpr int kTerminatingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeTemporaryAndEnd(int signal) {
    if (temporaryPending)
        ::unlink(pendingTemporary);
    // The handler was reset on entry (SA_RESETHAND): the signal ends the program as before.
    ::raise(signal);
}

// Signals that would end the program in the middle of a write remove its temporary file
// first. Only a signal left to its default is taken over; one a program handles or ignores
// itself stays its own.
void takeTerminatingSignals(sigset_t& blocked) {
    sigemptyset(&blocked);
    for (int signal : kTerminatingSignals) {
        sigaddset(&blocked, signal);
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction handler {};
        handler.sa_handler = removeTemporaryAndEnd;
        handler.sa_flags = SA_RESETHAND;
        sigemptyset(&handler.sa_mask);
        ::sigaction(signal, &handler, nullptr);
    }
}

// While a file is written, a file-size limit makes the write fail with EFBIG, which is
// reported, instead of killing the program without a word.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        restore_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (restore_)
            ::sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
    bool restore_ = false;
};

// The start of the temporary names of `target`: ".NAME." with NAME shortened so that the
// six characters mkstemp adds still fit the longest name the folder takes.
std::string temporaryStem(const std::filesystem::path& dir, const std::string& name) {
    long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (longest < 16)
        longest = NAME_MAX;
    const std::size_t room = static_cast<std::size_t>(longest) - 8; // ".", ".", "XXXXXX"
    return "." + name.substr(0, room) + ".";
}

bool isTemporaryName(const char* name, const std::string& stem) {
    const std::size_t length = std::strlen(name);
    if (length != stem.size() + 6 || std::strncmp(name, stem.c_str(), stem.size()) != 0)
        return false;
    return std::all_of(name + stem.size(), name + length, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporary files of `stem` that a run killed on the way left behind: older
// than this write, and locked by no writer (every writer holds a lock on its own until it
// is renamed, and a lock ends with its process).
void removeStaleTemporaries(const std::filesystem::path& dir, const std::string& stem,
                            std::time_t started) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryName(entry->d_name, stem))
            continue;
        const int fd = ::openat(::dirfd(folder), entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < started &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

// Gives the file the owner and group of `old`, or the group alone (a user may give a file
// to a group of their own); false when neither is permitted and the file stays ours.
bool giveOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

} // namespace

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

    const std::filesystem::path dir =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::string stem = temporaryStem(dir, target.filename().string());
    removeStaleTemporaries(dir, stem, std::time(nullptr));
    std::string name = (dir / stem).string() + "XXXXXX";
    if (name.size() >= sizeof pendingTemporary)
        return failed(FileResult::Failure::Open,
                      "cannot create " + path.string() + ": " + std::strerror(ENAMETOOLONG), path);

    // The temporary file is known to the signal handler from the moment it exists.
    sigset_t terminating;
    takeTerminatingSignals(terminating);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &terminating, &before);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const int createError = errno;
    if (fd >= 0) {
        std::memcpy(pendingTemporary, name.c_str(), name.size() + 1);
        temporaryPending = 1;
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0)
        return failed(FileResult::Failure::Open, describe("cannot create", path, createError),
                      path);
    // The lock says the file is being written until it is renamed (it outlives the stream
    // on a second descriptor); it ends with the process, however that ends.
    ::flock(fd, LOCK_EX);
    const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    auto dropTemporary = [&] {
        ::unlink(name.c_str());
        temporaryPending = 0;
        if (lockHolder >= 0)
            ::close(lockHolder);
    };
    FileSizeSignalIgnored fileSizeLimitReported;

    // A file being replaced keeps its owner and group where the system lets us give them,
    // and its permissions without the set-user-ID and set-group-ID bits, which must never
    // pass to a file someone else wrote. A new one gets the usual 0666 & ~umask.
    if (replacing) {
        struct stat made {};
        if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid))
            giveOwner(fd, old);
        ::fchmod(fd, old.st_mode & 01777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int err = errno;
        ::close(fd);
        dropTemporary();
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
        dropTemporary();
        return failed(FileResult::Failure::Io,
                      err ? describe("cannot write", path, err) : "cannot write " + path.string(),
                      path);
    }
    temporaryPending = 0;
    if (lockHolder >= 0)
        ::close(lockHolder);
    return {};
}

FileLock::FileLock(const std::filesystem::path& path) {
    const std::filesystem::path target = writeTarget(path);
    for (;;) {
        fd_ = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        // Still the file the name gives, or replaced while we waited: then lock that one.
        struct stat locked {
        }, named{};
        if (::fstat(fd_, &locked) != 0 || ::stat(target.c_str(), &named) != 0 ||
            (locked.st_dev == named.st_dev && locked.st_ino == named.st_ino))
            return;
        ::close(fd_);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileResult writeFileAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    return writeFileAtomically(path, [bytes](std::FILE* file) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

} // namespace pud
