#include "test_scenario.h"
#include "transformer/core/batch_process.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rotamap {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::vector<std::uint8_t> transformed(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                      void (CRotamapDoc::*operation)()) {
    auto doc = openDoc(folder, bytes, "scratch.tmp");
    (doc.get()->*operation)();
    fs::remove(folder.path() / "scratch.tmp");
    return {doc->image().begin(), doc->image().end()};
}

struct Inputs {
    TempFolder folder;
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<std::string> names = {"a.pud", "b.PUD", "c.pud"};

    Inputs() {
        bytes.push_back(joinSections(scenarioSections(32, 32, {{3, 4, 0x5C, 15, 1}})));
        bytes.push_back(joinSections(scenarioSections(64, 64, {{1, 60, 0x02, 0, 1}}, 1)));
        bytes.push_back(joinSections(scenarioSections(32, 32, {}, 2)));
        for (std::size_t i = 0; i < names.size(); ++i)
            folder.write(names[i], bytes[i]);
        folder.write("notes.txt", {'x'});
    }
    void expectInputsUnchanged() {
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(readBytes(folder.path() / names[i]), bytes[i]) << names[i];
    }
};

TEST(BatchProcess, TransformsIntoSubfolders) {
    struct Case {
        BatchOperation operation;
        const char* folder;
        void (CRotamapDoc::*apply)();
    };
    const Case cases[] = {
        {BatchOperation::Rotate90, "rotate", &CRotamapDoc::Rotate90},
        {BatchOperation::Rotate180, "rotate180", &CRotamapDoc::Rotate180},
        {BatchOperation::Rotate270, "rotate270", &CRotamapDoc::Rotate270},
        {BatchOperation::FlipX, "flipX", &CRotamapDoc::FlipX},
        {BatchOperation::FlipY, "flipY", &CRotamapDoc::FlipY},
    };
    Inputs inputs;
    BatchRandom random;
    for (const Case& c : cases) {
        std::vector<BatchProgress> seen;
        for (int run = 0; run < 2; ++run) { // a second run overwrites the same files
            seen.clear();
            const auto result = runBatch(inputs.folder.path(), c.operation, random,
                                         [&](const BatchProgress& p) { seen.push_back(p); });
            EXPECT_EQ(result.files, 3u);
            EXPECT_TRUE(result.failures.empty());
        }
        for (std::size_t i = 0; i < inputs.names.size(); ++i)
            EXPECT_EQ(readBytes(inputs.folder.path() / c.folder / inputs.names[i]),
                      transformed(inputs.folder, inputs.bytes[i], c.apply))
                << c.folder << " " << inputs.names[i];
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[1].done, 1u);
        EXPECT_EQ(seen[1].current.filename(), "b.PUD");
        EXPECT_EQ(seen[3].done, 3u);
        EXPECT_EQ(seen[3].total, 3u);
    }
    inputs.expectInputsUnchanged();
}

TEST(BatchProcess, BitmapsAndList) {
    Inputs inputs;
    inputs.folder.write("broken.pud", {});
    BatchRandom random;
    const auto result = runBatch(inputs.folder.path(), BatchOperation::Bitmap, random);
    EXPECT_EQ(result.files, 4u);
    for (const char* bitmap : {"a.bmp", "b.bmp", "c.bmp"})
        EXPECT_TRUE(fs::exists(inputs.folder.path() / bitmap)) << bitmap;
    std::ifstream list(inputs.folder.path() / "pudlist.txt");
    std::stringstream text;
    text << list.rdbuf();
    const fs::path dir = fs::absolute(inputs.folder.path());
    EXPECT_EQ(text.str(), (dir / "a.pud").string() + "\t32\t2\n" + (dir / "b.PUD").string() +
                              "\t64\t2\n" + (dir / "broken.pud").string() + "\t0\t0\n" +
                              (dir / "c.pud").string() + "\t32\t2\n");
    EXPECT_FALSE(fs::exists(inputs.folder.path() / "broken.bmp"));
    inputs.expectInputsUnchanged();
}

