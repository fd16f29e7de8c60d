/*
 * Tests reading and atomic writing on POSIX, each test in a fresh folder. writeFileAtomically
 * writes a temporary file beside the real target and replaces the target only on success. The
 * replaced file keeps its permissions (without set-id bits), owner and links, and no temporary is
 * left after a failure, a terminating signal or the next write. readFile accepts only regular
 * files up to kMaxInputBytes, and a FileLock follows its file through a replacement. Tests that
 * raise signals or set resource limits run in a forked child so the test process itself is
 * untouched.
 */
#include "common/file_io.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace pud {
namespace {

class FileIoTest : public ::testing::Test {
protected:
    pud::testing::TempFolder folder;
    // Members are built in declaration order, so folder exists before path() is called here.
    const std::filesystem::path dir = folder.path();
};

TEST_F(FileIoTest, WritesReplacesAndReadsBack) {
    const std::vector<std::uint8_t> first = {1, 2, 3}, second = {9, 8};
    auto path = dir / "map.pud";
    ASSERT_TRUE(writeFileAtomically(path, first));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(path, second));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, second);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
    // The folder holds only map.pud, so no temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << "no temporary file is left";
}

TEST_F(FileIoTest, FailuresSayWhereTheyHappened) {
    std::vector<std::uint8_t> bytes;
    FileResult missing = readFile(dir / "missing.pud", bytes);
    EXPECT_EQ(missing.failure, FileResult::Failure::Open);
    EXPECT_NE(missing.error.find("missing.pud"), std::string::npos);
    EXPECT_EQ(missing.path, dir / "missing.pud");

    // A missing folder fails at opening, and the result names the target rather than a temporary.
    FileResult noFolder = writeFileAtomically(dir / "none" / "x.pud", bytes);
    EXPECT_EQ(noFolder.failure, FileResult::Failure::Open);
    EXPECT_EQ(noFolder.path, dir / "none" / "x.pud");

    // A file made read-only is not replaced, whoever runs the program.
    auto locked = dir / "locked.pud";
    ASSERT_TRUE(writeFileAtomically(locked, std::vector<std::uint8_t>{7}));
    // Owner-read only; the refused write must leave the old content, which is read back below.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    FileResult refused = writeFileAtomically(locked, std::vector<std::uint8_t>{8});
    EXPECT_EQ(refused.failure, FileResult::Failure::Open);
    EXPECT_NE(refused.error.find("read-only"), std::string::npos);
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(readFile(locked, kept));
    EXPECT_EQ(kept, std::vector<std::uint8_t>{7});
    std::filesystem::remove(locked);

    // Anything but a regular file in the way is refused before a temporary file is made.
    std::filesystem::create_directory(dir / "busy.pud");
    std::filesystem::create_directory(dir / "busy.pud" / "inside");
    // busy.pud is a non-empty folder; the folder count afterwards shows no temporary was made.
    FileResult blocked = writeFileAtomically(dir / "busy.pud", std::vector<std::uint8_t>{1});
    EXPECT_EQ(blocked.failure, FileResult::Failure::Open);
    EXPECT_NE(blocked.error.find("not a regular file"), std::string::npos) << blocked.error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // This is a link to a device: the write fails and the link stays in place rather than being
    // replaced by a file.
    std::filesystem::create_symlink("/dev/null", dir / "device.pud");
    EXPECT_FALSE(writeFileAtomically(dir / "device.pud", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "device.pud"));
}

TEST_F(FileIoTest, WritesThroughALinkToItsTarget) {
    std::filesystem::create_directory(dir / "real");
    const auto target = dir / "real" / "map.pud";
    ASSERT_TRUE(writeFileAtomically(target, std::vector<std::uint8_t>{1}));
    ::chmod(target.c_str(), 0600);
    std::filesystem::create_symlink("real/map.pud", dir / "link.pud");
    // Writing through the link replaces the target's content while the link itself stays a link.
    ASSERT_TRUE(writeFileAtomically(dir / "link.pud", std::vector<std::uint8_t>{2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pud"));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(readFile(target, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{2, 3}));
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), {}), 1)
        << "the temporary file was made beside the real file and is gone";
}

