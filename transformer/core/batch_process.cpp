#include "batch_process.h"

#include "common/command_line.h"
#include "transformer/core/rotamap_doc.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fs = std::filesystem;

namespace rotamap {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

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

    std::unique_ptr<std::FILE, FileCloser> list;
    fs::path output;
    if (operation == BatchOperation::Bitmap) {
        const fs::path listPath = folder / "pudlist.txt";
        list.reset(std::fopen(listPath.c_str(), "w"));
        if (!list)
            result.failures.push_back("cannot create " + listPath.string());
    } else {
        output = folder / batchFolder(operation);
        std::error_code error;
        fs::create_directory(output, error);
        if (error)
            result.failures.push_back("cannot create " + output.string() + ": " + error.message());
    }
    BatchOperation drawn = BatchOperation::Rotate90;
    if (operation == BatchOperation::Random)
        drawn = static_cast<BatchOperation>(random.next(5));

    for (std::size_t done = 0; done < files.size(); ++done) {
        const fs::path& file = files[done];
        report(done, file);
        auto doc = std::make_unique<CRotamapDoc>();
        doc->SetPathName(file);
        if (!doc->OnOpenDocument(file)) {
            result.failures.push_back(doc->lastError());
        } else if (operation == BatchOperation::Bitmap) {
            doc->BuildPicture();
            if (pud::FileResult written = doc->ExportBitmap(); !written)
                result.failures.push_back(written.error);
            else
                ++result.processed;
            if (list) {
                std::fprintf(list.get(), "%s\t%d\t%d\n", fs::absolute(file).c_str(), doc->width(),
                             doc->humanSlots());
                std::fflush(list.get());
            }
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
            if (!doc->OnSaveDocument(output / file.filename()))
                result.failures.push_back(doc->lastError());
            else
                ++result.processed;
        }
        if (operation == BatchOperation::Random)
            drawn = static_cast<BatchOperation>(random.next(5));
    }
    report(files.size(), {});
    return result;
}

} // namespace rotamap
