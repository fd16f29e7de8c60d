/*
 * Runs runBatch over temporary folders of small generated scenarios and checks each output against
 * a document transformed directly with the matching CRotamapDoc operation. Further tests cover
 * progress reports, the bitmap list, refusals where outputs would land on inputs or on each other,
 * a random batch that repeats with fresh generators, cancellation, the bitmaps-only mode, and that
 * the operations table matches the enum and the command-line help. Each test that writes checks
 * afterwards that the inputs are unchanged byte for byte.
 */
#include "test_scenario.h"
#include "transformer/core/batch_process.h"
#include "transformer/core/rotamap_doc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rotamap {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::vector<std::uint8_t> transformed(TempFolder& folder, const std::vector<std::uint8_t>& bytes,
                                      void (CRotamapDoc::*operation)()) {
    // The document is opened from a scratch file that is removed at once; the returned copy of its
    // image is the expected output.
    auto doc = openDoc(folder, bytes, "scratch.tmp");
    (doc.get()->*operation)();
    fs::remove(folder.path() / "scratch.tmp");
    return {doc->image().begin(), doc->image().end()};
}

struct Inputs {
    TempFolder folder;
    std::vector<std::vector<std::uint8_t>> bytes;
    // Mixed extension case, so "b.PUD" shows upper-case extensions are taken; notes.txt below is
    // never counted among the files.
    std::vector<std::string> names = {"a.pud", "b.PUD", "c.pud"};

