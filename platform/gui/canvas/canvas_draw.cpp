// SPDX-License-Identifier: LicenseRef-Tavelcor
// Canvas: the graphics methods (PSet, Line, Circle, Polygon). Lines of any
// width, dots and width-1 boxes are rasterized here pixel by pixel with the
// draw mode's exact raster operation; circles, wider boxes and polygons go
// through one persistent QPainter whose composition mode does the same
// operation (or, for filled figures with an outline, through a scratch mask
// so that no pixel is combined twice).
#include "platform/gui/canvas/canvas.h"

#include "platform/gui/canvas/colors.h"
#include "platform/gui/canvas/raster.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Shapes are clipped to the picture plus this many pixels (plus the pen
// width), far enough out that the clipped ends never show.
constexpr double kClipMargin = 2.0;

// Radii beyond this many pixels are not drawn: Qt's rasterizer works in
// fixed point and cannot take such figures.
constexpr int kMaxRadiusPx = 1 << 23;

// Builds the QPen used for strokes. Widths of 1 or less become a one-pixel cosmetic pen with flat
// caps, so Qt's dashes follow the same on/off pattern that the thin-line rasterizer uses. Wider
// pens get round caps and are always solid, whatever the style.
QPen makePen(std::uint32_t color, int width, LineStyle style, Qt::PenJoinStyle join)
{
    QPen pen(toQColor(color));
    if (width <= 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        const detail::DashPattern dash = detail::dashPatternFor(style);
        if (!dash.solid()) {
            QList<qreal> runs;
            int length = 0;
            // Turns the per-pixel on/off pattern into Qt's run lengths. A run closes at the end of
            // the period or where the next pixel's state differs. For example, a period of 6 that
            // is on, on, on, off, off, off gives the runs 3 and 3.
            for (int i = 0; i < dash.period; ++i) {
                ++length;
                if (i + 1 == dash.period || dash.on(i) != dash.on(i + 1)) {
                    runs.append(length);
                    length = 0;
                }
            }
            pen.setDashPattern(runs);
        }
    } else {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
    }
    pen.setJoinStyle(join);
    return pen;
}

QBrush makeBrush(std::uint32_t color, FillPattern pattern)
{
    // Each fill pattern maps to the Qt brush style of the same look. Transparent, and any value
    // not listed, falls through to NoBrush.
    switch (pattern) {
    case FillPattern::Solid: return QBrush(toQColor(color), Qt::SolidPattern);
    case FillPattern::HorizontalLine: return QBrush(toQColor(color), Qt::HorPattern);
    case FillPattern::VerticalLine: return QBrush(toQColor(color), Qt::VerPattern);
    case FillPattern::UpwardDiagonal: return QBrush(toQColor(color), Qt::BDiagPattern);
    case FillPattern::DownwardDiagonal: return QBrush(toQColor(color), Qt::FDiagPattern);
    case FillPattern::Cross: return QBrush(toQColor(color), Qt::CrossPattern);
    case FillPattern::DiagonalCross: return QBrush(toQColor(color), Qt::DiagCrossPattern);
    case FillPattern::Transparent: break;
    }
    return QBrush(Qt::NoBrush);
}

// Direct access to the pixels. The raster paint engine writes straight into
// the same buffer, so this may be used while the canvas's QPainter is active:
// the image is never shared then (reading it through image() ends the
// painter first), and bits() does not copy an unshared image.
detail::PixelTarget pixelTarget(QImage& image)
{
    detail::PixelTarget target;
    target.bits = reinterpret_cast<QRgb*>(image.bits());
    // The row pitch is given in whole pixels, because the raster helpers index rows as bits + y *
    // stride.
    target.stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    target.width = image.width();
    target.height = image.height();
    return target;
}

