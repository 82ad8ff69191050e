// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/gauges.h"

#include "platform/gui/canvas/colors.h"

#include <QPainter>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The bar's own scale is always 0 to 10000, whatever Min and Max are, and refresh maps Value into
// it, so even a range such as 0 to 0.001 moves the bar smoothly.
constexpr int kGaugeSteps = 10000;  // the widget's own scale: fine enough for any range
// The widest pen setBorderWidth accepts, in pixels.
constexpr int kWidestLine = 8192;

// Paints a straight line between two points of its own rectangle.
class LineWidget final : public QWidget {
public:
    explicit LineWidget(QWidget* parent) : QWidget(parent)
    {
        // Clicks pass through to whatever lies under the line, and with no system background only
        // the pen stroke is painted over the container.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // End points in the widget's own pixels, relative to its corner as place sets them.
    QPointF from;
    QPointF to;
    QColor color = Qt::black;
    int width = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The round cap reaches half a pen width beyond each end point, which is why place pads
        // the box on every side.
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
    }
};

}  // namespace

// --- ProgressBar ---------------------------------------------------------------

ProgressBar::ProgressBar(Container& container, QString name) : Control(container, std::move(name))
{
    auto* bar = new QProgressBar(container.clientWidget());
    bar->setRange(0, kGaugeSteps);
    bar->setTextVisible(false);
    attach(bar);
    refresh();
}

void ProgressBar::refresh()
{
    // The setters keep Min below Max, so the division never sees zero. Example: Min 0, Max 200,
    // Value 50 gives a share of 0.25 and a bar at 2500 of 10000.
    const double share = (mValue - mMin) / (mMax - mMin);
    static_cast<QProgressBar*>(widget())->setValue(static_cast<int>(std::lround(share * kGaugeSteps)));
}

bool ProgressBar::setMin(double min)
{
    if (!std::isfinite(min) || min >= mMax)
        return false;
    mMin = min;
    // A Value below the new Min is raised to it, as setMax lowers one above the new Max, so Value
    // always stays within Min..Max.
    mValue = std::max(mValue, mMin);
    refresh();
    return true;
}

bool ProgressBar::setMax(double max)
{
    if (!std::isfinite(max) || max <= mMin)
        return false;
    mMax = max;
    mValue = std::min(mValue, mMax);
    refresh();
    return true;
}

bool ProgressBar::setValue(double value)
{
    // A refused value leaves both Value and the bar as they were.
    if (!std::isfinite(value) || value < mMin || value > mMax)
        return false;
    mValue = value;
    refresh();
    return true;
}

// --- LineControl ----------------------------------------------------------------

LineControl::LineControl(Container& container, QString name) : Control(container, std::move(name))
{
    attach(new LineWidget(container.clientWidget()));
    place();
}

void LineControl::setX1(double x)
{
    mFrom.setX(x);
    place();
}

void LineControl::setY1(double y)
{
    mFrom.setY(y);
    place();
}

void LineControl::setX2(double x)
{
    mTo.setX(x);
    place();
}

void LineControl::setY2(double y)
{
    mTo.setY(y);
    place();
}

void LineControl::setBorderColor(std::uint32_t color)
{
    mColor = color;
    place();
}

bool LineControl::setBorderWidth(int pixels)
{
    if (pixels < 1 || pixels > kWidestLine)
        return false;
    mWidth = pixels;
    place();
    return true;
}

void LineControl::place()
{
    // The widget covers the line with half a pen width to spare on each side.
    const QPointF a = container().unitsToPixels(QRectF(mFrom, mFrom)).topLeft();
    // Each end point goes in as a zero-size rectangle, and its corner is read back in pixels.
    const QPointF b = container().unitsToPixels(QRectF(mTo, mTo)).topLeft();
    // Example: width 5, a (10,20), b (40,5): the margin is 3, the box is QRect(7,2,36,21), and
    // from and to become (3,18) and (33,3). A zero-length line still gets a box at least 2*margin
    // wide.
    const int margin = mWidth / 2 + 1;
    const QRect box = QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                          .toAlignedRect()
                          .adjusted(-margin, -margin, margin, margin);
    auto* line = static_cast<LineWidget*>(widget());
    line->setGeometry(box);
    // The points are made relative to the box because the widget paints in its own coordinates.
    line->from = a - box.topLeft();
    line->to = b - box.topLeft();
    line->color = toQColor(mColor);
    line->width = mWidth;
    line->update();
}

}  // namespace platform
