/*
 * Runs one operation over every ".pud" file of a folder. runBatch builds a BatchRun, which first
 * plans every output path and checks them all with pud::outputClashes before any file is opened.
 * It then steps through the sorted files, calling the progress report before each one, and for
 * bitmap batches writes "pudlist.txt" last. The Random operation consumes a fixed number of draws
 * from the shared BatchRandom for each file, so the sequence does not depend on which files fail.
 * All counts and messages gather in one BatchResult.
 */
#include "batch_process.h"

#include "common/command_line.h"
#include "common/file_io.h"
#include "transformer/core/map_picture.h"
#include "transformer/core/rotamap_doc.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>

namespace fs = std::filesystem;

namespace rotamap {

namespace {

// Runs at compile time and requires each entry's operation to equal its index, so reordering the
// table or the enum stops the build.
constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < kOperations.size(); ++i)
        if (static_cast<std::size_t>(kOperations[i].operation) != i)
            return false;
    return true;
}
static_assert(tableInEnumOrder(), "namesOf() indexes the table by operation");

// The full path as "pudlist.txt" gives it: one line a file, so a tab or line break in a
// name (any control character) is written as "?".
std::string listedName(const fs::path& file) {
    // A relative folder is made absolute against the current working directory.
    std::string name = fs::absolute(file).string();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return name;
}

// One batch over the files of a folder: every output is planned and checked against every
// input and output before anything is written, then each file is one step of the
// operation, then the list goes out.
class BatchRun {
public:
    // bitmapsOnly forces Bitmap whatever the operation, and the list is written only when Bitmap
    // was chosen as the operation itself. For example, {Random, bitmapsOnly = true} gives
    // operation_ Bitmap and writesList_ false.
    BatchRun(const fs::path& folder, const BatchOptions& options, BatchRandom& random)
        : folder_(folder),
          operation_(options.bitmapsOnly ? BatchOperation::Bitmap : options.operation),
          writesList_(operation_ == BatchOperation::Bitmap && !options.bitmapsOnly),
          random_(random), files_(batchFileList(folder)) {
        result_.files = files_.size();
    }

    BatchResult run(const BatchProgressReport& progress) {
        planOutputs();
        // The first transform is drawn before the loop, and each step draws the next one at its
        // end. So every file takes an era draw followed by one transform draw, and the last file's
        // transform draw goes unused.
        if (operation_ == BatchOperation::Random)
            drawn_ = drawTransform();
        for (std::size_t index = 0; index < files_.size(); ++index) {
            // A false report stops before that file, so reached counts only the steps finished. A
            // cancelled bitmap batch still writes the list for the files it reached.
            if (progress && !progress({index, files_.size(), files_[index]})) {
                result_.cancelled = true;
                break;
            }
            step(index);
            ++result_.reached;
        }
        if (writesList_)
            writeList();
        // The closing report has done equal to reached and an empty current path.
        if (progress)
            progress({result_.reached, files_.size(), {}});
        return std::move(result_);
    }

private:
    void planOutputs() {
        if (operation_ != BatchOperation::Bitmap) {
            // A folder that already exists is reused. If creation fails, the batch still goes on,
            // and each later save fails and is recorded on its own.
            output_ = folder_ / namesOf(operation_).folder;
            std::error_code error;
            fs::create_directory(output_, error);
            if (error)
                result_.failures.push_back(
                    {pud::FileResult::Failure::Open,
                     "cannot create " + output_.string() + ": " + error.message(), output_});
        }
        // planned_[i] pairs with files_[i]. The list, whose input is empty, is appended at index
        // files_.size(), which writeList reaches through clashes_.back().
        for (const fs::path& file : files_)
            planned_.push_back({operation_ == BatchOperation::Bitmap ? bitmapPathFor(file)
                                                                     : output_ / file.filename(),
                                file});
        if (writesList_)
            planned_.push_back({listPath(), {}});
        // Gives one string per planned output, empty where that output clashes with nothing.
        clashes_ = pud::outputClashes(files_, planned_);
    }