// One edge of the Sutherland-Hodgman polygon clip: keeps the part of the
// polygon on the inner side of the line coord(p) = limit.
template <class Inside, class Cross>
QPolygonF clipEdge(const QPolygonF& in, Inside inside, Cross cross)
{
    // Walks each edge from previous to current. Crossing inward emits the intersection and then
    // the current point. Staying inside emits only the current point. Crossing outward emits only
    // the intersection.
    QPolygonF out;
    out.reserve(in.size() + 4);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QPointF& current = in[i];
        // The index wraps around, so the first vertex pairs with the last and the polygon stays
        // closed. For an empty input the loop never runs, so the modulo is never taken.
        const QPointF& previous = in[(i + in.size() - 1) % in.size()];
        if (inside(current)) {
            if (!inside(previous))
                out.append(cross(previous, current));
            out.append(current);
        } else if (inside(previous)) {
            out.append(cross(previous, current));
        }
    }
    return out;
}

// Clips against the left, right, top and bottom sides in turn, and each pass feeds the next. A
// crossing function is only called for one point inside and one outside, so the two coordinates
// differ and its divisor is never zero.
QPolygonF clipPolygon(QPolygonF polygon, const QRectF& box)
{
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    polygon = clipEdge(polygon, [&](QPointF p) { return p.x() >= box.left(); }, atX(box.left()));
    polygon = clipEdge(polygon, [&](QPointF p) { return p.x() <= box.right(); }, atX(box.right()));
    polygon = clipEdge(polygon, [&](QPointF p) { return p.y() >= box.top(); }, atY(box.top()));
    polygon = clipEdge(polygon, [&](QPointF p) { return p.y() <= box.bottom(); }, atY(box.bottom()));
    return polygon;
}

} // namespace

// --- painter state ------------------------------------------------------------

Canvas::PenKey Canvas::currentPen(std::uint32_t color, Qt::PenJoinStyle join) const
{
    // Bundles the colour with the current draw width and style, so that qtPainter can compare the
    // whole pen with the one it last set.
    return PenKey{color, m_drawWidth, m_drawStyle, join};
}

// Returns the shared painter with the requested composition mode, pen and brush. Each of these is
// cached in a member, so repeated draws in the same state skip rebuilding the QPen and QBrush. The
// cache matches the painter only while nothing else changes the painter's state.
QPainter& Canvas::qtPainter(QPainter::CompositionMode mode, const PenKey& pen,
                            const BrushKey& brush)
{
    QPainter& p = painter();
    if (m_painterMode != mode) {
        p.setCompositionMode(mode);
        m_painterMode = mode;
    }
    if (m_painterPen != pen) {
        // A Transparent style means no stroke at all, not an empty dash pattern.
        if (pen.style == LineStyle::Transparent)
            p.setPen(Qt::NoPen);
        else
            p.setPen(makePen(pen.color, pen.width, pen.style, pen.join));
        m_painterPen = pen;
    }
    if (m_painterBrush != brush) {
        p.setBrush(makeBrush(brush.color, brush.pattern));
        m_painterBrush = brush;
    }
    return p;
}

bool Canvas::drawsOutline() const
{
    // Every style except Transparent, including InsideSolid, draws an outline.
    return m_drawStyle != LineStyle::Transparent;
}

// --- primitives ---------------------------------------------------------------

