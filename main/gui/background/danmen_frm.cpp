// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/danmen_frm.h"

#include "main/core/background/profile_view.h"
#include "main/core/state/background_state.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/undo_history.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/numbers.h"

#include <algorithm>

namespace tavelcor {

namespace {

// Client width of the dialog; Label3 and Label4 (left 120, width 5760) end 120 short of it, the
// same margin as their left side.
constexpr double kWidth = 6000.0;
// Form_Activate puts the dialog this far below the main window's top and this far in from its
// right edge.
constexpr double kPlaceGap = 100.0;
// The key code that enterActsAsOk treats as a press of OK.
constexpr int kEnter = 13;

// Ranges of the two number fields.
constexpr double kScaleMin = 1.0;
// Text1_DblClick stops at this bound as well; it does not wrap round to the minimum.
constexpr double kScaleMax = 50.0;
constexpr double kPointsMin = 10.0;
constexpr double kPointsMax = 1000.0;

// The field's text as its numeric value's trimmed number text, brought into
// min..max.
void bringIntoRange(platform::TextBox& field, double min, double max)
{
    // Example for the points field (10..1000): "5" becomes "10", "2000" becomes "1000", and a
    // value already in range is written back in Str's own number form.
    const double value = platform::Val(field.Text());
    if (value < min)
        field.setText(platform::Str(min).trimmed());
    else if (value > max)
        field.setText(platform::Str(max).trimmed());
    else
        field.setText(platform::Str(value).trimmed());
}

// The field's value to the nearest whole number (halves to even).
int wholeValue(const platform::TextBox& field)
{
    // Example: "2.5" gives 2 and "3.5" gives 4. Callers cast the result to narrower types, so
    // Form_QueryUnload brings the fields into range first.
    return platform::CLng(platform::Val(field.Text()));
}

}  // namespace

// The answer follows the main window's caption at the moment of the call; Form_Load reads it once
// and keeps it in mProfileView.
bool isProfileViewInstance()
{
    return plot().Caption().contains(QStringLiteral("地理院標高API"));
}

DanmenFrm::DanmenFrm() : platform::Form(QStringLiteral("DanmenFrm"))
{
    designControls();
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](int&, int) { Form_QueryUnload(); };
    // The refraction note Label4 is visible only while Check1 is checked.
    Check1.Click = [this] { Label4.setVisible(Check1.Value() == platform::check::Checked); };
    // The pitch field can be edited only while the fixed-pitch box is checked.
    Check2.Click = [this] { Text3.setEnabled(Check2.Value() == platform::check::Checked); };
    Text1.DblClick = [this] { Text1_DblClick(); };
    Text1.LostFocus = [this] { bringIntoRange(Text1, kScaleMin, kScaleMax); };
    Text2.LostFocus = [this] { bringIntoRange(Text2, kPointsMin, kPointsMax); };
    // Enter runs OK without the field losing the focus, so LostFocus does not range it;
    // Form_QueryUnload does.
    Text1.KeyPress = [this](int& keyAscii) { enterActsAsOk(keyAscii); };
    Text2.KeyPress = [this](int& keyAscii) { enterActsAsOk(keyAscii); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void DanmenFrm::designControls()
{
    setCaption(QStringLiteral("断面図作成"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    // Height 3800 leaves room for the buttons, which end at 3200 + 450 = 3650.
    setClientSize(kWidth, 3800.0);
    Label1.setCaption(QStringLiteral("縦倍率(1-50)"));
    Label1.Move(120.0, 180.0, 2000.0, 270.0);
    Text1.setText(QStringLiteral("1"));
    Text1.Move(2200.0, 120.0, 900.0, 330.0);
    Label2.setCaption(QStringLiteral("最大点数(10-1000)"));
    Label2.Move(120.0, 600.0, 2000.0, 270.0);
    Text2.setText(QStringLiteral("50"));
    Text2.Move(2200.0, 540.0, 900.0, 330.0);
    Check2.setCaption(QStringLiteral("１０キロ以下の場合、固定ピッチにする"));
    Check2.Move(120.0, 960.0, 4000.0, 300.0);
    Label5.setCaption(QStringLiteral("ピッチ"));
    // Ends a few pixels before its field.
    Label5.Move(4140.0, 990.0, 500.0, 270.0);
    Text3.setText(QStringLiteral("100"));
    Text3.Move(4700.0, 930.0, 600.0, 330.0);
    // Starts disabled to match Check2, which starts unchecked.
    Text3.setEnabled(false);
    Check1.setCaption(QStringLiteral("２点の時、気差球差を考慮する"));
    Check1.Move(120.0, 1350.0, 5100.0, 300.0);
    Label4.setCaption(QStringLiteral("気差球差を考慮する場合は、断面がほぼ直線になるように指示してください"));
    Label4.Move(120.0, 1680.0, 5760.0, 300.0);
    Label4.setVisible(false);
    Check3.setCaption(QStringLiteral("ピッチ点もポイント化する"));
    Check3.Move(120.0, 2250.0, 5100.0, 300.0);
    Label3.setCaption(QStringLiteral("標高を取得するのに、１００点で３０秒から１分ほど時間がかかります"));
    Label3.Move(120.0, 2640.0, 5760.0, 300.0);
    Command1.setCaption(QStringLiteral("Ｏ　Ｋ"));
    Command1.Move(1300.0, 3200.0, 1500.0, 450.0);
    Command2.setCaption(QStringLiteral("CANCEL"));
    Command2.Move(3200.0, 3200.0, 1500.0, 450.0);
}

void DanmenFrm::Form_Load()
{
    // Decided once per load; profileView() reports it.
    mProfileView = isProfileViewInstance();
    if (!mProfileView) {
        // A DanmenMaxPoints of zero falls back to 50. DanmenFixedPitch is cleared on every open,
        // so a fixed pitch holds only when Check2 is checked again before closing.
        if (DanmenMaxPoints == 0)
            DanmenMaxPoints = 50;
        DanmenFixedPitch = 0;
        Text2.setText(platform::Str(DanmenMaxPoints).trimmed());
        Text1.setVisible(false);
        Label1.setVisible(false);
        return;
    }
    // Profile-view instance: hides the sampling controls and shows only the vertical factor.
    Text2.setVisible(false);
    Label2.setVisible(false);
    Text1.setText(platform::Str(DanmenScale).trimmed());
    // Remembers the factor at opening, so rescaleProfileView can stretch by the ratio of the new
    // factor to it.
    DanmenOldScale = DanmenScale;
    Check1.setVisible(false);
    Label3.setVisible(false);
    Check2.setVisible(false);
    Text3.setVisible(false);
}

void DanmenFrm::Form_Activate()
{
    const Plot& window = plot();
    // Top = main top + 100; left = main right − dialog width − 100, so the dialog sits inside the
    // main window's top-right corner.
    setTop(window.Top() + kPlaceGap);
    setLeft(window.Left() + window.Width() - Width() - kPlaceGap);
}

void DanmenFrm::Text1_DblClick()
{
    // Each double-click adds one: 7 becomes 8, and 50 stays at 50.
    const double next = platform::Val(Text1.Text()) + 1.0;
    Text1.setText(platform::Str(std::clamp(next, kScaleMin, kScaleMax)).trimmed());
}

void DanmenFrm::enterActsAsOk(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    // Setting keyAscii to 0 consumes the Enter before OK runs.
    keyAscii = 0;
    Command1_Click();
}

void DanmenFrm::Command1_Click()
{
    // Clamping to 0..32767 keeps the int16 cast in range. The curvature and pitch-point flags are
    // stored only here, so any other way of closing keeps their earlier values.
    DanmenMaxPoints = static_cast<std::int16_t>(std::clamp<int>(wholeValue(Text2), 0, 32767));
    DanmenCurvature = Check1.Value() == platform::check::Checked ? 1 : 0;
    DanmenPitchPoints = Check3.Value() == platform::check::Checked ? 1 : 0;
    platform::Unload(*this);
}

void DanmenFrm::Command2_Click()
{
    DanmenMaxPoints = 1;
    // Unload leads to Form_QueryUnload, which runs on every way of closing.
    platform::Unload(*this);
}

void DanmenFrm::Form_QueryUnload()
{
    // A value confirmed with Enter or by closing never had its field left:
    // bring both into range here too, since the builder divides by the
    // number of points and the rescale by the old factor.
    bringIntoRange(Text1, kScaleMin, kScaleMax);
    bringIntoRange(Text2, kPointsMin, kPointsMax);
    // After ranging, the casts fit: the factor 1..50 into uint8 and the points 10..1000 into
    // int16. Example: "12.5" stays in range and CLng gives 12.
    DanmenScale = static_cast<std::uint8_t>(wholeValue(Text1));
    DanmenMaxPoints = static_cast<std::int16_t>(wholeValue(Text2));
    // The pitch is stored only when the box is checked and positive; otherwise DanmenFixedPitch
    // keeps the 0 that Form_Load set in an ordinary instance.
    const double pitch = platform::Val(Text3.Text());
    if (Check2.Value() == platform::check::Checked && pitch > 0.0)
        DanmenFixedPitch = platform::CLng(pitch);
    if (mProfileView)
        rescaleProfileView();
}

void DanmenFrm::rescaleProfileView() const
{
    // LineSubState is set back to 0 before the stretch and the redraw.
    LineSubState = 0;
    // The old factor is floored at 1 to avoid a division by zero. Example: old 2, new 5 gives 2.5,
    // so every height is multiplied by 2.5.
    const float ratio = static_cast<float>(DanmenScale) / static_cast<float>(std::max<std::uint8_t>(DanmenOldScale, 1));
    if (ratio != 1.0F) {
        // Every place the history's records keep (moves, line ends,
        // computed coordinates left for Redo) is one of the old scale:
        // Undo and Redo would put items back there. The history starts
        // afresh, as after a reload of the coordinates.
        startNewHistory();
        plot().Command61.setVisible(false);
    }
    // The stretch, refit and redraw run on every close, even when the ratio is 1.
    stretchProfileHeights(ratio);
    fitProfileExtent();
    crtplot();
}

platform::FormHolder<DanmenFrm>& danmenFrmForm()
{
    // A function-local static: a single holder for the whole run, created on first use;
    // danmenFrm() takes its instance from it.
    static platform::FormHolder<DanmenFrm> holder;
    return holder;
}

}  // namespace tavelcor
