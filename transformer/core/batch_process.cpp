#include "batch_process.h"

#include "common/command_line.h"
#include "common/file_io.h"
#include "transformer/core/map_picture.h"
#include "transformer/core/rotamap_doc.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

namespace fs = std::filesystem;

namespace rotamap {

void applyTransform(CRotamapDoc& doc, BatchOperation operation) {
    switch (operation) {
    case BatchOperation::Rotate90:
        doc.Rotate90();
        break;
    case BatchOperation::Rotate180:
        doc.Rotate180();
        break;
    case BatchOperation::Rotate270:
        doc.Rotate270();
        break;
    case BatchOperation::FlipX:
        doc.FlipX();
        break;
    case BatchOperation::FlipY:
        doc.FlipY();
        break;
    case BatchOperation::Bitmap:
    case BatchOperation::Random:
        break;
    }
}

std::string_view batchFolder(BatchOperation operation) {
    switch (operation) {
    case BatchOperation::Rotate90:
        return "rotate";
    case BatchOperation::Rotate180:
        return "rotate180";
    case BatchOperation::Rotate270:
        return "rotate270";
    case BatchOperation::FlipX:
        return "flipX";
    case BatchOperation::FlipY:
        return "flipY";
    case BatchOperation::Random:
        return "random";
    case BatchOperation::Bitmap:
        break;
    }
    return {};
}

namespace {

// The full path as "pudlist.txt" gives it: one line a file, so a tab or line break in a
// name (any control character) is written as "?".
std::string listedName(const fs::path& file) {
    std::string name = fs::absolute(file).string();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return name;
}

} // namespace

std::vector<fs::path> batchFileList(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (pud::hasExtension(entry.path(), ".pud") && entry.is_regular_file(error))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

BatchResult runBatch(const fs::path& folder, BatchOperation operation, BatchRandom& random,
                     const std::function<void(const BatchProgress&)>& progress) {
    BatchResult result;
    const std::vector<fs::path> files = batchFileList(folder);
    result.files = files.size();
    auto report = [&](std::size_t done, const fs::path& current) {
        if (progress)
            progress({done, files.size(), current});
    };

    // The list goes through the one atomic writer once every file is done: whole or not
    // at all, never into a link's place or a device.
    std::string list;
    fs::path output;
    if (operation != BatchOperation::Bitmap) {
        output = folder / batchFolder(operation);
        std::error_code error;
        fs::create_directory(output, error);
        if (error)
            result.failures.push_back({pud::FileResult::Failure::Open,
                                       "cannot create " + output.string() + ": " + error.message(),
                                       output});
    }
    // Every output is checked against every input and output before anything is written.
    const fs::path listPath = folder / "pudlist.txt";
    std::vector<pud::PlannedOutput> planned;
    for (const fs::path& file : files)
        planned.push_back(
            {operation == BatchOperation::Bitmap ? bitmapPathFor(file) : output / file.filename(),
             file});
    if (operation == BatchOperation::Bitmap)
        planned.push_back({listPath, {}});
    const std::vector<std::string> clashes = pud::outputClashes(files, planned);
    auto refuse = [&](std::size_t index) {
        result.refused.push_back(planned[index].output.string() + ": " + clashes[index]);
    };

    BatchOperation drawn = BatchOperation::Rotate90;
    if (operation == BatchOperation::Random)
        drawn = static_cast<BatchOperation>(random.next(5));

    for (std::size_t done = 0; done < files.size(); ++done) {
        const fs::path& file = files[done];
        report(done, file);
        auto doc = std::make_unique<CRotamapDoc>();
        doc->SetPathName(file);
        if (!clashes[done].empty()) {
            // The era is still drawn, so that the files after it get the same draws.
            if (operation == BatchOperation::Random)
                random.next(3);
            refuse(done);
        } else if (pud::FileResult opened = doc->OnOpenDocument(file); !opened) {
            result.failures.push_back(opened);
        } else if (operation == BatchOperation::Bitmap) {
            doc->BuildPicture();
            if (pud::FileResult written = doc->ExportBitmap(); !written)
                result.failures.push_back(written);
            else
                ++result.processed;
            list += listedName(file) + "\t" + std::to_string(doc->width()) + "\t" +
                    std::to_string(doc->humanSlots()) + "\n";
        } else if (std::string refusal = doc->transformRefusal(); !refusal.empty()) {
            // Nothing is written for such a map; the era is still drawn, so that the files
            // after it get the same draws as before.
            if (operation == BatchOperation::Random)
                random.next(3);
            result.skipped.push_back(file.string() + ": " + refusal);
        } else {
            if (operation == BatchOperation::Random) {
                applyTransform(*doc, drawn);
                doc->SetEra(static_cast<std::int16_t>(random.next(3)));
            } else {
                applyTransform(*doc, operation);
            }
            if (pud::FileResult saved = doc->OnSaveDocument(output / file.filename()); !saved)
                result.failures.push_back(saved);
            else
                ++result.processed;
        }
        if (operation == BatchOperation::Random)
            drawn = static_cast<BatchOperation>(random.next(5));
    }
    if (operation == BatchOperation::Bitmap && !clashes.back().empty()) {
        refuse(clashes.size() - 1);
    } else if (operation == BatchOperation::Bitmap) {
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
        if (pud::FileResult written = pud::writeFileAtomically(listPath, bytes); !written)
            result.failures.push_back(written);
    }
    report(files.size(), {});
    return result;
}

} // namespace rotamap