    Inputs() {
        // Maps of two sizes, with and without units, so the transforms touch different bytes.
        bytes.push_back(joinSections(scenarioSections(32, 32, {{3, 4, 0x5C, 15, 1}})));
        bytes.push_back(joinSections(scenarioSections(64, 64, {{1, 60, 0x02, 0, 1}}, 1)));
        bytes.push_back(joinSections(scenarioSections(32, 32, {}, 2)));
        for (std::size_t i = 0; i < names.size(); ++i)
            folder.write(names[i], bytes[i]);
        folder.write("notes.txt", {'x'});
    }
    // Compares every scenario input with the bytes written at construction.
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
            // Only the second run's reports are kept for the checks below.
            seen.clear();
            const auto result = runBatch(inputs.folder.path(), {.operation = c.operation}, random,
                                         [&](const BatchProgress& p) {
                                             seen.push_back(p);
                                             return true;
                                         });
            EXPECT_EQ(result.files, 3u);
            EXPECT_TRUE(result.failures.empty());
        }
        for (std::size_t i = 0; i < inputs.names.size(); ++i)
            EXPECT_EQ(readBytes(inputs.folder.path() / c.folder / inputs.names[i]),
                      transformed(inputs.folder, inputs.bytes[i], c.apply))
                << c.folder << " " << inputs.names[i];
        // One report per file plus a final one: the second names b.PUD with one file done, and the
        // last has all three done.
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
    // An empty file with a scenario name is counted among the files, gets no bitmap, and appears
    // in the list with 0 and 0.
    inputs.folder.write("broken.pud", {});
    BatchRandom random;
    const auto result =
        runBatch(inputs.folder.path(), {.operation = BatchOperation::Bitmap}, random);
    EXPECT_EQ(result.files, 4u);
    for (const char* bitmap : {"a.bmp", "b.bmp", "c.bmp"})
        EXPECT_TRUE(fs::exists(inputs.folder.path() / bitmap)) << bitmap;
    std::ifstream list(inputs.folder.path() / "pudlist.txt");
    std::stringstream text;
    text << list.rdbuf();
    const fs::path dir = fs::absolute(inputs.folder.path());
    // The list is sorted by name, holds absolute paths and separates its fields with tabs.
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
        // Both links lead an output name onto an input: two refusals, and only b and c are
        // processed.
        fs::create_symlink("a.pud", inputs.folder.path() / "a.bmp");
        fs::create_symlink("c.pud", inputs.folder.path() / "pudlist.txt");
        const auto result =
            runBatch(inputs.folder.path(), {.operation = BatchOperation::Bitmap}, random);
        EXPECT_EQ(result.refused.size(), 2u);
        EXPECT_EQ(result.processed, 2u);
        EXPECT_TRUE(fs::exists(inputs.folder.path() / "b.bmp"));
        EXPECT_TRUE(fs::exists(inputs.folder.path() / "c.bmp"));
        inputs.expectInputsUnchanged();
    }
    for (BatchOperation operation : {BatchOperation::Rotate90, BatchOperation::Random}) {
        // The subfolder is a link back to the folder.
        Inputs inputs;
        // Each transformed file would replace its own input through the link, so all three are
        // refused and none processed.
        fs::create_symlink(".", inputs.folder.path() / namesOf(operation).folder);
        const auto result = runBatch(inputs.folder.path(), {.operation = operation}, random);
        EXPECT_EQ(result.refused.size(), 3u);
        EXPECT_EQ(result.processed, 0u);
        inputs.expectInputsUnchanged();
    }
    {
        // Two names whose extensions differ in case only give one bitmap name: neither is
        // written.
        Inputs inputs;
        // a.pud and a.PUD would both give a.bmp; the list is still written.
        inputs.folder.write("a.PUD", inputs.bytes[2]);
        const auto result =
            runBatch(inputs.folder.path(), {.operation = BatchOperation::Bitmap}, random);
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
    const auto probe = openDoc(inputs.folder, inputs.bytes[0], "probe.tmp");
    // Offset of the "ERA " data in the first input, eight bytes past its section header.
    const auto eraData =
        static_cast<std::size_t>(probe->SectionOffset(*probe->FindSection("ERA ")) + 8);
    fs::remove(inputs.folder.path() / "probe.tmp");
    for (int run = 0; run < 2; ++run) {
        BatchRandom fresh; // as after a new start of the program
        // The result is not needed: the outputs are checked on disk.
        runBatch(inputs.folder.path(), {.operation = BatchOperation::Random}, fresh);
        std::vector<std::vector<std::uint8_t>> outputs;
        for (std::size_t i = 0; i < inputs.names.size(); ++i) {
            auto output = readBytes(inputs.folder.path() / "random" / inputs.names[i]);
            bool matched = false;
            for (Operation operation : operations) {
                auto expected = transformed(inputs.folder, inputs.bytes[i], operation);
                // Any one of the five transforms is accepted with era 0, 1 or 2 written as a
                // single byte at that offset.
                for (std::uint8_t era = 0; era < 3; ++era) {
                    expected[eraData] = era; // the same place in every input
                    // matched stays true once any combination fits.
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
    const auto result = runBatch(folder.path(), {.operation = BatchOperation::FlipX}, random);
    EXPECT_EQ(result.files, 0u);
    // The subfolder is created even when there is nothing to put in it.
    EXPECT_TRUE(fs::is_directory(folder.path() / "flipX"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "flipX"));
}

// The names and files in a folder, subfolders marked with a slash.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return names;
}

// Stopped from the report before the third file: the first two are whole, nothing else
// was written, not even a temporary file, and the result says how far it went.
TEST(BatchProcess, CancelStopsBeforeTheNextFileWithNothingHalfWritten) {
    for (BatchOperation operation : {BatchOperation::FlipX, BatchOperation::Bitmap}) {
        Inputs inputs;
        inputs.folder.write("d.pud", inputs.bytes[0]);
        std::vector<BatchProgress> seen;
        BatchRandom random;
        const auto result = runBatch(inputs.folder.path(), {.operation = operation}, random,
                                     [&](const BatchProgress& p) {
                                         seen.push_back(p);
                                         // Returns false on the report with two files done, the
                                         // one for c.pud, so c.pud and d.pud are never processed.
                                         return p.done < 2;
                                     });
        const char* name = operation == BatchOperation::Bitmap ? "bitmap" : "flipX";
        EXPECT_TRUE(result.cancelled) << name;
        // files counts all four inputs, while reached and processed stop at two.
        EXPECT_EQ(result.files, 4u) << name;
        EXPECT_EQ(result.reached, 2u) << name;
        EXPECT_EQ(result.processed, 2u) << name;
        EXPECT_TRUE(result.failures.empty()) << name;
        ASSERT_EQ(seen.size(), 4u) << name; // a, b, c where it stopped, and the end
        EXPECT_EQ(seen.back().done, 2u) << name;
        EXPECT_TRUE(seen.back().current.empty()) << name;

        if (operation == BatchOperation::Bitmap) {
            // No bitmap or temporary file for c or d is left in the folder.
            EXPECT_EQ(listing(inputs.folder.path()),
                      (std::set<std::string>{"a.pud", "b.PUD", "c.pud", "d.pud", "notes.txt",
                                             "a.bmp", "b.bmp", "pudlist.txt"}));
            // The list names the files gone through, whole lines only.
            std::ifstream list(inputs.folder.path() / "pudlist.txt");
            std::stringstream text;
            text << list.rdbuf();
            const fs::path dir = fs::absolute(inputs.folder.path());
            EXPECT_EQ(text.str(), (dir / "a.pud").string() + "\t32\t2\n" +
                                      (dir / "b.PUD").string() + "\t64\t2\n");
        } else {
            EXPECT_EQ(listing(inputs.folder.path() / "flipX"),
                      (std::set<std::string>{"a.pud", "b.PUD"}));
            // Both written files match a direct FlipX.
            for (std::size_t i = 0; i < 2; ++i)
                EXPECT_EQ(readBytes(inputs.folder.path() / "flipX" / inputs.names[i]),
                          transformed(inputs.folder, inputs.bytes[i], &CRotamapDoc::FlipX));
        }
        inputs.expectInputsUnchanged();
    }
}

// Whatever the operation, the bitmaps-only batch writes the bitmaps a Bitmap batch writes,
// and nothing else: no subfolder, no list.
TEST(BatchProcess, BitmapsOnlyWritesOnlyBitmaps) {
    Inputs reference;
    BatchRandom random;
    // The Bitmap batch in a separate folder gives the reference bitmaps.
    runBatch(reference.folder.path(), {.operation = BatchOperation::Bitmap}, random);
    for (const OperationNames& names : kOperations) {
        Inputs inputs;
        const auto before = listing(inputs.folder.path());
        // Every operation, Random included, runs with bitmapsOnly set.
        const auto result = runBatch(inputs.folder.path(),
                                     {.operation = names.operation, .bitmapsOnly = true}, random);
        EXPECT_EQ(result.processed, 3u) << names.option;
        EXPECT_TRUE(result.failures.empty() && result.refused.empty()) << names.option;
        auto expected = before;
        expected.insert({"a.bmp", "b.bmp", "c.bmp"});
        // Only the three bitmaps are added to the folder.
        EXPECT_EQ(listing(inputs.folder.path()), expected) << names.option;
        for (const char* bitmap : {"a.bmp", "b.bmp", "c.bmp"})
            EXPECT_EQ(readBytes(inputs.folder.path() / bitmap),
                      readBytes(reference.folder.path() / bitmap))
                << names.option << " " << bitmap;
        inputs.expectInputsUnchanged();
    }
}

// The --op values a command's help offers: the word after "--op" on its usage line, split
// at "|".
std::vector<std::string> offeredOperations(const std::string& command) {
    const std::string line = std::string(ROTAMAP_BIN_DIR) + "/rotamap " + command + " --help";
    // Runs the built program through the shell; pclose runs when the pointer leaves scope. A
    // failed popen gives no options, which then fails the comparisons.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string help;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        help += buffer;
    // Only the first line, the usage line, is searched.
    std::istringstream words(help.substr(0, help.find('\n')));
    std::string word;
    // Skips words up to and including "--op"; the next read takes its value.
    while (words >> word && word != "--op") {
    }
    words >> word;
    std::vector<std::string> options;
    std::istringstream split(word);
    while (std::getline(split, word, '|'))
        options.push_back(word);
    return options;
}

// One table names every operation for the window and the command line: each value of the
// enum once, in order, and exactly the operations each command's help offers, which the
// table reads back.
TEST(BatchOperations, TableCoversEveryOperationOfTheCommandLine) {
    std::vector<std::string> all;
    std::vector<std::string> transforms;
    std::set<std::string_view> captions;
    std::set<std::string_view> folders;
    for (std::size_t i = 0; i < kOperations.size(); ++i) {
        const OperationNames& names = kOperations[i];
        // Each row's position must equal its enum value.
        EXPECT_EQ(static_cast<std::size_t>(names.operation), i);
        // Looking an option up must give back its own row's operation.
        EXPECT_EQ(operationNamed(names.option), names.operation) << names.option;
        captions.insert(names.caption);
        folders.insert(names.folder);
        all.emplace_back(names.option);
        // Transform rows must map back to the same operation through batchOperation, and
        // kTransforms must hold each transform at its own value.
        if (const auto transform = transformOf(names.operation)) {
            transforms.emplace_back(names.option);
            EXPECT_EQ(batchOperation(*transform), names.operation);
            EXPECT_EQ(kTransforms[static_cast<std::size_t>(*transform)], *transform);
        }
        // Only Bitmap writes beside the inputs, so only its folder is empty.
        EXPECT_EQ(names.folder.empty(), names.operation == BatchOperation::Bitmap);
    }
    EXPECT_EQ(kOperations.back().operation, BatchOperation::Random);
    EXPECT_EQ(transforms.size(), std::size(kTransforms));
    // Set sizes equal to the row count prove that captions and folders are all distinct.
    EXPECT_EQ(captions.size(), kOperations.size());
    EXPECT_EQ(folders.size(), kOperations.size());
    // The batch command offers every option in table order, the transform command only the
    // transforms.
    EXPECT_EQ(offeredOperations("batch"), all);
    EXPECT_EQ(offeredOperations("transform"), transforms);
    // A name not spelled as an option, and the empty name, give none.
    EXPECT_EQ(operationNamed("Rotate90"), std::nullopt);
    EXPECT_EQ(operationNamed(""), std::nullopt);
}

} // namespace
} // namespace rotamap