TEST(BatchProcess, OutputsNeverReplaceInputsOrEachOther) {
    BatchRandom random;
    {
        // Links in the folder that lead outputs onto inputs.
        Inputs inputs;
        fs::create_symlink("a.pud", inputs.folder.path() / "a.bmp");
        fs::create_symlink("c.pud", inputs.folder.path() / "pudlist.txt");
        const auto result = runBatch(inputs.folder.path(), BatchOperation::Bitmap, random);
        EXPECT_EQ(result.refused.size(), 2u);
        EXPECT_EQ(result.processed, 2u);
        EXPECT_TRUE(fs::exists(inputs.folder.path() / "b.bmp"));
        EXPECT_TRUE(fs::exists(inputs.folder.path() / "c.bmp"));
        inputs.expectInputsUnchanged();
    }
    for (BatchOperation operation : {BatchOperation::Rotate90, BatchOperation::Random}) {
        // The subfolder is a link back to the folder.
        Inputs inputs;
        fs::create_symlink(".", inputs.folder.path() / batchFolder(operation));
        const auto result = runBatch(inputs.folder.path(), operation, random);
        EXPECT_EQ(result.refused.size(), 3u);
        EXPECT_EQ(result.processed, 0u);
        inputs.expectInputsUnchanged();
    }
    {
        // Two names whose extensions differ in case only give one bitmap name: neither is
        // written.
        Inputs inputs;
        inputs.folder.write("a.PUD", inputs.bytes[2]);
        const auto result = runBatch(inputs.folder.path(), BatchOperation::Bitmap, random);
        ASSERT_EQ(result.refused.size(), 2u);
        EXPECT_NE(result.refused[0].find("is also the output of"), std::string::npos)
            << result.refused[0];
        EXPECT_FALSE(fs::exists(inputs.folder.path() / "a.bmp"));
        EXPECT_TRUE(fs::exists(inputs.folder.path() / "pudlist.txt"));
        inputs.expectInputsUnchanged();
    }
}

TEST(BatchProcess, RandomIsOneTransformWithANewEraAndRepeats) {
    Inputs inputs;
    using Operation = void (CRotamapDoc::*)();
    const Operation operations[] = {&CRotamapDoc::Rotate90, &CRotamapDoc::Rotate180,
                                    &CRotamapDoc::Rotate270, &CRotamapDoc::FlipX,
                                    &CRotamapDoc::FlipY};
    std::vector<std::vector<std::uint8_t>> firstRun;
    for (int run = 0; run < 2; ++run) {
        BatchRandom fresh; // as after a new start of the program
        runBatch(inputs.folder.path(), BatchOperation::Random, fresh);
        std::vector<std::vector<std::uint8_t>> outputs;
        for (std::size_t i = 0; i < inputs.names.size(); ++i) {
            auto output = readBytes(inputs.folder.path() / "random" / inputs.names[i]);
            bool matched = false;
            for (Operation operation : operations) {
                auto expected = transformed(inputs.folder, inputs.bytes[i], operation);
                for (std::uint8_t era = 0; era < 3; ++era) {
                    expected[98 + 8] = era;
                    matched = matched || expected == output;
                }
            }
            EXPECT_TRUE(matched) << inputs.names[i];
            outputs.push_back(std::move(output));
        }
        if (run == 0)
            firstRun = outputs;
        else
            EXPECT_EQ(outputs, firstRun);
    }
    inputs.expectInputsUnchanged();
}

TEST(BatchProcess, EmptyFolderWritesNothingButTheFolder) {
    TempFolder folder;
    BatchRandom random;
    const auto result = runBatch(folder.path(), BatchOperation::FlipX, random);
    EXPECT_EQ(result.files, 0u);
    EXPECT_TRUE(fs::is_directory(folder.path() / "flipX"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "flipX"));
}

} // namespace
} // namespace rotamap
