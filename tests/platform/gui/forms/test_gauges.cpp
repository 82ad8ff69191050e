// SPDX-License-Identifier: LicenseRef-Tavelcor
// The progress bar's range and value, and the line control drawn between two
// points of its container.
#include "forms_fixture.h"

#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/gauges.h"

#include <QProgressBar>

#include <limits>

namespace formstest {
namespace {

// Form with a client area of 3000 by 1500 twips, holding a progress bar of 1500 by 300 at the top
// left and a line whose ends each test sets.
class GaugeForm : public platform::Form {
public:
    GaugeForm()
    {
        setClientSize(3000, 1500);
        ProgressBar1.Move(0, 0, 1500, 300);
    }

    platform::ProgressBar ProgressBar1{*this, QStringLiteral("ProgressBar1")};
    platform::LineControl Line1{*this, QStringLiteral("Line1")};
};

class Gauges : public FormsTest {};

// Value is kept between Min and Max: with the default range 0 to 100, a value of 25 puts the
// widget at a quarter of its own maximum.
TEST_F(Gauges, ProgressBarKeepsItsValueInsideTheRange)
{
    GaugeForm f;
    auto* bar = static_cast<QProgressBar*>(f.ProgressBar1.widget());
    EXPECT_DOUBLE_EQ(f.ProgressBar1.Max(), 100.0);
    EXPECT_TRUE(f.ProgressBar1.setValue(25));
    EXPECT_EQ(bar->value(), bar->maximum() / 4);
    // Values above Max, below Min, or NaN are refused and leave the value at 25.
    EXPECT_FALSE(f.ProgressBar1.setValue(101));
    EXPECT_FALSE(f.ProgressBar1.setValue(-1));
    EXPECT_FALSE(f.ProgressBar1.setValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_DOUBLE_EQ(f.ProgressBar1.Value(), 25.0);
    // A Max of 0 is refused; a Max of 20 drops the value from 25 to 20, which is the widget's
    // maximum.
    EXPECT_FALSE(f.ProgressBar1.setMax(0));
    EXPECT_TRUE(f.ProgressBar1.setMax(20));  // pulls the value down
    EXPECT_DOUBLE_EQ(f.ProgressBar1.Value(), 20.0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // A Min equal to Max (20) is refused; with the range 10 to 20, a value of 15 sits half way
    // along.
    EXPECT_FALSE(f.ProgressBar1.setMin(20));
    EXPECT_TRUE(f.ProgressBar1.setMin(10));
    EXPECT_TRUE(f.ProgressBar1.setValue(15));
    EXPECT_EQ(bar->value(), bar->maximum() / 2);
}

// The line from (300, 750) to (2700, 750) twips is, at 15 twips per pixel, a horizontal line at y
// 50 from x 20 to x 180.
TEST_F(Gauges, LineIsDrawnBetweenItsEndsInItsColourAndWidth)
{
    GaugeForm f;
    f.Line1.setX1(300);
    f.Line1.setY1(750);
    f.Line1.setX2(2700);
    f.Line1.setY2(750);
    f.Line1.setBorderColor(platform::QBColor(12));
    EXPECT_TRUE(f.Line1.setBorderWidth(5));
    // A width of 0 is refused and leaves the width at 5.
    EXPECT_FALSE(f.Line1.setBorderWidth(0));
    EXPECT_EQ(f.Line1.BorderWidth(), 5);
    EXPECT_DOUBLE_EQ(f.Line1.X2(), 2700.0);
    f.setBackColor(platform::QBColor(15));
    const QImage shown = f.window()->grab().toImage();
    // The test expects QBColor(12) to draw as pure red and QBColor(15) as white; with width 5 the
    // pixels at y 48 are red and those at y 44 are white, and x 10 lies left of the line's start
    // at x 20.
    EXPECT_EQ(QColor(shown.pixel(100, 50)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(100, 48)), QColor(255, 0, 0)) << "five pixels wide";
    EXPECT_EQ(QColor(shown.pixel(100, 44)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shown.pixel(10, 50)), QColor(255, 255, 255)) << "nothing left of the first end";
}

}  // namespace
}  // namespace formstest
