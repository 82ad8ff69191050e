// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/canvas/bitmap_file.h"

#include "platform/core/system/files.h"

#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>

namespace platform {

namespace {

constexpr int kDotsPerMeter = 3780; // 96 dpi

} // namespace

bool saveBitmap24(const QImage& image, const QString& path, QString* reason)
{
    if (reason != nullptr)
        reason->clear();
    if (image.isNull())
        return false;
    // Qt writes images without alpha as 24 bits per pixel.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setDotsPerMeterX(kDotsPerMeter);
    rgb.setDotsPerMeterY(kDotsPerMeter);
    return writeFileAtomically(
        path,
        [&rgb](QIODevice& file) {
            QImageWriter writer(&file, "BMP");
            return writer.write(rgb);
        },
        reason);
}

QImage loadImageFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true); // raster files need not carry their suffix
    return reader.read();
}

} // namespace platform