    void step(std::size_t index) {
        const fs::path& file = files_[index];
        // A refused file still counts as reached but not as processed.
        if (!clashes_[index].empty()) {
            refuse(index);
            // The era it would have had is still drawn, so later files get the same draws.
            if (operation_ == BatchOperation::Random)
                random_.next(3);
        } else if (CRotamapDoc doc; open(doc, file)) {
            switch (operation_) {
            case BatchOperation::Bitmap:
                makeBitmap(doc, file);
                break;
            case BatchOperation::Random:
                transformFile(doc, file, drawn_, static_cast<std::int16_t>(random_.next(3)));
                break;
            default:
                transformFile(doc, file, *transformOf(operation_), std::nullopt);
                break;
            }
        }
        // Drawn after every file, whether it was refused, failed to open or was done, so later
        // files always get the same draws.
        if (operation_ == BatchOperation::Random)
            drawn_ = drawTransform();
    }

    bool open(CRotamapDoc& doc, const fs::path& file) {
        // The path is set before opening because ExportBitmap derives the bitmap's name from it.
        doc.SetPathName(file);
        pud::FileResult opened = doc.OnOpenDocument(file);
        if (!opened)
            result_.failures.push_back(std::move(opened));
        return static_cast<bool>(opened);
    }

    void makeBitmap(CRotamapDoc& doc, const fs::path& file) {
        doc.BuildPicture();
        if (pud::FileResult written = doc.ExportBitmap(); !written)
            result_.failures.push_back(std::move(written));
        else
            ++result_.processed;
        // The line is added even when the export failed. It holds the absolute path, width and
        // human slots, separated by tabs.
        if (writesList_)
            list_ += listedName(file) + "\t" + std::to_string(doc.width()) + "\t" +
                     std::to_string(doc.humanSlots()) + "\n";
    }

    // Nothing is written for a map that cannot be turned.
    void transformFile(CRotamapDoc& doc, const fs::path& file, Transform transform,
                       std::optional<std::int16_t> era) {
        // A non-empty refusal means nothing is written and processed is not incremented.
        if (std::string refusal = doc.transformRefusal(); !refusal.empty()) {
            result_.skipped.push_back(file.string() + ": " + refusal);
            return;
        }
        applyTransform(doc, transform);
        if (era)
            doc.SetEra(*era);
        // The result keeps the input's file name inside the operation's subfolder.
        if (pud::FileResult saved = doc.OnSaveDocument(output_ / file.filename()); !saved)
            result_.failures.push_back(std::move(saved));
        else
            ++result_.processed;
    }

    // Through the one atomic writer once the batch ends: whole or not at all, never into a
    // link's place or a device.
    void writeList() {
        // The list's clash is always the last entry, after one entry per file.
        if (!clashes_.back().empty()) {
            refuse(clashes_.size() - 1);
            return;
        }
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(list_.data()), list_.size());
        if (pud::FileResult written = pud::writeFileAtomically(listPath(), bytes); !written)
            result_.failures.push_back(std::move(written));
    }

    void refuse(std::size_t index) {
        result_.refused.push_back(planned_[index].output.string() + ": " + clashes_[index]);
    }

    Transform drawTransform() {
        // Draws an index from 0 to the table size minus one.
        return kTransforms[static_cast<std::size_t>(
            random_.next(static_cast<int>(std::size(kTransforms))))];
    }

    fs::path listPath() const { return folder_ / "pudlist.txt"; }

    const fs::path folder_;
    const BatchOperation operation_;
    const bool writesList_;
    BatchRandom& random_;
    const std::vector<fs::path> files_;
    fs::path output_;
    std::vector<pud::PlannedOutput> planned_;
    std::vector<std::string> clashes_;
    // Replaced before first use in a Random run. Other operations never read it.
    Transform drawn_ = Transform::Rotate90;
    std::string list_;
    BatchResult result_;
};

} // namespace

std::optional<BatchOperation> operationNamed(std::string_view option) {
    // An exact, case-sensitive match is needed, and the first entry with that option wins.
    for (const OperationNames& names : kOperations)
        if (names.option == option)
            return names.operation;
    return std::nullopt;
}

std::vector<fs::path> batchFileList(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that cannot be read gives an empty list, because the iterator is built with an
    // error code. entry.is_regular_file follows links.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (pud::hasExtension(entry.path(), ".pud") && entry.is_regular_file(error))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

BatchResult runBatch(const fs::path& folder, const BatchOptions& options, BatchRandom& random,
                     const BatchProgressReport& progress) {
    return BatchRun(folder, options, random).run(progress);
}

} // namespace rotamap
