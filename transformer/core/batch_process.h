#pragma once

#include "common/file_io.h"
#include "transformer/core/transform.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace rotamap {

// What a batch does to each file: one of the transforms, under the same values, or one of
// the two only a batch has.
enum class BatchOperation {
    Rotate90 = static_cast<int>(Transform::Rotate90),
    Rotate180 = static_cast<int>(Transform::Rotate180),
    Rotate270 = static_cast<int>(Transform::Rotate270),
    FlipX = static_cast<int>(Transform::FlipX),
    FlipY = static_cast<int>(Transform::FlipY),
    Bitmap, // a bitmap beside each file, and "pudlist.txt"
    Random, // a transform drawn for each file, and an era drawn for it
};

constexpr BatchOperation batchOperation(Transform transform) {
    return static_cast<BatchOperation>(transform);
}

// The transform the operation is, if it is one.
constexpr std::optional<Transform> transformOf(BatchOperation operation) {
    if (operation < BatchOperation::Bitmap)
        return static_cast<Transform>(operation);
    return std::nullopt;
}

// How the window and the command line name an operation.
struct OperationNames {
    BatchOperation operation;
    std::string_view option;  // the value of --op
    std::string_view caption; // the window's batch radio and menu entry
    std::string_view folder;  // the subfolder of the batch's results; empty for Bitmap
};

// Every operation once, in the order of the enum (the batch dialog's order).
inline constexpr std::array<OperationNames, 7> kOperations = {{
    {BatchOperation::Rotate90, "rotate90", "Rotate 90", "rotate"},
    {BatchOperation::Rotate180, "rotate180", "Rotate 180", "rotate180"},
    {BatchOperation::Rotate270, "rotate270", "Rotate 270", "rotate270"},
    {BatchOperation::FlipX, "flipx", "Flip X", "flipX"},
    {BatchOperation::FlipY, "flipy", "Flip Y", "flipY"},
    {BatchOperation::Bitmap, "bitmap", "Make Bitmap", ""},
    {BatchOperation::Random, "random", "Random", "random"},
}};

constexpr const OperationNames& namesOf(BatchOperation operation) {
    return kOperations[static_cast<std::size_t>(operation)];
}

// The operation whose --op value that is; none for an unknown one.
std::optional<BatchOperation> operationNamed(std::string_view option);

// Never seeded, so every run of the program makes the same Random choices; keep one for
// the whole run so that its sequence goes on from batch to batch.
class BatchRandom {
public:
    int next(int modulo) { return static_cast<int>(engine_() % static_cast<unsigned>(modulo)); }

private:
    std::minstd_rand engine_;
};

struct BatchOptions {
    BatchOperation operation = BatchOperation::Rotate90;
    // A bitmap beside each file and nothing else, whatever the operation: no subfolder, no
    // "pudlist.txt". The window's batch while a hex dump of its map is open.
    bool bitmapsOnly = false;
};

struct BatchProgress {
    std::size_t done = 0;
    std::size_t total = 0;
    std::filesystem::path current; // the file about to be processed; empty once all are done
};

// Called before each file, and once at the end with no current file. False stops the
// batch before that file: the files done stay done, and nothing is left half-written.
using BatchProgressReport = std::function<bool(const BatchProgress&)>;

struct BatchResult {
    std::size_t files = 0;                 // scenario files found
    std::size_t reached = 0;               // of those, the ones gone through before the end
    std::size_t processed = 0;             // of those, the ones whose result was written
    bool cancelled = false;                // the report said to stop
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
// (written whole once the batch ends, with a line for each file gone through). An output
// that is an input or another output, through a link in the folder or a name that differs
// in case only, is refused.
BatchResult runBatch(const std::filesystem::path& folder, const BatchOptions& options,
                     BatchRandom& random, const BatchProgressReport& progress = {});

} // namespace rotamap
