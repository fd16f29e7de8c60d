#pragma once

#include "common/file_io.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rotamap {

class CRotamapDoc;

enum class BatchOperation { Rotate90, Rotate180, Rotate270, FlipX, FlipY, Bitmap, Random };

// The subfolder that receives the transformed files; empty for Bitmap.
std::string_view batchFolder(BatchOperation operation);

// Applies one of the five transformations (Rotate90 .. FlipY) to the document.
void applyTransform(CRotamapDoc& doc, BatchOperation operation);

// Never seeded, so every run of the program makes the same Random choices; keep one for
// the whole run so that its sequence goes on from batch to batch.
class BatchRandom {
public:
    int next(int modulo) { return static_cast<int>(engine_() % static_cast<unsigned>(modulo)); }

private:
    std::minstd_rand engine_;
};

struct BatchProgress {
    std::size_t done = 0;
    std::size_t total = 0;
    std::filesystem::path current; // the file about to be processed; empty once all are done
};

struct BatchResult {
    std::size_t files = 0;                 // scenario files found
    std::size_t processed = 0;             // of those, the ones whose result was written
    std::vector<std::string> skipped;      // "file: reason" for maps that cannot be transformed
    std::vector<pud::FileResult> failures; // each file or folder that could not be handled
    // "output: reason" for each output that would replace an input of the batch or another
    // of its outputs (links followed); nothing is written there.
    std::vector<std::string> refused;
};

// The "*.pud" files of the folder (extension in any letter case), sorted by name.
std::vector<std::filesystem::path> batchFileList(const std::filesystem::path& folder);

// Applies the operation to every scenario of the folder. Input files are only read: the
// results go to a subfolder, or for Bitmap to ".bmp" files beside them and "pudlist.txt"
// (written whole once every file is done). An output that is an input or another output,
// through a link in the folder or a name that differs in case only, is refused.
BatchResult runBatch(const std::filesystem::path& folder, BatchOperation operation,
                     BatchRandom& random,
                     const std::function<void(const BatchProgress&)>& progress = {});

} // namespace rotamap
