// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/plot_painter.h"

#include "platform/gui/canvas/canvas.h"

#include <QPolygonF>

namespace tavelcor::render {

// These getters read the canvas on every call, so they reflect a setScale call at once.
double PlotPainter::scaleLeft() const { return mCanvas.ScaleLeft(); }
double PlotPainter::scaleTop() const { return mCanvas.ScaleTop(); }
double PlotPainter::scaleWidth() const { return mCanvas.ScaleWidth(); }
double PlotPainter::scaleHeight() const { return mCanvas.ScaleHeight(); }

void PlotPainter::setScale(double left, double top, double width, double height)
{
    mCanvas.setScaleLeft(left);
    mCanvas.setScaleTop(top);
    mCanvas.setScaleWidth(width);
    mCanvas.setScaleHeight(height);
}

void PlotPainter::setForeColor(std::uint32_t color)
{
    // Only the fore colour and the draw width skip a write of an unchanged value. Fill colour,
    // draw mode and the font setters always pass through to the canvas.
    if (mCanvas.ForeColor() != color)
        mCanvas.setForeColor(color);
}

std::uint32_t PlotPainter::foreColor() const { return mCanvas.ForeColor(); }

void PlotPainter::setDrawMode(int mode) { mCanvas.setDrawMode(mode); }

void PlotPainter::setDrawWidth(int pixels)
{
    if (pixels < 1)
        pixels = 1;  // a width of 0 from an edited settings file draws thin
    // The comparison runs after the clamp, so a call with 0 after a call with 1 leaves the canvas
    // untouched.
    if (mCanvas.DrawWidth() != pixels)
        mCanvas.setDrawWidth(pixels);
}

void PlotPainter::setFillColor(std::uint32_t color) { mCanvas.setFillColor(color); }
void PlotPainter::setFontName(const QString& name) { mCanvas.setFontName(name); }
void PlotPainter::setFontSize(double points) { mCanvas.setFontSize(points); }
double PlotPainter::fontSize() const { return mCanvas.FontSize(); }
void PlotPainter::setFontBold(bool bold) { mCanvas.setFontBold(bold); }
void PlotPainter::setFontUnderline(bool on) { mCanvas.setFontUnderline(on); }
void PlotPainter::setFontStrikethru(bool on) { mCanvas.setFontStrikethru(on); }

void PlotPainter::clear()
{
    mCanvas.Refresh();
    mCanvas.Cls();
}

void PlotPainter::line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    mCanvas.Line(x1, y1, x2, y2, color);
}

void PlotPainter::pset(double x, double y, std::uint32_t color) { mCanvas.PSet(x, y, color); }

void PlotPainter::circle(double x, double y, double radius, std::uint32_t color)
{
    mCanvas.Circle(x, y, radius, color);
}

void PlotPainter::printAt(double x, double y, QStringView text)
{
    // The current point stays set on the canvas after the call, and print() writes at that point.
    mCanvas.setCurrentX(x);
    mCanvas.setCurrentY(y);
    print(text);
}

void PlotPainter::print(QStringView text)
{
    // Each call makes an owned QString copy of the view for the canvas.
    mCanvas.Print(text.toString());
}

void PlotPainter::fillPolygonPixels(std::span<const QPointF> points, std::uint32_t brush,
                                    std::uint32_t pen)
{
    // The span is copied index by index into a polygon of the same size. An empty span gives an
    // empty polygon.
    QPolygonF polygon(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k)
        polygon[static_cast<qsizetype>(k)] = points[k];
    // The pen works by swapping the canvas fore colour for the length of the Polygon call and then
    // putting it back. The caller's fore colour is therefore unchanged, and the swap goes straight
    // to the canvas without setForeColor's check. Draw_Pol, for example, fills with a peach brush
    // and a QBColor(1) pen, then keeps drawing in its own colour.
    const std::uint32_t fore = mCanvas.ForeColor();
    mCanvas.setForeColor(pen);
    mCanvas.Polygon(polygon, brush);
    mCanvas.setForeColor(fore);
}

}  // namespace tavelcor::render
