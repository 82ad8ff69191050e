// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/linewidth.h"

#include "main/core/state/view_state.h"
#include "main/gui/render/dialog_support.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/numbers.h"
#include "platform/gui/canvas/colors.h"

namespace tavelcor {

namespace {

// Row pitch and dialog gap in the form's layout units.
constexpr double kRowHeight = 330.0;
constexpr double kPlacementGap = 100.0;

}  // namespace

LineWidthEntry lineWidthFromText(const QString& text)
{
    // Only the leading number counts; out-of-range or unreadable text gives the default and marks
    // the entry replaced.
    const double value = platform::Val(text);
    if (value < kMinLineWidth || value > kMaxLineWidth)
        return LineWidthEntry{kDefaultLineWidth, true};
    return LineWidthEntry{platform::CByte(value), false};
}

Linewidth::Linewidth() : platform::Form(QStringLiteral("Linewidth"))
{
    setCaption(QStringLiteral("線太さ"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    // Buttons sit below the last row: with 8 offered colours, 100 + 8 × 330 + 100 = 2840, giving a
    // client height of 3340.
    const double buttonsTop = 100.0 + static_cast<double>(kOfferedColors.size()) * kRowHeight + 100.0;
    setClientSize(2600.0, buttonsTop + 500.0);
    int row = 0;
    for (int c : kOfferedColors) {
        const double top = 100.0 + row * kRowHeight;
        Label1.add(c, *this).Move(100.0, top, 300.0, 270.0);
        platform::LineControl& sample = Line1.add(c, *this);
        sample.setX1(500.0);
        // The sample line runs across the row's middle: half of the 270-high swatch and text box
        // is 135.
        sample.setY1(top + 135.0);
        sample.setX2(1700.0);
        sample.setY2(top + 135.0);
        Text1.add(c, *this).Move(1800.0, top, 650.0, 270.0);
        ++row;
    }
    Command2.setCaption(QStringLiteral("変更再表示"));
    Command2.Move(100.0, buttonsTop, 1400.0, 400.0);
    Command1.setCaption(QStringLiteral("閉じる"));
    Command1.Move(1600.0, buttonsTop, 850.0, 400.0);

    Load = [this] { Form_Load(); };
    // Placement runs on every activation, so the dialog follows the plot window each time it is
    // shown.
    Activate = [this] { placeTopRight(*this, plot(), kPlacementGap); };
    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
}

void Linewidth::Form_Load()
{
    // The rows are filled from LineWidthOf on load, so reopening shows the widths in use.
    clearTabStops(*this);
    for (int c : kOfferedColors) {
        Label1(c).setBackColor(platform::QBColor(c));
        Line1(c).setBorderColor(platform::QBColor(c));
        Line1(c).setBorderWidth(LineWidthOf[c]);
        Text1(c).setText(QString::number(LineWidthOf[c]));
    }
}

void Linewidth::Command2_Click()
{
    for (int c : kOfferedColors) {
        const LineWidthEntry entry = lineWidthFromText(Text1(c).Text());
        // A rejected entry is rewritten as the default so the text matches the width stored below.
        if (entry.replaced)
            Text1(c).setText(QString::number(kDefaultLineWidth));
        Line1(c).setBorderWidth(entry.width);
        LineWidthOf[c] = entry.width;
    }
    // The plot is redrawn once, after every colour has been applied.
    crtplot();
}

void Linewidth::Command1_Click()
{
    // Closing applies the entries exactly as the redraw button does before hiding the form.
    Command2_Click();
    Hide();
}

platform::FormHolder<Linewidth>& linewidthForm()
{
    // One holder for the program, made on the first call.
    static platform::FormHolder<Linewidth> holder;
    return holder;
}

}  // namespace tavelcor
