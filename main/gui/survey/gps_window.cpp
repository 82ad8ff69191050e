// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/survey/gps_window.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/survey_state.h"
#include "main/gui/render/color_picker.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"

namespace tavelcor {

namespace {

// Client size of the window; the activation offsets place it against the main window's right edge,
// and kColourTop places the colour chooser.
constexpr double kWidth = 2700.0;
constexpr double kHeight = 1900.0;
constexpr double kActivateTop = 400.0;
constexpr double kActivateRightGap = 400.0;
constexpr double kColourTop = 500.0;

// A GpsColor outside the 16 QBColor indices falls back to 14, the same rule the track drawing
// uses, so the button shows the colour the track is drawn in.
std::uint32_t trackColour()
{
    return platform::QBColor(GpsColor >= 0 && GpsColor <= 15 ? GpsColor : 14);
}

}  // namespace

GPS::GPS() : platform::Form(QStringLiteral("GPS"))
{
    setCaption(QStringLiteral("GPS表示"));
    setBorderStyle(platform::FormBorder::FixedToolWindow);
    setClientSize(kWidth, kHeight);
    const struct {
        platform::CheckBox* box;
        const char16_t* caption;
    } boxes[] = {{&Check1, u"GPS表示"}, {&Check2, u"軌跡表示"}, {&Check3, u"追従"}};
    // The boxes are stacked 400 apart, at tops 120, 520 and 920.
    double top = 120.0;
    for (const auto& b : boxes) {
        b.box->setCaption(QString::fromUtf16(b.caption));
        b.box->Move(150.0, top, 1300.0, 300.0);
        top += 400.0;
    }
    Command1.setCaption(QStringLiteral("軌跡色"));
    Command1.Move(1550.0, 120.0, 1000.0, 700.0);
    Command2.setCaption(QStringLiteral("閉じる"));
    Command2.Move(1550.0, 1350.0, 1000.0, 400.0);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Each box writes straight into its main-window twin; a changed Check5 fires its handler
    // there, which switches GPS on or off.
    Check1.Click = [this] { plot().Check5.setValue(Check1.Value()); };
    Check2.Click = [this] { plot().Check7.setValue(Check2.Value()); };
    Check3.Click = [this] { plot().Check11.setValue(Check3.Value()); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { platform::Unload(*this); };
}

void GPS::Form_Load()
{
    Command1.setBackColor(trackColour());
    Plot& w = plot();
    Check1.setValue(w.Check5.Value());
    Check2.setValue(w.Check7.Value());
    Check3.setValue(w.Check11.Value());
}

// Runs on every activation, so it replaces any place set before showing: left = main left + main
// width − own width − 400.
void GPS::Form_Activate()
{
    const Plot& w = plot();
    setTop(w.Top() + kActivateTop);
    setLeft(w.Left() + w.Width() - Width() - kActivateRightGap);
}

void GPS::Command1_Click()
{
    Plot& w = plot();
    // Seeds the chooser with the current colour, clamped as above; whatever ColorPick holds after
    // the modal chooser returns becomes the track colour, so an unchanged ColorPick keeps the
    // colour.
    ColorPick = static_cast<std::uint8_t>(GpsColor >= 0 && GpsColor <= 15 ? GpsColor : 14);
    Color& chooser = colorPicker();
    chooser.setTop(w.Top() + kColourTop);
    chooser.setLeft(w.Left() + w.protprp.Left());
    chooser.ShowModal();
    GpsColor = ColorPick;
    // Redraws so the track appears in the new colour, then repaints the button to match.
    crtplot();
    Command1.setBackColor(trackColour());
}

platform::FormHolder<GPS>& gpsForm()
{
    static platform::FormHolder<GPS> holder;
    return holder;
}

}  // namespace tavelcor