TEST_F(FileIoTest, AStreamThatFailsReplacesNothing) {
    const auto path = dir / "picture.bmp";
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{5}));
    // A writer callback that returns false counts as an Io failure even though it wrote bytes.
    FileResult failed = writeFileAtomically(path, [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    });
    EXPECT_EQ(failed.failure, FileResult::Failure::Io);
    EXPECT_EQ(failed.path, path);
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(readFile(path, back));
    // The old content survives, and the count shows no partial file remains.
    EXPECT_EQ(back, std::vector<std::uint8_t>{5});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(FileIoTest, ReadsOnlyRegularFilesOfBoundedSize) {
    std::vector<std::uint8_t> bytes;
    // Device files are refused by their type; /dev/zero would otherwise never end.
    for (const char* special : {"/dev/zero", "/dev/null"}) {
        FileResult refused = readFile(special, bytes);
        EXPECT_EQ(refused.failure, FileResult::Failure::Open) << special;
        EXPECT_NE(refused.error.find("not a regular file"), std::string::npos) << refused.error;
    }
    // A folder is refused too.
    EXPECT_FALSE(readFile(dir, bytes));
    // A sparse file just over the limit costs no disk and must cost no memory either.
    const auto huge = dir / "huge.pud";
    ASSERT_TRUE(writeFileAtomically(huge, std::vector<std::uint8_t>{1}));
    // The file is one byte over kMaxInputBytes, and the error text gives that limit as 64 MB.
    std::filesystem::resize_file(huge, kMaxInputBytes + 1);
    FileResult tooLarge = readFile(huge, bytes);
    EXPECT_EQ(tooLarge.failure, FileResult::Failure::Open);
    EXPECT_NE(tooLarge.error.find("larger than 64 MB"), std::string::npos) << tooLarge.error;
    // Capacity 0 shows the size was checked before any buffer was reserved.
    EXPECT_EQ(bytes.capacity(), 0u);
}

// The names in `dir`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `work` in a child process; its wait status.
template <typename Work> int inChild(Work work) {
    // In the child, work's return value becomes the exit code; _exit skips atexit handlers and
    // static destructors in the copied process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(FileIoTest, ATerminatingSignalRemovesTheTemporaryFile) {
    const auto path = dir / "map.bmp";
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{5}));
    // Each signal runs in its own child, since the signal ends that process.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int status = inChild([&] {
            writeFileAtomically(path, [signal](std::FILE* file) {
                std::fputs("half", file);
                // Flushed so the temporary file really holds data when the signal arrives.
                std::fflush(file);
                ::raise(signal);
                // This line is never reached when the signal ends the child, which the status
                // check requires.
                return true;
            });
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
        EXPECT_EQ(WTERMSIG(status), signal);
        // Only the original remains: the temporary was removed and map.bmp was not replaced.
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"map.bmp"}) << "signal " << signal;
    }
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, std::vector<std::uint8_t>{5});
}

