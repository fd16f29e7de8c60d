// Every real scenario of PUD_CORPUS comes back byte for byte from a turn or mirror undone
// in the window's document and saved, units at the map's edge included.

#include "common/tests/corpus_files.h"
#include "test_scenario.h"
#include "transformer/window/rotamap_document.h"

#include <gtest/gtest.h>

#include <QString>

namespace rotamap {
namespace {

namespace fs = std::filesystem;

TEST(UndoCorpus, TransformUndoSaveGivesTheOriginalBytes) {
    const auto files = pud::testing::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "PUD_CORPUS is not set";
    test::TempFolder folder;
    const fs::path saved = folder.path() / "saved.pud";
    for (const fs::path& file : files) {
        const std::vector<std::uint8_t> original = test::readBytes(file);
        RotamapDocument document;
        ASSERT_TRUE(document.open(QString::fromStdString(file.string()))) << file;
        for (Transform op : kTransforms) {
            document.transform(op);
            document.undoStack()->undo();
            const auto image = document.core().image();
            ASSERT_TRUE(std::equal(image.begin(), image.end(), original.begin(), original.end()))
                << file << " after undoing operation " << static_cast<int>(op);
        }
        ASSERT_TRUE(document.saveAs(QString::fromStdString(saved.string()))) << file;
        EXPECT_EQ(test::readBytes(saved), original) << file;
    }
}

} // namespace
} // namespace rotamap
