#include "picture_export.h"

#include "common/command_line.h"
#include "common/file_io.h"
#include "common/gif_encoder.h"
#include "map_colors.h"
#include "paint_picture.h"
#include "render_picture.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace mapvista {

namespace {

constexpr int kFixedSides[] = {128, 256, 512, 768, 1024};

int distance(QRgb a, QRgb b) {
    int dr = qRed(a) - qRed(b);
    int dg = qGreen(a) - qGreen(b);
    int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

bool isPng(const std::filesystem::path& path) {
    return pud::hasExtension(path, ".png");
}

} // namespace

int exportSide(ExportResolution resolution, int paneWidth, int paneHeight) {
    if (resolution == ExportResolution::ScreenSize)
        return std::min(paneWidth, paneHeight) & ~1;
    return kFixedSides[static_cast<int>(resolution)];
}

int exportSide(int requestedSide) {
    if (std::find(std::begin(kFixedSides), std::end(kFixedSides), requestedSide) !=
        std::end(kFixedSides))
        return requestedSide;
    return exportSide(ExportResolution::ScreenSize, requestedSide, requestedSide);
}

QImage composePicture(const CPudInfo& info, DisplayMode mode, int side) {
    QImage picture = RenderPicture(info, eraColours(info.era));
    QImage composed(side, side, QImage::Format_RGB32);
    QPainter painter(&composed);
    PaintPicture(painter, picture, info, eraColours(info.era), mode, side, 0, 0);
    return composed;
}

pud::IndexedPicture toIndexedPicture(const QImage& image, const std::array<QRgb, 14>& palette) {
    pud::IndexedPicture indexed;
    indexed.width = image.width();
    indexed.height = image.height();
    indexed.pixels.resize(static_cast<std::size_t>(indexed.width) * indexed.height);
    for (std::size_t i = 0; i < palette.size(); ++i)
        indexed.colours[i] = {static_cast<std::uint8_t>(qRed(palette[i])),
                              static_cast<std::uint8_t>(qGreen(palette[i])),
                              static_cast<std::uint8_t>(qBlue(palette[i]))};
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            QRgb colour = row[x] | 0xFF000000u;
            if (!haveLast || colour != last) {
                auto nearest =
                    std::min_element(palette.begin(), palette.end(), [colour](QRgb a, QRgb b) {
                        return distance(a, colour) < distance(b, colour);
                    });
                lastIndex = static_cast<std::uint8_t>(nearest - palette.begin());
                last = colour;
                haveLast = true;
            }
            indexed.pixels[static_cast<std::size_t>(y) * indexed.width + x] = lastIndex;
        }
    }
    return indexed;
}

bool exportPicture(const CPudInfo& info, const std::filesystem::path& path, DisplayMode mode,
                   int side, std::string& message) {
    const auto palette = picturePalette(eraColours(info.era));
    pud::IndexedPicture indexed = toIndexedPicture(composePicture(info, mode, side), palette);
    if (isPng(path)) {
        QImage png(reinterpret_cast<const uchar*>(indexed.pixels.data()), indexed.width,
                   indexed.height, indexed.width, QImage::Format_Indexed8);
        png.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (!buffer.open(QIODevice::WriteOnly) || !png.save(&buffer, "PNG")) {
            message = path.string() + ": Error Creating Picture";
            return false;
        }
        pud::FileResult written = pud::writeFileAtomically(
            path, std::span(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                            static_cast<std::size_t>(encoded.size())));
        if (!written)
            message = written.error;
        return static_cast<bool>(written);
    }
    pud::FileResult written = pud::writeFileAtomically(path, pud::encodeGif87a(indexed));
    if (written)
        return true;
    message = written.error;
    return false;
}

} // namespace mapvista