void Canvas::drawOutlinedFill(QRect bounds, const PenKey& pen, const BrushKey& brush,
                              const std::function<void(QPainter&)>& shape)
{
    // Qt fills first and strokes the outline over it, which would combine
    // the outline's inner pixels twice. Instead the figure is drawn into a
    // scratch image in two marker colours, and each pixel is then combined
    // once, with the pen or with the fill colour.
    bounds &= m_image.rect();
    // Clipping to the image keeps both the scratch image and the scan-line writes below inside the
    // buffer.
    if (bounds.isEmpty())
        return;
    // The marker colours are compared exactly, which is why antialiasing is off in the marker
    // painter. A blended edge pixel would match neither marker and would be left untouched.
    constexpr QRgb kPenMark = 0xFFFF0000u;
    constexpr QRgb kFillMark = 0xFF00FF00u;
    QImage scratch(bounds.size(), QImage::Format_ARGB32);
    scratch.fill(Qt::transparent);
    {
        QPainter marker(&scratch);
        marker.setRenderHint(QPainter::Antialiasing, false);
        // Shifts the shape, which is given in canvas coordinates, so that the bounds' top-left
        // lands at the scratch image's origin.
        marker.translate(-bounds.left(), -bounds.top());
        QPen markPen = makePen(0, pen.width, pen.style, pen.join);
        markPen.setColor(QColor::fromRgba(kPenMark));
        marker.setPen(markPen);
        QBrush markBrush = makeBrush(0, brush.pattern);
        markBrush.setColor(QColor::fromRgba(kFillMark));
        marker.setBrush(markBrush);
        // Qt strokes after it fills, and both opaque colours overwrite with the default
        // composition. Where the pen covers the fill, the pixel ends up with the pen mark only, so
        // it gets exactly one mark.
        shape(marker);
    }
    const QRgb penPixel = toQRgb(pen.color);
    const QRgb fillPixel = toQRgb(brush.color);
    // The mode is passed as a compile-time constant, so each instantiation of the loop applies one
    // fixed raster operation.
    detail::visitPenMode(m_drawMode, [&](auto m) {
        constexpr PenMode M = decltype(m)::value;
        for (int y = 0; y < bounds.height(); ++y) {
            const auto* marks = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(bounds.top() + y)) + bounds.left();
            for (int x = 0; x < bounds.width(); ++x) {
                // Scratch pixels that are still transparent carry no mark, and the canvas pixels
                // under them stay as they are.
                if (marks[x] == kPenMark)
                    row[x] = detail::applyPenMode(M, penPixel, row[x]);
                else if (marks[x] == kFillMark)
                    row[x] = detail::applyPenMode(M, fillPixel, row[x]);
            }
        }
    });
}

void Canvas::drawSegment(QPointF a, QPointF b, std::uint32_t color)
{
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    // Non-finite endpoints are dropped before clipping, because NaN or infinity would defeat the
    // clip's comparisons.
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    // The margin grows with the pen width, so a wide line's round end just outside the picture is
    // still drawn from its true position.
    const double margin = kClipMargin + m_drawWidth;
    if (!detail::clipSegment(ax, ay, bx, by, -margin, -margin, m_image.width() - 1 + margin,
                             m_image.height() - 1 + margin))
        return;
    const QPoint from(detail::pixelIndex(ax), detail::pixelIndex(ay));
    const QPoint to(detail::pixelIndex(bx), detail::pixelIndex(by));
    // A segment that rounds to a single pixel draws nothing.
    if (from == to)
        return;
    // Width-1 lines take the dashed rasterizer. Wider lines are drawn solid, which matches
    // makePen.
    if (m_drawWidth == 1) {
        detail::rasterThinLine(pixelTarget(m_image), from, to, toQRgb(color), m_drawMode,
                               detail::dashPatternFor(m_drawStyle));
        return;
    }
    detail::rasterWideLine(pixelTarget(m_image), from, to, m_drawWidth, toQRgb(color), m_drawMode);
}

void Canvas::fillPixelRect(QRect rect, std::uint32_t color)
{
    rect &= m_image.rect();
    if (rect.isEmpty())
        return;
    detail::rasterFillRect(pixelTarget(m_image), rect, toQRgb(color), m_drawMode);
}

void Canvas::drawDot(QPoint p, std::uint32_t color)
{
    // A width-1 dot is one pixel, so it goes through the rectangle fill and the raster operation
    // is applied once.
    if (m_drawWidth == 1) {
        fillPixelRect(QRect(p, QSize(1, 1)), color);
        return;
    }
    // A round dot: the same shape as the end of a wide line.
    detail::rasterWideLine(pixelTarget(m_image), p, p, m_drawWidth, toQRgb(color), m_drawMode);
}

