#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace pud {
namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fileio-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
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

    FileResult noFolder = writeFileAtomically(dir / "none" / "x.pud", bytes);
    EXPECT_EQ(noFolder.failure, FileResult::Failure::Open);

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

    // A folder in the way: the temporary file is written, the rename fails, nothing is left.
    std::filesystem::create_directory(dir / "busy.pud");
    std::filesystem::create_directory(dir / "busy.pud" / "inside");
    FileResult blocked = writeFileAtomically(dir / "busy.pud", std::vector<std::uint8_t>{1});
    EXPECT_EQ(blocked.failure, FileResult::Failure::Io);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

} // namespace
} // namespace pud
