#include "common/file_io.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pud {
namespace {

class FileIoTest : public ::testing::Test {
protected:
    pud::testing::TempFolder folder;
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << "no temporary file is left";
}

TEST_F(FileIoTest, FailuresSayWhereTheyHappened) {
    std::vector<std::uint8_t> bytes;
    FileResult missing = readFile(dir / "missing.pud", bytes);
    EXPECT_EQ(missing.failure, FileResult::Failure::Open);
    EXPECT_NE(missing.error.find("missing.pud"), std::string::npos);
    EXPECT_EQ(missing.path, dir / "missing.pud");

    FileResult noFolder = writeFileAtomically(dir / "none" / "x.pud", bytes);
    EXPECT_EQ(noFolder.failure, FileResult::Failure::Open);
    EXPECT_EQ(noFolder.path, dir / "none" / "x.pud");

    // A file made read-only is not replaced, whoever runs the program.
    auto locked = dir / "locked.pud";
    ASSERT_TRUE(writeFileAtomically(locked, std::vector<std::uint8_t>{7}));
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
    FileResult blocked = writeFileAtomically(dir / "busy.pud", std::vector<std::uint8_t>{1});
    EXPECT_EQ(blocked.failure, FileResult::Failure::Open);
    EXPECT_NE(blocked.error.find("not a regular file"), std::string::npos) << blocked.error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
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
    FileResult failed = writeFileAtomically(path, [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    });
    EXPECT_EQ(failed.failure, FileResult::Failure::Io);
    EXPECT_EQ(failed.path, path);
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, std::vector<std::uint8_t>{5});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(FileIoTest, ReadsOnlyRegularFilesOfBoundedSize) {
    std::vector<std::uint8_t> bytes;
    for (const char* special : {"/dev/zero", "/dev/null"}) {
        FileResult refused = readFile(special, bytes);
        EXPECT_EQ(refused.failure, FileResult::Failure::Open) << special;
        EXPECT_NE(refused.error.find("not a regular file"), std::string::npos) << refused.error;
    }
    EXPECT_FALSE(readFile(dir, bytes));
    // A sparse file just over the limit costs no disk and must cost no memory either.
    const auto huge = dir / "huge.pud";
    ASSERT_TRUE(writeFileAtomically(huge, std::vector<std::uint8_t>{1}));
    std::filesystem::resize_file(huge, kMaxInputBytes + 1);
    FileResult tooLarge = readFile(huge, bytes);
    EXPECT_EQ(tooLarge.failure, FileResult::Failure::Open);
    EXPECT_NE(tooLarge.error.find("larger than 64 MB"), std::string::npos) << tooLarge.error;
    EXPECT_EQ(bytes.capacity(), 0u);
}

} // namespace
} // namespace pud