void Canvas::drawBoxOutline(const QRect& box, std::uint32_t color)
{
    if (m_drawWidth == 1) {
        // In a box one pixel thin, the four sides would lie on the same pixels and combine them
        // repeatedly. Under XOR, for example, they would cancel out, so the run is filled once
        // instead.
        if (box.width() == 1 || box.height() == 1) {
            fillPixelRect(box, color); // a box one pixel thin is one run of pixels
            return;
        }
        // The corners run clockwise on screen, and (i + 1) % 4 closes the outline back at the
        // top-left corner.
        const QPoint corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(),
                                   box.bottomLeft()};
        const detail::DashPattern dash = detail::dashPatternFor(m_drawStyle);
        const detail::PixelTarget target = pixelTarget(m_image);
        for (int i = 0; i < 4; ++i)
            detail::rasterThinLine(target, corners[i], corners[(i + 1) % 4], toQRgb(color),
                                   m_drawMode, dash);
        return;
    }
    // For wide pens the stroke is centred on the edge pixels' centres. For a box at left 10 with
    // width 5, the outline runs from x = 10.5 to 14.5, which are the centres of columns 10 and 14.
    QRectF outline(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
    // InsideSolid pulls the stroke in by half the pen width, so the whole outline stays inside the
    // box. With width 4 and a box covering columns 10 to 19, the rectangle's left edge sits at 12
    // and its stroke covers 10 up to 14.
    if (m_drawStyle == LineStyle::InsideSolid) {
        const double half = m_drawWidth / 2.0;
        outline = QRectF(box.left() + half, box.top() + half, box.width() - m_drawWidth,
                         box.height() - m_drawWidth);
        // When the pen is as wide as the box, no hollow is left, so the box is filled solid
        // instead.
        if (outline.width() <= 0 || outline.height() <= 0) {
            fillPixelRect(box, color);
            return;
        }
    }
    QPainter& p = qtPainter(detail::compositionFor(m_drawMode), currentPen(color, Qt::MiterJoin),
                            BrushKey{});
    p.drawRect(outline);
}

void Canvas::drawBox(QPoint a, QPoint b, std::uint32_t color, bool fillWithPen)
{
    // Built from the corners in order (QRect::normalized would shift them).
    QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
              QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    // Keep the box within reach of the picture: edges beyond the margin
    // cannot show, and huge coordinates would overflow the rasterizer.
    const int margin = static_cast<int>(kClipMargin) + m_drawWidth;
    // Clips the box to the picture plus the margin, so that coordinates stay small.
    box &= m_image.rect().adjusted(-margin, -margin, margin, margin);
    if (box.isEmpty())
        return;
    // BoxFill paints the whole box in the pen colour, and no separate outline is drawn.
    if (fillWithPen) {
        fillPixelRect(box, color);
        return;
    }
    if (m_fillStyle != FillPattern::Transparent) {
        // The fill starts half the pen width, rounded up, inside the box, so it does not overlap
        // the outline's pixels. With width 3 the stroke covers columns left-1 to left+1, and the
        // inset of 2 starts the fill at left+2. With width 1 the inset of 1 skips the border row.
        const int inset = (m_drawWidth + 1) / 2;
        const QRect inner = box.adjusted(inset, inset, -inset, -inset);
        if (m_fillStyle == FillPattern::Solid) {
            // An empty inner rectangle is handled by fillPixelRect, which returns early.
            fillPixelRect(inner, m_fillColor);
        } else if (!inner.isEmpty()) {
            // Patterned fills go through the painter with a transparent pen, so only the brush
            // draws.
            QPainter& p = qtPainter(detail::compositionFor(m_drawMode),
                                    PenKey{0, 1, LineStyle::Transparent, Qt::RoundJoin},
                                    BrushKey{m_fillColor, m_fillStyle});
            p.drawRect(inner);
        }
    }
    if (drawsOutline())
        drawBoxOutline(box, color);
}

