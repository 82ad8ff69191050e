// SPDX-License-Identifier: LicenseRef-Tavelcor
// Canvas: pictures drawn into the canvas, the background Picture and
// bitmap files.
#include "platform/gui/canvas/canvas.h"

#include "platform/gui/canvas/bitmap_file.h"
#include "platform/gui/canvas/raster.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Combines one source and one destination pixel bitwise over all 32 bits, so results such as
// NotSrcCopy or SrcInvert can clear the alpha byte; the final OR sets alpha back to 255. For
// example, SrcInvert of 0xFF00FF00 with 0xFF00FFFF gives 0x000000FF, which is returned as
// 0xFF0000FF, and Whiteness returns 0xFFFFFFFF.
QRgb combinePicture(PictureOp op, QRgb s, QRgb d)
{
    QRgb r = s;
    switch (op) {
    case PictureOp::SrcCopy: r = s; break;
    case PictureOp::SrcPaint: r = s | d; break;
    case PictureOp::SrcAnd: r = s & d; break;
    case PictureOp::SrcInvert: r = s ^ d; break;
    case PictureOp::SrcErase: r = s & ~d; break;
    case PictureOp::NotSrcCopy: r = ~s; break;
    case PictureOp::NotSrcErase: r = ~(s | d); break;
    case PictureOp::MergePaint: r = ~s | d; break;
    case PictureOp::DstInvert: r = ~d; break;
    case PictureOp::Blackness: r = 0; break;
    case PictureOp::Whiteness: r = 0x00FFFFFF; break;
    }
    return r | 0xFF000000u;
}

// For each destination pixel in [visibleFrom, visibleTo) of a run of `count`
// pixels starting at `first`, the source pixel it shows: nearest pixel of
// the `sourceCount` pixels from `sourceFirst`, mirrored when asked.
std::vector<int> sourceIndexes(int first, int count, int visibleFrom, int visibleTo,
                               int sourceFirst, int sourceCount, bool mirrored)
{
    std::vector<int> indexes;
    // An empty or reversed visible range reserves nothing and returns an empty vector.
    indexes.reserve(static_cast<std::size_t>(std::max(0, visibleTo - visibleFrom)));
    for (int d = visibleFrom; d < visibleTo; ++d) {
        // Samples at the destination pixel's centre. With first 10, count 4 and sourceCount 2,
        // pixels 10 to 13 give along 0.25, 0.75, 1.25 and 1.75, so source offsets are 0, 0, 1, 1,
        // or 1, 1, 0, 0 when mirrored.
        const double along = (d - first + 0.5) * sourceCount / count;
        // The clamp keeps rounding at either end of the run inside the source.
        int s = std::clamp(static_cast<int>(std::floor(along)), 0, sourceCount - 1);
        if (mirrored)
            s = sourceCount - 1 - s;
        indexes.push_back(sourceFirst + s);
    }
    return indexes;
}

// A run of destination pixels from a continuous start and signed length.
struct Run {
    int first = 0;
    int count = 0;
    bool mirrored = false;
};

// Both ends go through detail::pixelIndex. When the length is negative the end index falls before
// the start, so the two are swapped and the run is flagged mirrored instead of having a negative
// count.
Run runOf(double start, double length)
{
    int a = detail::pixelIndex(start);
    int b = detail::pixelIndex(start + length);
    const bool mirrored = b < a;
    if (mirrored)
        std::swap(a, b);
    return {a, b - a, mirrored};
}

} // namespace