TEST_F(FileIoTest, TheNextWriteRemovesTheStaleTemporariesOfItsOutput) {
    // What killed runs left: two old temporaries of map.bmp, one of another output, and
    // one of map.bmp that a live writer still holds.
    const std::time_t anHourAgo = std::time(nullptr) - 3600;
    // The files are dated an hour back so they do not look like fresh temporaries.
    const utimbuf old{anHourAgo, anHourAgo};
    // The names with six-character suffixes match map.bmp's temporaries. toolong has seven
    // characters and other.bmp belongs to another output, so both stay, as the expected list
    // shows.
    for (const char* name : {".map.bmp.Ab12Yz", ".map.bmp.000000", ".other.bmp.Ab12Yz",
                             ".map.bmp.held00", ".map.bmp.toolong"}) {
        ASSERT_TRUE(writeFileAtomically(dir / name, std::vector<std::uint8_t>{1}));
        ::utime((dir / name).c_str(), &old);
    }
    // An exclusive flock marks this temporary as still in use, so the write must keep it.
    const int held = ::open((dir / ".map.bmp.held00").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(writeFileAtomically(dir / "map.bmp", std::vector<std::uint8_t>{2}));
    ::close(held);
    // Only the two unlocked six-character temporaries of map.bmp are gone.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{".map.bmp.held00", ".map.bmp.toolong",
                                                      ".other.bmp.Ab12Yz", "map.bmp"}));
}

TEST_F(FileIoTest, AFileSizeLimitIsAWriteError) {
    const auto path = dir / "big.bmp";
    const int status = inChild([&] {
        // Going past RLIMIT_FSIZE normally raises SIGXFSZ; the child must instead exit and report
        // an Io failure that names the file.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result = writeFileAtomically(path, std::vector<std::uint8_t>(65536, 7));
        const bool told = result.failure == FileResult::Failure::Io &&
                          result.error.find("big.bmp") != std::string::npos;
        return told ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure names the file";
    // Neither the target nor a temporary is left.
    EXPECT_TRUE(namesIn(dir).empty());
}

TEST_F(FileIoTest, NamesUpToTheLongestTheSystemTakes) {
    // The temporaries seen below add 8 bytes to the name, so from 248 bytes up that form would
    // pass the usual 255-byte limit. Each length must still write twice and read back.
    for (std::size_t length : {247u, 248u, 250u, 255u}) {
        const auto path = dir / (std::string(length - 4, 'n') + ".pud");
        ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{1})) << length;
        ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{2})) << length;
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(readFile(path, back));
        EXPECT_EQ(back, std::vector<std::uint8_t>{2});
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(namesIn(dir).empty());
}

TEST_F(FileIoTest, AReplacedFileKeepsItsOwnerButNoSetIdBits) {
    const auto path = dir / "map.pud";
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{1}));
    // 06755 sets both setuid and setgid on top of rwxr-xr-x.
    ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only the superuser can give the file to an arbitrary user and group.
        ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{2}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The set-id bits are dropped while the 0755 permissions are kept.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    if (!root)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
}

TEST_F(FileIoTest, ALockFollowsTheFileThroughItsReplacement) {
    const auto path = dir / "map.pud";
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{1}));
    // go starts the child, held carries its result back, and done lets it end.
    int go[2], held[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The child starts before the first lock, so that it shares none of its descriptors.
    const pid_t child = ::fork();
    if (child == 0) {
        // Only the ends it uses: when the test ends early, its reads end too.
        ::close(go[1]);
        ::close(held[0]);
        ::close(done[1]);
        char byte = 0;
        // Blocks until the parent holds the first lock.
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(1);
        // Waits for the first lock, then holds the file until told to end.
        FileLock second(path);
        byte = second.held() ? 'y' : 'n';
        if (::write(held[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(go[0]);
    ::close(held[1]);
    ::close(done[0]);
    auto first = std::make_unique<FileLock>(path);
    ASSERT_TRUE(first->held());
    // The child now blocks in FileLock on the old file, and the pause below lets it get there.
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    ::usleep(100 * 1000);
    // The file is replaced (a new inode) while the second lock waits on the old one.
    ASSERT_TRUE(writeFileAtomically(path, std::vector<std::uint8_t>{2}));
    // Releasing the first lock lets the child's lock proceed, and it must end up on the new file.
    first.reset();
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the second lock holds the new file";
    ::close(fd);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A missing file cannot be locked, which held() reports.
    EXPECT_FALSE(FileLock(dir / "missing.pud").held());
}

} // namespace
} // namespace pud