void Canvas::drawEllipse(QPoint centre, int rx, int ry, std::uint32_t color,
                         std::optional<double> start, std::optional<double> end)
{
    // Either angle makes this an arc. A negative angle asks for a radius line to that end, and its
    // magnitude is the angle itself.
    const bool arc = start.has_value() || end.has_value();
    const double from = std::abs(start.value_or(0.0));
    const double to = std::abs(end.value_or(2.0 * std::numbers::pi));
    const bool pieFrom = start.value_or(0.0) < 0.0;
    const bool pieTo = end.value_or(0.0) < 0.0;
    // Only a full ellipse, or a pie closed by both radii, is filled.
    const bool filled = m_fillStyle != FillPattern::Transparent && (!arc || (pieFrom && pieTo));

    // For width 1 the box spans the pixel edges from centre minus radius to centre plus radius.
    // For example, centre x 20 with rx 5 gives 15 to 25. Wider pens shift the box by half a pixel,
    // as drawBoxOutline does.
    QRectF box = m_drawWidth == 1 ? QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry)
                                  : QRectF(centre.x() + 0.5 - rx, centre.y() + 0.5 - ry,
                                           2 * rx, 2 * ry);
    if (m_drawStyle == LineStyle::InsideSolid && m_drawWidth > 1) {
        const double half = m_drawWidth / 2.0;
        box.adjust(half, half, -half, -half);
    }
    // Qt counts angles in sixteenths of a degree, counter-clockwise on
    // screen from three o'clock, as the arc arguments do.
    const int startAngle = static_cast<int>(std::lround(from * 180.0 / std::numbers::pi * 16.0));
    // A non-positive span wraps forward by a full turn, so the arc always runs counter-clockwise
    // from start to end. For example, a start of 3π/2 and an end of π/2 give -2880, which becomes
    // 2880. Equal angles give a full circle.
    int span = static_cast<int>(std::lround((to - from) * 180.0 / std::numbers::pi * 16.0));
    if (span <= 0)
        span += 360 * 16;
    const auto closedShape = [&](QPainter& p) {
        if (arc)
            p.drawPie(box, startAngle, span);
        else
            p.drawEllipse(box);
    };
    // A filled figure with an outline goes through the scratch mask, so that no pixel under the
    // pen is also combined with the fill.
    if (filled && drawsOutline()) {
        // The padding of pen width plus one leaves room in the scratch image for the part of a
        // wide stroke that lies outside the box.
        const int reach = m_drawWidth + 1;
        drawOutlinedFill(box.toAlignedRect().adjusted(-reach, -reach, reach, reach),
                         currentPen(color), BrushKey{m_fillColor, m_fillStyle}, closedShape);
        return;
    }
    const BrushKey brush = filled ? BrushKey{m_fillColor, m_fillStyle} : BrushKey{};
    QPainter& p = qtPainter(detail::compositionFor(m_drawMode), currentPen(color), brush);
    if (!arc || (pieFrom && pieTo)) {
        closedShape(p);
        return;
    }
    // This is an open arc, or a pie with only one radius. Qt draws the curve, and each
    // negative-angle radius is then drawn by the pixel rasterizer.
    p.drawArc(box, startAngle, span);
    const QPointF middle = box.center();
    const auto radiusTo = [&](double angle) {
        // The sine is subtracted because angles run counter-clockwise on screen while y grows
        // downward.
        const QPointF rim(middle.x() + box.width() / 2.0 * std::cos(angle),
                          middle.y() - box.height() / 2.0 * std::sin(angle));
        // For wide pens the half-pixel offset is taken back off, because drawSegment expects
        // unshifted pixel coordinates.
        drawSegment(m_drawWidth == 1 ? QPointF(centre) : middle - QPointF(0.5, 0.5),
                    m_drawWidth == 1 ? rim : rim - QPointF(0.5, 0.5), color);
    };
    if (pieFrom)
        radiusTo(from);
    if (pieTo)
        radiusTo(to);
}

// --- graphics methods -----------------------------------------------------------

void Canvas::PSet(double x, double y, std::optional<std::uint32_t> color)
{
    // The current position moves even when nothing is drawn, so a later LineTo continues from this
    // point.
    m_currentX = x;
    m_currentY = y;
    if (m_image.isNull() || m_drawMode == PenMode::Nop)
        return;
    // Only the low 24 bits of the colour are kept, and any higher byte is dropped.
    drawDot(pixelOf(x, y), color.value_or(m_foreColor) & 0xFFFFFFu);
    changed();
}

void Canvas::Line(double x1, double y1, double x2, double y2,
                  std::optional<std::uint32_t> color, LineOpt opt)
{
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull() || m_drawMode == PenMode::Nop)
        return;
    const std::uint32_t pen = color.value_or(m_foreColor) & 0xFFFFFFu;
    switch (opt) {
    case LineOpt::None:
        // A plain line with a Transparent style draws nothing. Boxes decide about their outline
        // inside drawBox.
        if (drawsOutline())
            drawSegment(toPixel({x1, y1}), toPixel({x2, y2}), pen);
        break;
    case LineOpt::Box: drawBox(pixelOf(x1, y1), pixelOf(x2, y2), pen, false); break;
    case LineOpt::BoxFill: drawBox(pixelOf(x1, y1), pixelOf(x2, y2), pen, true); break;
    }
    changed();
}