// Sizes given in scale units are converted with the canvas's pixels per unit. Without them the
// source rectangle's pixel size is used. Each visible destination pixel takes its nearest source
// pixel and is combined with the pixel already there through op.
void Canvas::PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
                          std::optional<double> height, QRect source, PictureOp op)
{
    if (m_image.isNull() || picture.isNull())
        return;
    // An empty source means the whole picture. Otherwise the rectangle is normalized, so a
    // negative size still works, and then cut to the picture.
    const QRect from = source.isEmpty() ? picture.rect() : source.normalized() & picture.rect();
    if (from.isEmpty())
        return;
    const QPointF origin = toPixel({x, y});
    const double widthPx = width ? *width * m_pxPerUnitX : from.width();
    const double heightPx = height ? *height * m_pxPerUnitY : from.height();
    // NaN or infinite sizes are dropped here, before runOf turns them into integer pixel indexes.
    if (!std::isfinite(widthPx) || !std::isfinite(heightPx))
        return;
    const Run across = runOf(origin.x(), widthPx);
    const Run down = runOf(origin.y(), heightPx);
    const int left = std::max(across.first, 0);
    const int right = std::min(across.first + across.count, m_image.width());
    const int top = std::max(down.first, 0);
    const int bottom = std::min(down.first + down.count, m_image.height());
    // A zero count would divide by zero in sourceIndexes.
    if (across.count == 0 || down.count == 0 || left >= right || top >= bottom)
        return;
    const std::vector<int> columns = sourceIndexes(across.first, across.count, left, right,
                                                   from.left(), from.width(), across.mirrored);
    const std::vector<int> rows = sourceIndexes(down.first, down.count, top, bottom, from.top(),
                                                from.height(), down.mirrored);
    // Converting to RGB32 lets each source scan line be read as an array of QRgb.
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    // Pixels are written directly; see pixelTarget in canvas_draw.cpp on why
    // this is safe next to the canvas's painter.
    for (int dy = top; dy < bottom; ++dy) {
        // Both index vectors start at the first visible pixel, so they are indexed relative to top
        // and left.
        const auto* srcRow = reinterpret_cast<const QRgb*>(src.constScanLine(rows[dy - top]));
        auto* dstRow = reinterpret_cast<QRgb*>(m_image.scanLine(dy));
        for (int dx = left; dx < right; ++dx)
            dstRow[dx] = combinePicture(op, srcRow[columns[dx - left]], dstRow[dx]);
    }
    changed();
}

void Canvas::DrawImage(const QImage& picture, int x, int y, int width, int height,
                       double rotationDeg, bool smooth)
{
    if (m_image.isNull() || picture.isNull() || width == 0 || height == 0
        || !std::isfinite(rotationDeg))
        return;
    const bool mirrorX = width < 0;
    const bool mirrorY = height < 0;
    // A negative size flips the image and moves the box so that it ends at x or y. For example, x
    // 100 and width -40 draw the flipped image into columns 60 to 100.
    const QImage image = (mirrorX || mirrorY) ? picture.mirrored(mirrorX, mirrorY) : picture;
    const QRectF target(mirrorX ? double(x) + width : double(x), mirrorY ? double(y) + height : double(y),
                        std::abs(double(width)), std::abs(double(height)));
    QPainter& p = painter();
    // m_painterMode caches the painter's composition mode so it is set only when it differs. The
    // cache must be updated together with the painter.
    if (m_painterMode != QPainter::CompositionMode_SourceOver) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painterMode = QPainter::CompositionMode_SourceOver;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (rotationDeg != 0.0) {
        // The rotation is about the painter's origin, not about the target rectangle.
        p.setTransform(QTransform().rotate(rotationDeg));
        p.drawImage(target, image);
        p.resetTransform();
    } else {
        // Only the visible part is scaled, so a box far larger than the
        // canvas (a deep zoom into a raster) costs no more than the canvas.
        const QRectF visible = target & QRectF(m_image.rect());
        if (!visible.isEmpty()) {
            // These are source pixels per target pixel. An image 100 wide in a box 1000 wide gives
            // 0.1, so a visible part starting 500 pixels into the box starts at source x 50.
            const double sx = image.width() / target.width();
            const double sy = image.height() / target.height();
            const QRectF part((visible.left() - target.left()) * sx,
                              (visible.top() - target.top()) * sy, visible.width() * sx,
                              visible.height() * sy);
            p.drawImage(visible, image, part);
        }
    }
    // The hint is cleared so later drawing through the shared painter is not smoothed.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    changed();
}

bool Canvas::SavePicture(const QString& path, QString* reason) const
{
    return saveBitmap24(image(), path, reason);
}

bool Canvas::LoadPicture(const QString& path)
{
    // When the file cannot be read, the current background picture is kept and false is returned.
    const QImage picture = loadImageFile(path);
    if (picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

void Canvas::setPicture(const QImage& picture)
{
    m_picture = picture;
    // The painter is ended before fillBackground refills m_image with the new picture.
    endPainter();
    fillBackground(m_image);
    changed();
}

} // namespace platform
