// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/cselect.h"

#include "main/core/render/view_services.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/dialog_support.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"

#include <array>

namespace tavelcor {

namespace {

// Sizes in twips. The gap places the dialog that far inside the main window's top right corner.
constexpr double kFrameWidth = 1100.0;
constexpr double kFrameHeight = 3950.0;
constexpr double kRowHeight = 300.0;
constexpr double kPlacementGap = 400.0;

using ColorTable = FixedTable<std::uint8_t, 0, kColorTableTop>;

void setAll(platform::ControlArray<platform::CheckBox>& boxes, int value)
{
    for (int c : kOfferedColors)
        boxes(c).setValue(value);
}

}  // namespace

Cselect::Cselect() : platform::Form(QStringLiteral("Cselect"))
{
    setCaption(QStringLiteral("表示色選択"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    // Four frames of 1200 twips each (frame plus gap), plus a closing 100: 4 × 1200 + 100 = 4900
    // twips wide.
    setClientSize(4 * (kFrameWidth + 100.0) + 100.0, 5450.0);

    const std::array<platform::Frame*, 4> frames = {&Frame1, &Frame2, &Frame3, &Frame4};
    const std::array<const char16_t*, 4> captions = {u"POINT", u"LINE", u"TEXT", u"手書"};
    const std::array<platform::ControlArray<platform::CheckBox>*, 4> boxes = {&Check1, &Check2, &Check3,
                                                                             &Check4};
    const std::array<platform::CommandButton*, 8> frameButtons = {&Command3, &Command4, &Command5, &Command6,
                                                                  &Command7, &Command8, &Command9, &Command10};
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Frame k starts at 100 + k × 1200, giving 100, 1300, 2500 and 3700.
        const double left = 100.0 + static_cast<double>(k) * (kFrameWidth + 100.0);
        frames[k]->Move(left, 100.0, kFrameWidth, kFrameHeight);
        frames[k]->setCaption(QString::fromUtf16(captions[k]));
        int row = 0;
        for (int c : kOfferedColors) {
            // The box is indexed by colour c, not by row, so Check1(c) reads the box for colour c.
            platform::CheckBox& box = boxes[k]->add(c, *frames[k]);
            // Row r stands at 250 + 300 r. The twelfth box (r = 11) spans 3550 to 3820, inside the
            // 3950-twip frame.
            box.Move(150.0, 250.0 + row * kRowHeight, kFrameWidth - 300.0, 270.0);
            ++row;
        }
        // Frame k owns buttons 2k and 2k+1: Command3 and Command4 for POINT, through Command9 and
        // Command10 for 手書.
        platform::CommandButton& all = *frameButtons[2 * k];
        platform::CommandButton& none = *frameButtons[2 * k + 1];
        all.setCaption(QStringLiteral("全選択"));
        all.Move(left, 4150.0, kFrameWidth, 330.0);
        none.setCaption(QStringLiteral("全解除"));
        none.Move(left, 4520.0, kFrameWidth, 330.0);
        platform::ControlArray<platform::CheckBox>& frameBoxes = *boxes[k];
        // The lambdas keep references to the form's own arrays, which live as long as the form.
        all.Click = [&frameBoxes] { setAll(frameBoxes, 1); };
        none.Click = [&frameBoxes] { setAll(frameBoxes, 0); };
    }
    Command1.setCaption(QStringLiteral("再表示"));
    Command1.Move(100.0, 4950.0, 2300.0, 400.0);
    Command2.setCaption(QStringLiteral("閉じる"));
    Command2.Move(2500.0, 4950.0, 2300.0, 400.0);

    Load = [this] { Form_Load(); };
    // The dialog is re-placed every time it is activated, so it follows the main window.
    Activate = [this] { placeTopRight(*this, plot(), kPlacementGap); };
    // Every way of closing applies the boxes; closing cannot be refused.
    Unload = [this](int&) {
        // Command2_Click applies the boxes and then unloads, which reaches this handler again. The
        // redraw after closing happens only here.
        applyBoxes();
        crtplot();
    };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Cselect::Form_Load()
{
    clearTabStops(*this);
    hideBackgroundWindow();
    // A flag other than 0 and 1 (only from an edited settings file) shows
    // as ticked: the items of that colour are shown.
    const std::array<std::pair<platform::ControlArray<platform::CheckBox>*, const ColorTable*>, 4> rows = {{
        {&Check1, &PointColorShown},
        {&Check2, &LineColorShown},
        {&Check3, &TxtColorShown},
        {&Check4, &TegakiColorShown},
    }};
    for (const auto& [boxes, table] : rows) {
        for (int c : kOfferedColors) {
            platform::CheckBox& box = (*boxes)(c);
            box.setBackColor(platform::QBColor(c));
            // Only a zero flag leaves the box unticked.
            box.setValue((*table)[c] != 0 ? 1 : 0);
        }
    }
}

void Cselect::applyBoxes()
{
    for (int c : kOfferedColors) {
        // A greyed box (value 2) is stored as 1, like a ticked one.
        PointColorShown[c] = Check1(c).Value() != 0 ? 1 : 0;
        LineColorShown[c] = Check2(c).Value() != 0 ? 1 : 0;
        TxtColorShown[c] = Check3(c).Value() != 0 ? 1 : 0;
        TegakiColorShown[c] = Check4(c).Value() != 0 ? 1 : 0;
    }
}

// Applies and redraws while the dialog stays open.
void Cselect::Command1_Click()
{
    applyBoxes();
    crtplot();
}

void Cselect::Command2_Click()
{
    applyBoxes();
    platform::Unload(*this);
}

platform::FormHolder<Cselect>& cselectForm()
{
    // Created on the first call and kept for the rest of the program.
    static platform::FormHolder<Cselect> holder;
    return holder;
}

}  // namespace tavelcor