void Canvas::LineTo(double x2, double y2, std::optional<std::uint32_t> color, LineOpt opt)
{
    // Starts from the position left by the last PSet, Line or Circle.
    Line(m_currentX, m_currentY, x2, y2, color, opt);
}

void Canvas::Circle(double x, double y, double radius, std::optional<std::uint32_t> color,
                    std::optional<double> start, std::optional<double> end, double aspect)
{
    m_currentX = x;
    m_currentY = y;
    if (m_image.isNull() || m_drawMode == PenMode::Nop)
        return;
    // The radius is scaled by the horizontal units only. The aspect then squeezes one axis: with
    // radius 100 px, an aspect of 0.5 gives rx 100 and ry 50, while an aspect of 2 gives rx 50 and
    // ry 100.
    const double radiusPx = std::abs(radius * m_pxPerUnitX);
    aspect = std::abs(aspect);
    if (!std::isfinite(radiusPx) || !std::isfinite(aspect))
        return;
    const double rx = aspect < 1.0 ? radiusPx : radiusPx / aspect;
    const double ry = aspect < 1.0 ? radiusPx * aspect : radiusPx;
    // Figures whose radius is beyond the limit are skipped.
    if (rx > kMaxRadiusPx || ry > kMaxRadiusPx)
        return;
    const int irx = static_cast<int>(std::lround(rx));
    const int iry = static_cast<int>(std::lround(ry));
    const QPoint centre = pixelOf(x, y);
    const int reach = m_drawWidth + 1;
    // The bounds include the pen's reach, so a circle that lies wholly off the picture is skipped
    // before any painting.
    const QRect bounds(centre.x() - irx - reach, centre.y() - iry - reach,
                       2 * (irx + reach) + 1, 2 * (iry + reach) + 1);
    if (!bounds.intersects(m_image.rect()))
        return;
    const std::uint32_t pen = color.value_or(m_foreColor) & 0xFFFFFFu;
    // When both radii round to zero, the figure is drawn as a dot.
    if (irx == 0 && iry == 0)
        drawDot(centre, pen);
    else
        drawEllipse(centre, irx, iry, pen, start, end);
    changed();
}

void Canvas::Polygon(const QPolygon& pixelPoints, std::uint32_t fillColor)
{
    Polygon(QPolygonF(pixelPoints), fillColor);
}

void Canvas::Polygon(const QPolygonF& pixelPoints, std::uint32_t fillColor)
{
    // Fewer than two points make no figure.
    if (m_image.isNull() || m_drawMode == PenMode::Nop || pixelPoints.size() < 2)
        return;
    // Wide pens get the same half-pixel shift as boxes and ellipses.
    const double offset = m_drawWidth == 1 ? 0.0 : 0.5;
    QPolygonF polygon;
    polygon.reserve(pixelPoints.size());
    for (const QPointF& p : pixelPoints) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;  // no figure has a vertex at infinity
        polygon.append(QPointF(p.x() + offset, p.y() + offset));
    }
    const double margin = kClipMargin + m_drawWidth;
    const QRectF reach = QRectF(m_image.rect()).adjusted(-margin, -margin, margin, margin);
    // The polygon is clipped only when it reaches beyond the margin. Clipping keeps the
    // coordinates small enough for the rasterizer.
    if (!reach.contains(polygon.boundingRect())) {
        polygon = clipPolygon(polygon, reach);
        if (polygon.size() < 2)
            return;
    }
    // The fill is always solid in the given colour and ignores m_fillStyle, while the outline
    // takes the foreground colour.
    const BrushKey brush{fillColor & 0xFFFFFFu, FillPattern::Solid};
    const auto shape = [&polygon](QPainter& p) { p.drawPolygon(polygon); };
    if (drawsOutline()) {
        const int pad = m_drawWidth + 1;
        drawOutlinedFill(polygon.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad),
                         currentPen(m_foreColor), brush, shape);
    } else {
        // Here the style is Transparent, so the pen is NoPen and only the fill draws.
        shape(qtPainter(detail::compositionFor(m_drawMode), currentPen(m_foreColor), brush));
    }
    changed();
}

} // namespace platform
