// SPDX-License-Identifier: LicenseRef-Tavelcor
// Every handler that the windows' designs give an event, wired to its
// control as each program wires it: a table per window of the handlers with
// behaviour, named as the design names them (Control_Event), each checked
// for a handler on its control's event. A handler left unwired fails its row
// with its name. The handlers wired last are also driven here as a user
// drives them, through the whole program's wiring.
//
// Not in the tables: events the designs give no behaviour (the main window's
// Check8 to Check10, Option26 to Option28, the click of Option13 and of
// Label24, Command3's click, Command30; ORBELA's Check1_Click and
// Text1_Change), controls the designs leave out (the on-form keypad
// Command59 of the main window and its Timer7: KINTAB stands for them), and
// the rows of the catalogue editors, whose fields are wired one by one (their
// own tests drive them).
#include "window_surroundings.h"

#include "gps/gui/form1.h"
#include "keypad/gui/form1.h"
#include "keypad/gui/jyouken.h"
#include "keypad/gui/module1.h"
#include "main/app/app_context.h"
#include "main/app/app_forms.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/background/danmen_frm.h"
#include "main/gui/background/haikei.h"
#include "main/gui/background/kiyaku.h"
#include "main/gui/background/photo_viewer.h"
#include "main/gui/background/raster_set.h"
#include "main/gui/edit/crtext.h"
#include "main/gui/edit/koho.h"
#include "main/gui/edit/last_name_form.h"
#include "main/gui/edit/mesgbox.h"
#include "main/gui/edit/plist.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/edit/xyin2.h"
#include "main/gui/export/simasave.h"
#include "main/gui/render/color_picker.h"
#include "main/gui/render/cselect.h"
#include "main/gui/render/linewidth.h"
#include "main/gui/render/print_dialog.h"
#include "main/gui/render/znohani.h"
#include "main/gui/survey/gps_window.h"
#include "main/gui/survey/stdisp.h"
#include "main/gui/ui/jyouken.h"
#include "main/gui/ui/pointcat.h"
#include "main/gui/ui/textcat.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/fonts.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::CommandButton;
using platform::Control;
using platform::ControlArray;
using platform::Form;
using platform::Label;
using platform::ListBox;
using platform::Menu;
using platform::OptionButton;
using platform::ScrollBar;
using platform::TextBox;
using platform::TimerControl;
using tavelcor::Plot;
using windows_test::mainWindowWithSite;
using windows_test::Surroundings;
using windows_test::WindowsTest;

/// One handler of a window: its name as the window's design gives it and
/// whether its control's event has a handler.
template <class Window>
struct Handler {
    // The name printed in a failure, in the design's Control_Event form; it is a string literal,
    // so it lives as long as the table.
    const char* name;
    // Reads the event from whichever window it is given and says whether a handler is set; it
    // holds no window itself, so one table can check any instance.
    std::function<bool(Window&)> wired;
};

/// The event `event` (a member of the control's class or of a base) of the
/// window's control `control`.
template <class Window, class ControlType, class Event>
Handler<Window> on(const char* name, ControlType Window::*control, Event event)
{
    // The control and the event are member pointers copied into the lambda: w.*control picks the
    // window's control and .*event picks its event. ControlType and Event are deduced separately,
    // so &Control::Click applies to a CommandButton member and &ControlArray<Label>::MouseDown to
    // an array. The cast asks the event object whether it holds a handler.
    return {name, [control, event](Window& w) { return static_cast<bool>((w.*control).*event); }};
}

/// An event of the window itself.
template <class Window, class Event>
Handler<Window> onForm(const char* name, Event Form::*event)
{
    // The event must be a member of Form itself; w.*event works on any window class derived from
    // Form.
    return {name, [event](Window& w) { return static_cast<bool>(w.*event); }};
}

/// The names of the handlers in `handlers` that have none on their event.
template <class Window>
std::vector<std::string> unwired(Window& window, const std::vector<Handler<Window>>& handlers)
{
    std::vector<std::string> missing;
    for (const Handler<Window>& handler : handlers) {
        // Table order is kept, so a failure lists the unwired names in the order the table gives
        // them; an empty result means every row has a handler.
        if (!handler.wired(window))
            missing.emplace_back(handler.name);
    }
    return missing;
}

// For {"A", "B"} the result is "A, B"; for no names it is empty.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Member pointers named after the design's events, so the tables read like its handler names.
// Those declared on Control serve every control kind derived from it.
constexpr auto Click = &Control::Click;
constexpr auto DblClick = &Control::DblClick;
constexpr auto GotFocus = &Control::GotFocus;
constexpr auto LostFocus = &Control::LostFocus;
constexpr auto MouseDown = &Control::MouseDown;
constexpr auto MouseMove = &Control::MouseMove;
constexpr auto MouseUp = &Control::MouseUp;
constexpr auto KeyDown = &Control::KeyDown;
constexpr auto KeyPress = &Control::KeyPress;
// Change points at TextBox's event only; the combo box and scroll bar rows name ComboBox::Change
// and ScrollBar::Change themselves.
constexpr auto Change = &TextBox::Change;
// Tick points at TimerControl's Timer event.
constexpr auto Tick = &TimerControl::Timer;
// The window's own events, used only through onForm.
constexpr auto Load = &Form::Load;
constexpr auto Activate = &Form::Activate;
constexpr auto Resize = &Form::Resize;
constexpr auto QueryUnload = &Form::QueryUnload;
constexpr auto Unload = &Form::Unload;

// --- the main window ------------------------------------------------------------

std::vector<Handler<Plot>> mainWindowHandlers()
{
    using P = Plot;
    // A fresh table is built on each call. The rows for control arrays (Label24, Option13,
    // Option14, Option8 and Option23) name ControlArray's own event rather than the shared
    // constants, so they check the array's event, not any one element's.
    return {
        // Start-up, layout and shut-down; the plot surface and the status
        // label over it; the timers.
        onForm<P>("Form_Load", Load),
        onForm<P>("Form_Resize", Resize),
        onForm<P>("Form_Unload", Unload),
        on("Picture1_MouseDown", &P::Picture1, MouseDown),
        on("Picture1_MouseMove", &P::Picture1, MouseMove),
        on("Picture1_MouseUp", &P::Picture1, MouseUp),
        on("Picture1_DblClick", &P::Picture1, DblClick),
        on("Picture1_KeyDown", &P::Picture1, KeyDown),
        on("Label28_DblClick", &P::Label28, DblClick),
        on("Label28_MouseDown", &P::Label28, MouseDown),
        on("Label28_MouseMove", &P::Label28, MouseMove),
        on("Label28_MouseUp", &P::Label28, MouseUp),
        on("Timer1_Timer", &P::Timer1, Tick),
        on("Timer2_Timer", &P::Timer2, Tick),
        on("Timer3_Timer", &P::Timer3, Tick),
        on("Timer4_Timer", &P::Timer4, Tick),
        on("Timer5_Timer", &P::Timer5, Tick),
        on("Timer6_Timer", &P::Timer6, Tick),
        // Pan pads, zooms and views act at the press; the four arrows, ＋, －,
        // × and 標準 at the click too.
        on("Command2_MouseDown", &P::Command2, MouseDown),
        on("Command3_MouseDown", &P::Command3, MouseDown),
        on("Command4_MouseDown", &P::Command4, MouseDown),
        on("Command4_Click", &P::Command4, Click),
        on("Command5_MouseDown", &P::Command5, MouseDown),
        on("Command5_Click", &P::Command5, Click),
        on("Command7_MouseDown", &P::Command7, MouseDown),
        on("Command7_Click", &P::Command7, Click),
        on("Command8_MouseDown", &P::Command8, MouseDown),
        on("Command12_MouseDown", &P::Command12, MouseDown),
        on("Command12_Click", &P::Command12, Click),
        on("Command13_MouseDown", &P::Command13, MouseDown),
        on("Command14_MouseDown", &P::Command14, MouseDown),
        on("Command14_Click", &P::Command14, Click),
        on("Command15_MouseDown", &P::Command15, MouseDown),
        on("Command16_MouseDown", &P::Command16, MouseDown),
        on("Command16_Click", &P::Command16, Click),
        on("Command17_MouseDown", &P::Command17, MouseDown),
        on("Command39_MouseDown", &P::Command39, MouseDown),
        on("Command40_MouseDown", &P::Command40, MouseDown),
        on("Command41_MouseDown", &P::Command41, MouseDown),
        on("Command66_Click", &P::Command66, Click),
        on("Command67_Click", &P::Command67, Click),
        on("Command68_MouseDown", &P::Command68, MouseDown),
        on("Command69_MouseDown", &P::Command69, MouseDown),
        on("Command70_MouseDown", &P::Command70, MouseDown),
        on("Command71_MouseDown", &P::Command71, MouseDown),
        on("Command72_MouseDown", &P::Command72, MouseDown),
        on("Command73_MouseDown", &P::Command73, MouseDown),
        on("Command74_MouseDown", &P::Command74, MouseDown),
        on("Command75_MouseDown", &P::Command75, MouseDown),
        on("Command76_MouseDown", &P::Command76, MouseDown),
        on("Command77_MouseDown", &P::Command77, MouseDown),
        on("Command78_MouseDown", &P::Command78, MouseDown),
        // Display switches and the labels that work them.
        on("Check1_Click", &P::Check1, Click),
        on("Check2_Click", &P::Check2, Click),
        on("Check3_Click", &P::Check3, Click),
        on("Check4_Click", &P::Check4, Click),
        on("Check6_Click", &P::Check6, Click),
        on("Check7_Click", &P::Check7, Click),
        on("Check12_Click", &P::Check12, Click),
        on("Check13_Click", &P::Check13, Click),
        on("Check14_Click", &P::Check14, Click),
        on("Check15_Click", &P::Check15, Click),
        on("Check16_Click", &P::Check16, Click),
        on("Check17_Click", &P::Check17, Click),
        on("Check18_Click", &P::Check18, Click),
        on("Check19_Click", &P::Check19, Click),
        on("Check20_Click", &P::Check20, Click),
        on("Check21_Click", &P::Check21, Click),
        on("Check22_Click", &P::Check22, Click),
        on("Check23_Click", &P::Check23, Click),
        on("Check26_Click", &P::Check26, Click),
        on("Check27_Click", &P::Check27, Click),
        on("Check28_Click", &P::Check28, Click),
        on("Check30_Click", &P::Check30, Click),
        on("Check31_Click", &P::Check31, Click),
        on("Check32_Click", &P::Check32, Click),
        on("Check33_Click", &P::Check33, Click),
        on("Check34_Click", &P::Check34, Click),
        on("Check36_Click", &P::Check36, Click),
        on("Label1_Click", &P::Label1, Click),
        on("Label2_Click", &P::Label2, Click),
        on("Label4_Click", &P::Label4, Click),
        on("Label6_Click", &P::Label6, Click),
        on("Label7_Click", &P::Label7, Click),
        on("Label11_Click", &P::Label11, Click),
        on("Label16_Click", &P::Label16, Click),
        on("Label17_Click", &P::Label17, Click),
        on("Label18_Click", &P::Label18, Click),
        on("Label19_Click", &P::Label19, Click),
        on("Label20_Click", &P::Label20, Click),
        on("Label21_Click", &P::Label21, Click),
        on("Label24_MouseDown", &P::Label24, &ControlArray<Label>::MouseDown),
        // The mode options, pickers and search kinds; the panel frames.
        on("Option1_Click", &P::Option1, Click),
        on("Option2_Click", &P::Option2, Click),
        on("Option3_Click", &P::Option3, Click),
        on("Option4_Click", &P::Option4, Click),
        on("Option5_Click", &P::Option5, Click),
        on("Option32_Click", &P::Option32, Click),
        on("Option33_Click", &P::Option33, Click),
        on("Option34_Click", &P::Option34, Click),
        on("Option12_Click", &P::Option12, Click),
        on("Option12_MouseDown", &P::Option12, MouseDown),
        on("Option11_Click", &P::Option11, Click),
        on("Option11_MouseDown", &P::Option11, MouseDown),
        on("Option10_Click", &P::Option10, Click),
        on("Option10_MouseDown", &P::Option10, MouseDown),
        on("Option9_Click", &P::Option9, Click),
        on("Option9_MouseDown", &P::Option9, MouseDown),
        on("Option20_Click", &P::Option20, Click),
        on("Option20_MouseDown", &P::Option20, MouseDown),
        on("Option21_Click", &P::Option21, Click),
        on("Option21_MouseDown", &P::Option21, MouseDown),
        on("Option6_Click", &P::Option6, Click),
        on("Option6_MouseDown", &P::Option6, MouseDown),
        on("Option25_Click", &P::Option25, Click),
        on("Option25_MouseDown", &P::Option25, MouseDown),
        on("Option16_Click", &P::Option16, Click),
        on("Option16_MouseDown", &P::Option16, MouseDown),
        on("Option17_Click", &P::Option17, Click),
        on("Option17_MouseDown", &P::Option17, MouseDown),
        on("Option22_Click", &P::Option22, Click),
        on("Option22_MouseDown", &P::Option22, MouseDown),
        on("Option24_Click", &P::Option24, Click),
        on("Option24_MouseDown", &P::Option24, MouseDown),
        on("Option19_Click", &P::Option19, Click),
        on("Option19_MouseDown", &P::Option19, MouseDown),
        on("Option18_Click", &P::Option18, Click),
        on("Option18_MouseDown", &P::Option18, MouseDown),
        on("Option13_MouseDown", &P::Option13, &ControlArray<OptionButton>::MouseDown),
        on("Option14_Click", &P::Option14, &ControlArray<OptionButton>::Click),
        on("Option8_Click", &P::Option8, &ControlArray<OptionButton>::Click),
        on("Option23_Click", &P::Option23, &ControlArray<OptionButton>::Click),
        on("Option7_Click", &P::Option7, Click),
        on("Option15_Click", &P::Option15, Click),
        on("Option29_Click", &P::Option29, Click),
        on("Option30_Click", &P::Option30, Click),
        on("Option31_Click", &P::Option31, Click),
        on("Frame1_DblClick", &P::Frame1, DblClick),
        on("Frame2_MouseDown", &P::Frame2, MouseDown),
        on("Frame4_MouseMove", &P::Frame4, MouseMove),
        on("Frame9_MouseMove", &P::Frame9, MouseMove),
        on("Frame10_MouseMove", &P::Frame10, MouseMove),
        on("Frame11_MouseMove", &P::Frame11, MouseMove),
        // The operation panels: their openers act at the press of any
        // button as well as at the click.
        on("Command20_Click", &P::Command20, Click),
        on("Command20_MouseDown", &P::Command20, MouseDown),
        on("Command21_Click", &P::Command21, Click),
        on("Command21_MouseDown", &P::Command21, MouseDown),
        on("Command22_Click", &P::Command22, Click),
        on("Command22_MouseDown", &P::Command22, MouseDown),
        on("Command33_Click", &P::Command33, Click),
        on("Command33_MouseDown", &P::Command33, MouseDown),
        on("Command24_Click", &P::Command24, Click),
        on("Command25_Click", &P::Command25, Click),
        on("Command26_Click", &P::Command26, Click),
        on("Command28_Click", &P::Command28, Click),
        on("Command29_Click", &P::Command29, Click),
        on("Command31_Click", &P::Command31, Click),
        on("Command32_MouseDown", &P::Command32, MouseDown),
        on("Command34_Click", &P::Command34, Click),
        on("Command34_GotFocus", &P::Command34, GotFocus),
        on("Command34_LostFocus", &P::Command34, LostFocus),
        on("Command35_Click", &P::Command35, Click),
        on("Command36_Click", &P::Command36, Click),
        on("Command37_Click", &P::Command37, Click),
        on("Command38_MouseDown", &P::Command38, MouseDown),
        on("Command38_MouseUp", &P::Command38, MouseUp),
        on("Command45_Click", &P::Command45, Click),
        on("Command47_Click", &P::Command47, Click),
        on("Command48_Click", &P::Command48, Click),
        on("Command60_Click", &P::Command60, Click),
        on("Command61_Click", &P::Command61, Click),
        on("Command62_Click", &P::Command62, Click),
        on("Command63_Click", &P::Command63, Click),
        // Survey, GPS and the workbook's station frame.
        on("Check5_Click", &P::Check5, Click),
        on("Check29_Click", &P::Check29, Click),
        on("Command6_Click", &P::Command6, Click),
        on("Command43_Click", &P::Command43, Click),
        on("Command49_Click", &P::Command49, Click),
        on("Command50_Click", &P::Command50, Click),
        on("Command51_Click", &P::Command51, Click),
        on("Command54_Click", &P::Command54, Click),
        on("Text10_Change", &P::Text10, Change),
        // Search, background, web maps, exports, printing and the save.
        on("Command18_Click", &P::Command18, Click),
        on("Command27_Click", &P::Command27, Click),
        on("Command44_Click", &P::Command44, Click),
        on("Command80_Click", &P::Command80, Click),
        on("Command52_Click", &P::Command52, Click),
        on("Command79_Click", &P::Command79, Click),
        on("Command46_Click", &P::Command46, Click),
        on("Command56_Click", &P::Command56, Click),
        on("Command58_Click", &P::Command58, Click),
        on("Command57_Click", &P::Command57, Click),
        on("Command1_Click", &P::Command1, Click),
        on("Command10_Click", &P::Command10, Click),
        on("Command82_Click", &P::Command82, Click),
        on("Command11_Click", &P::Command11, Click),
        on("Command23_Click", &P::Command23, Click),
        // The remaining buttons and the text fields.
        on("Command9_Click", &P::Command9, Click),
        on("Command19_Click", &P::Command19, Click),
        on("Command42_Click", &P::Command42, Click),
        on("Command53_Click", &P::Command53, Click),
        on("Command55_Click", &P::Command55, Click),
        on("Command64_Click", &P::Command64, Click),
        on("Command65_Click", &P::Command65, Click),
        on("Command81_Click", &P::Command81, Click),
        on("Command83_Click", &P::Command83, Click),
        on("Command84_Click", &P::Command84, Click),
        on("Command85_Click", &P::Command85, Click),
        on("Command86_Click", &P::Command86, Click),
        on("Text1_DblClick", &P::Text1, DblClick),
        on("Text1_GotFocus", &P::Text1, GotFocus),
        on("Text1_KeyDown", &P::Text1, KeyDown),
        on("Text1_KeyPress", &P::Text1, KeyPress),
        on("Text4_DblClick", &P::Text4, DblClick),
        on("Text4_KeyDown", &P::Text4, KeyDown),
        on("Text6_Change", &P::Text6, Change),
        on("Text6_GotFocus", &P::Text6, GotFocus),
        on("Text7_DblClick", &P::Text7, DblClick),
        on("Text8_Change", &P::Text8, Change),
        on("Text8_DblClick", &P::Text8, DblClick),
        on("Text8_GotFocus", &P::Text8, GotFocus),
        on("Text14_DblClick", &P::Text14, DblClick),
        on("Text17_Change", &P::Text17, Change),
        on("Text17_GotFocus", &P::Text17, GotFocus),
        on("Text17_KeyDown", &P::Text17, KeyDown),
    };
}

// --- the main program's other windows -------------------------------------------

template <class Window>
using Handlers = std::vector<Handler<Window>>;

// Every table here lists the window's events first, then its controls. The GPS window is checked
// for Load and Activate, its two buttons and its three check boxes.
Handlers<tavelcor::GPS> gpsWindowHandlers()
{
    using W = tavelcor::GPS;
    return {onForm<W>("Form_Load", Load),           onForm<W>("Form_Activate", Activate),
            on("Command1_Click", &W::Command1, Click), on("Command2_Click", &W::Command2, Click),
            on("Check1_Click", &W::Check1, Click),     on("Check2_Click", &W::Check2, Click),
            on("Check3_Click", &W::Check3, Click)};
}

// The key-in window is checked for QueryUnload but not Activate; only Text1 is checked for
// LostFocus, while all four text boxes are checked for GotFocus.
Handlers<tavelcor::XYIN> keyInHandlers()
{
    using W = tavelcor::XYIN;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_QueryUnload", QueryUnload),
            on("Command1_Click", &W::Command1, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Text1_GotFocus", &W::Text1, GotFocus),
            on("Text2_GotFocus", &W::Text2, GotFocus),
            on("Text3_GotFocus", &W::Text3, GotFocus),
            on("Text4_GotFocus", &W::Text4, GotFocus),
            on("Text1_LostFocus", &W::Text1, LostFocus)};
}

// Two focus handlers, two buttons, Load and Activate.
Handlers<tavelcor::XYIN2> pointMoveHandlers()
{
    using W = tavelcor::XYIN2;
    return {onForm<W>("Form_Load", Load),           onForm<W>("Form_Activate", Activate),
            on("Text1_GotFocus", &W::Text1, GotFocus), on("Text2_GotFocus", &W::Text2, GotFocus),
            on("Command1_Click", &W::Command1, Click), on("Command2_Click", &W::Command2, Click)};
}

// The background dialog is checked for all three of Load, Activate and QueryUnload, as well as its
// buttons and one check box.
Handlers<tavelcor::Haikei> backgroundHandlers()
{
    using W = tavelcor::Haikei;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_QueryUnload", QueryUnload),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click),
            on("Command6_Click", &W::Command6, Click),
            on("Command9_Click", &W::Command9, Click),
            on("Command10_Click", &W::Command10, Click),
            on("Check1_Click", &W::Check1, Click)};
}

// Two options, the double-clicks of Text1 and Text3, and Text9's change are checked along with the
// buttons.
Handlers<tavelcor::Jyouken> settingsHandlers()
{
    using W = tavelcor::Jyouken;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            on("Command1_Click", &W::Command1, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command7_Click", &W::Command7, Click),
            on("Command8_Click", &W::Command8, Click),
            on("Command12_Click", &W::Command12, Click),
            on("Option9_Click", &W::Option9, Click),
            on("Option12_Click", &W::Option12, Click),
            on("Text1_DblClick", &W::Text1, DblClick),
            on("Text3_DblClick", &W::Text3, DblClick),
            on("Text9_Change", &W::Text9, Change)};
}

// The listed buttons are Command2 and Command3; the catalogue's rows, whose fields are wired one
// by one, are left to their own tests.
Handlers<tavelcor::Pointcat> symbolCatalogueHandlers()
{
    using W = tavelcor::Pointcat;
    return {onForm<W>("Form_Load", Load), on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click)};
}

// Text3 is checked for four events: focus in and out, double-click and key-down.
Handlers<tavelcor::Textcat> phraseCatalogueHandlers()
{
    using W = tavelcor::Textcat;
    return {onForm<W>("Form_Load", Load),
            on("Text3_GotFocus", &W::Text3, GotFocus),
            on("Text3_LostFocus", &W::Text3, LostFocus),
            on("Text3_DblClick", &W::Text3, DblClick),
            on("Text3_KeyDown", &W::Text3, KeyDown),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click),
            on("Command6_Click", &W::Command6, Click),
            on("Command7_Click", &W::Command7, Click)};
}

// Combo1 is checked for both Click and Change; Change names ComboBox's own member because the
// shared Change constant is TextBox's.
Handlers<tavelcor::Prtout> printDialogHandlers()
{
    using W = tavelcor::Prtout;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_QueryUnload", QueryUnload),
            on("Combo1_Click", &W::Combo1, Click),
            on("Combo1_Change", &W::Combo1, &ComboBox::Change),
            on("Option1_Click", &W::Option1, Click),
            on("Option2_Click", &W::Option2, Click),
            on("Option3_Click", &W::Option3, Click),
            on("Option4_Click", &W::Option4, Click),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click)};
}

// One button, with the Load and Unload events.
Handlers<tavelcor::Color> colourPickerHandlers()
{
    using W = tavelcor::Color;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click)};
}

// The ten buttons Command1 to Command10, with Load and Unload.
Handlers<tavelcor::Cselect> shownColourHandlers()
{
    using W = tavelcor::Cselect;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click),
            on("Command6_Click", &W::Command6, Click),
            on("Command7_Click", &W::Command7, Click),
            on("Command8_Click", &W::Command8, Click),
            on("Command9_Click", &W::Command9, Click),
            on("Command10_Click", &W::Command10, Click)};
}

// Load and the two buttons.
Handlers<tavelcor::Linewidth> lineWidthHandlers()
{
    using W = tavelcor::Linewidth;
    return {onForm<W>("Form_Load", Load), on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click)};
}

// Load and Unload with two buttons.
Handlers<tavelcor::ZnoHani> numberRangeHandlers()
{
    using W = tavelcor::ZnoHani;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click), on("Command2_Click", &W::Command2, Click)};
}

// Text1 is a control array, so its GotFocus row checks the array's event, not an element's.
Handlers<tavelcor::Crtext> lineEditorHandlers()
{
    using W = tavelcor::Crtext;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command11_Click", &W::Command11, Click),
            on("Text1_GotFocus", &W::Text1, &ControlArray<TextBox>::GotFocus)};
}

// List1 is checked for both Click and DblClick, beside three buttons.
Handlers<tavelcor::Koho> nameCandidateHandlers()
{
    using W = tavelcor::Koho;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            on("List1_Click", &W::List1, Click),
            on("List1_DblClick", &W::List1, DblClick),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click)};
}

// Text2's GotFocus and two buttons.
Handlers<tavelcor::LastName> lastNameHandlers()
{
    using W = tavelcor::LastName;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Activate", Activate),
            on("Text2_GotFocus", &W::Text2, GotFocus), on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click)};
}

// QueryUnload, two list events and two text events beside the buttons.
Handlers<tavelcor::Plist> phraseListHandlers()
{
    using W = tavelcor::Plist;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_QueryUnload", QueryUnload),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("List1_Click", &W::List1, Click),
            on("List1_DblClick", &W::List1, DblClick),
            on("Text1_DblClick", &W::Text1, DblClick),
            on("Text1_KeyDown", &W::Text1, KeyDown)};
}

// The yes-no window is checked for Activate but not for Load.
Handlers<tavelcor::MESGBOX> yesNoHandlers()
{
    using W = tavelcor::MESGBOX;
    return {onForm<W>("Form_Activate", Activate), on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click)};
}

// Load, Activate and one button.
Handlers<tavelcor::Kiyaku> termsNoticeHandlers()
{
    using W = tavelcor::Kiyaku;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Activate", Activate),
            on("Command1_Click", &W::Command1, Click)};
}

// Load, Unload and four buttons.
Handlers<tavelcor::RasterSet> rasterPlacementHandlers()
{
    using W = tavelcor::RasterSet;
    return {onForm<W>("Form_Load", Load),           onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click), on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click), on("Command4_Click", &W::Command4, Click)};
}

// Ten buttons (Command9 has no row), then Picture1's press, move and release.
Handlers<tavelcor::Jpegdisp> photoViewerHandlers()
{
    using W = tavelcor::Jpegdisp;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click),
            on("Command6_Click", &W::Command6, Click),
            on("Command7_Click", &W::Command7, Click),
            on("Command8_Click", &W::Command8, Click),
            on("Command10_Click", &W::Command10, Click),
            on("Command11_Click", &W::Command11, Click),
            on("Picture1_MouseDown", &W::Picture1, MouseDown),
            on("Picture1_MouseMove", &W::Picture1, MouseMove),
            on("Picture1_MouseUp", &W::Picture1, MouseUp)};
}

// Only the window's own events; no control has a row.
Handlers<tavelcor::DanmenFrm> profileDialogHandlers()
{
    using W = tavelcor::DanmenFrm;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_QueryUnload", QueryUnload)};
}

// Text1 is checked for GotFocus only; Text2 and Text3 are checked for Change as well.
Handlers<tavelcor::Simasave> simaOptionHandlers()
{
    using W = tavelcor::Simasave;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            onForm<W>("Form_Unload", Unload),
            on("Check1_Click", &W::Check1, Click),
            on("Text2_Change", &W::Text2, Change),
            on("Text3_Change", &W::Text3, Change),
            on("Text1_GotFocus", &W::Text1, GotFocus),
            on("Text2_GotFocus", &W::Text2, GotFocus),
            on("Text3_GotFocus", &W::Text3, GotFocus),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click)};
}

// Only Load, Activate and Resize.
Handlers<tavelcor::Stdisp> reportHandlers()
{
    using W = tavelcor::Stdisp;
    return {onForm<W>("Form_Load", Load), onForm<W>("Form_Activate", Activate), onForm<W>("Form_Resize", Resize)};
}

Handlers<tavelcor::Backup> backupHandlers()
{
    // A single row; the class is named in full, since there is no alias W here.
    return {onForm<tavelcor::Backup>("Form_Activate", Activate)};
}

// --- ORBELA and KINTAB ------------------------------------------------------------

Handlers<orbela::Form1> orbelaHandlers()
{
    using W = orbela::Form1;
    // MSComm1's row points at SerialPort's OnComm, an event outside Control, and is deduced like
    // any other.
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_QueryUnload", QueryUnload),
            onForm<W>("Form_Unload", Unload),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Command3_Click", &W::Command3, Click),
            on("Command4_Click", &W::Command4, Click),
            on("Command5_Click", &W::Command5, Click),
            on("Option1_Click", &W::Option1, Click),
            on("Option2_Click", &W::Option2, Click),
            on("Option6_Click", &W::Option6, Click),
            on("Option7_Click", &W::Option7, Click),
            on("Option8_Click", &W::Option8, Click),
            on("Text2_Change", &W::Text2, Change),
            on("Text4_DblClick", &W::Text4, DblClick),
            on("Text6_Change", &W::Text6, Change),
            on("Text10_Change", &W::Text10, Change),
            on("Timer1_Timer", &W::Timer1, Tick),
            on("MSComm1_OnComm", &W::MSComm1, &platform::SerialPort::OnComm)};
}

// Command59 here is the keypad's own control array; its row checks the array's MouseDown.
Handlers<kintab::Form1> keypadHandlers()
{
    using W = kintab::Form1;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_QueryUnload", QueryUnload),
            onForm<W>("Form_Unload", Unload),
            onForm<W>("Form_Resize", Resize),
            on("Timer1_Timer", &W::Timer1, Tick),
            on("Command59_MouseDown", &W::Command59, &ControlArray<CommandButton>::MouseDown),
            on("Frame14_MouseDown", &W::Frame14, MouseDown)};
}

// HScroll1's Change names ScrollBar's member, not the TextBox one.
Handlers<kintab::Jyouken> keypadSettingsHandlers()
{
    using W = kintab::Jyouken;
    return {onForm<W>("Form_Load", Load),
            onForm<W>("Form_Activate", Activate),
            on("Command1_Click", &W::Command1, Click),
            on("Command2_Click", &W::Command2, Click),
            on("Text1_Change", &W::Text1, Change),
            on("Text2_Change", &W::Text2, Change),
            on("Text3_Change", &W::Text3, Change),
            on("Check1_Click", &W::Check1, Click),
            on("Check2_Click", &W::Check2, Click),
            on("HScroll1_Change", &W::HScroll1, &ScrollBar::Change)};
}

// --- the table of windows -------------------------------------------------------------

/// A window opened as its program opens it, with the names of its handlers
/// that have none on their event.
struct WindowRow {
    // Used as the gtest parameter's name, so it must be unique among the rows and made only of
    // letters, digits and underscores.
    const char* name;
    // Opens the window in the given surroundings and returns the names that unwired reports.
    std::function<std::vector<std::string>(Surroundings&)> unwiredHandlers;
};

/// A window of the main program (Holder() is its accessor), loaded over the
/// main window with the sample site.
template <auto Holder, class Window>
WindowRow mainProgramWindow(const char* name, Handlers<Window> (*handlers)())
{
    // Holder is a function passed as a template argument, for example tavelcor::gpsForm, and
    // instance() on its result gives the window. The main window with the sample site is set up
    // first, so the window opens over it.
    return {name, [handlers](Surroundings& s) {
                mainWindowWithSite(s);
                // handlers() builds its table afresh for each run.
                return unwired(Holder().instance(), handlers());
            }};
}

// Points the keypad's window services at the test desktop.
void useKeypadDesktop(Surroundings& s)
{
    // The keypad state is reset first, then the services are moved in whole, so every keypad row
    // starts from the same state.
    kintab::resetKeypadState();
    kintab::KeypadServices services;
    services.windows = &s.desktop;
    kintab::installServices(std::move(services));
}

const std::vector<WindowRow>& windows()
{
    // Built once, on the first call. The lambdas capture nothing, so one table serves every test,
    // each passing its own surroundings. A row's index is its test parameter, so the order of the
    // rows fixes which test checks which window.
    static const std::vector<WindowRow> rows = {
        {"TavelcorMain", [](Surroundings& s) { return unwired(mainWindowWithSite(s), mainWindowHandlers()); }},
        mainProgramWindow<tavelcor::gpsForm>("TavelcorGpsWindow", gpsWindowHandlers),
        mainProgramWindow<tavelcor::xyinForm>("TavelcorCoordinateKeyIn", keyInHandlers),
        mainProgramWindow<tavelcor::xyin2Form>("TavelcorPointMove", pointMoveHandlers),
        mainProgramWindow<tavelcor::haikeiForm>("TavelcorBackgroundDialog", backgroundHandlers),
        mainProgramWindow<tavelcor::jyoukenForm>("TavelcorSettings", settingsHandlers),
        mainProgramWindow<tavelcor::pointcatForm>("TavelcorPointCatalogue", symbolCatalogueHandlers),
        mainProgramWindow<tavelcor::textcatForm>("TavelcorPhraseCatalogue", phraseCatalogueHandlers),
        mainProgramWindow<tavelcor::prtoutForm>("TavelcorPrintDialog", printDialogHandlers),
        mainProgramWindow<tavelcor::colorForm>("TavelcorColourPicker", colourPickerHandlers),
        mainProgramWindow<tavelcor::cselectForm>("TavelcorShownColours", shownColourHandlers),
        mainProgramWindow<tavelcor::linewidthForm>("TavelcorLineWidths", lineWidthHandlers),
        mainProgramWindow<tavelcor::znoHaniForm>("TavelcorNumberRanges", numberRangeHandlers),
        mainProgramWindow<tavelcor::crtextForm>("TavelcorLineEditor", lineEditorHandlers),
        mainProgramWindow<tavelcor::kohoForm>("TavelcorNameCandidates", nameCandidateHandlers),
        mainProgramWindow<tavelcor::lastNameForm>("TavelcorLastNames", lastNameHandlers),
        mainProgramWindow<tavelcor::plistForm>("TavelcorPhraseList", phraseListHandlers),
        mainProgramWindow<tavelcor::mesgboxForm>("TavelcorYesNo", yesNoHandlers),
        mainProgramWindow<tavelcor::kiyakuForm>("TavelcorTermsNotice", termsNoticeHandlers),
        mainProgramWindow<tavelcor::rasterSetForm>("TavelcorRasterPlacement", rasterPlacementHandlers),
        mainProgramWindow<tavelcor::jpegdispForm>("TavelcorPhotoViewer", photoViewerHandlers),
        mainProgramWindow<tavelcor::danmenFrmForm>("TavelcorProfileDialog", profileDialogHandlers),
        mainProgramWindow<tavelcor::simasaveForm>("TavelcorSimaOptions", simaOptionHandlers),
        mainProgramWindow<tavelcor::stdispForm>("TavelcorReport", reportHandlers),
        {"TavelcorBackup", [](Surroundings&) { return unwired(tavelcor::backupForm().instance(), backupHandlers()); }},
        {"OrbelaMain", [](Surroundings&) { return unwired(orbela::form1(), orbelaHandlers()); }},
        {"KintabKeypad",
         [](Surroundings& s) {
             useKeypadDesktop(s);
             // The keypad window itself is the one checked.
             return unwired(kintab::form1(), keypadHandlers());
         }},
        {"KintabSettings",
         [](Surroundings& s) {
             useKeypadDesktop(s);
             // The keypad's main form is made first and its result dropped, so the settings window
             // opens with it present, as in its program.
             kintab::form1();
             return unwired(kintab::jyouken(), keypadSettingsHandlers());
         }},
    };
    // A reference to the static table, valid for the whole run.
    return rows;
}

// WindowsTest<> supplies the surroundings that each test uses.
class WindowHandlers : public WindowsTest<> {
protected:
    /// The main window with the sample site, shown and in front.
    Plot& shownMainWindow()
    {
        Plot& w = mainWindowWithSite(surroundings);
        w.Show();
        // setActiveWindow only asks for activation; qWaitForWindowActive waits until the window
        // system grants it, since that may come later.
        QApplication::setActiveWindow(w.window());
        // EXPECT rather than ASSERT: gtest's fatal assertions can be used only in functions
        // returning void, and this one returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.window()));
        return w;
    }
};

// The parameter is an index into windows().
class EveryWindow : public WindowHandlers, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryWindow, HasEveryHandlerOfItsDesignWired)
{
    // at() checks the range; the indices come from windows().size(), so they are always in range.
    const WindowRow& row = windows().at(GetParam());
    const std::vector<std::string> missing = row.unwiredHandlers(surroundings);
    // For example: "TavelcorGpsWindow has no handler on: Check2_Click, Check3_Click".
    EXPECT_TRUE(missing.empty()) << row.name << " has no handler on: " << joined(missing);
}

// The range is half-open, one test per row. The name lambda turns the index into the row's name,
// so a test is reported as
// AllWindows/EveryWindow.HasEveryHandlerOfItsDesignWired/TavelcorGpsWindow.
INSTANTIATE_TEST_SUITE_P(AllWindows, EveryWindow, ::testing::Range<std::size_t>(0, windows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& paramInfo) {
                             return std::string(windows().at(paramInfo.param).name);
                         });

// --- the handlers wired last, driven as a user drives them ---------------------------

/// Types a parcel number into the parcel-number field 地番検索 searches.
void typeParcelNumber(Plot& w, const QString& number)
{
    // A click near the field's corner, as a user would put the caret there.
    QTest::mouseClick(w.Text4.widget(), Qt::LeftButton, {}, QPoint(3, 3));
    // Cleared after the click, so a second call types over the first: "103" after "102" gives
    // "103", not "102103".
    w.Text4.setText(QString());
    // keyClicks sends a press and release for each character, so the field's key handlers see
    // every one.
    QTest::keyClicks(w.Text4.widget(), number);
    // Lets the events posted while typing run before the caller goes on.
    QCoreApplication::processEvents();
}

/// The sample site's parcel 102 (corners K2, K6, K5, K3: north 1000 to 1025,
/// east 2030 to 2055) is selected and in the middle of the view.
void expectParcel102Centred()
{
    // Entry 2 is set to 1 and entry 1 is left at 0: the search selects one parcel.
    EXPECT_EQ(tavelcor::KakuchiSel[2], 1);
    EXPECT_EQ(tavelcor::KakuchiSel[1], 0);
    // The centre is north (1000 + 1025) / 2 = 1012.5 and east (2030 + 2055) / 2 = 2042.5.
    EXPECT_DOUBLE_EQ(tavelcor::ViewCX, 1012.5);
    EXPECT_DOUBLE_EQ(tavelcor::ViewCY, 2042.5);
    // Both sides are 25, so the span is 1.5 × 25 = 37.5.
    EXPECT_DOUBLE_EQ(tavelcor::FitSpanX, 37.5) << "1.5 times the parcel's larger side";
}

TEST_F(WindowHandlers, EnterInTheParcelNumberFieldSearchesAsItsButtonDoes)
{
    Plot& w = shownMainWindow();
    // Fails at once if the field is hidden, rather than with a misleading search result.
    ASSERT_TRUE(w.Text4.Visible());
    typeParcelNumber(w, QStringLiteral("102"));
    // Return goes to the field's own key handling, which must run the search without the button
    // being pressed.
    QTest::keyClick(w.Text4.widget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    expectParcel102Centred();
    // The search leaves the typed number in the field.
    EXPECT_EQ(w.Text4.Text(), QStringLiteral("102"));

    typeParcelNumber(w, QStringLiteral("103"));
    // The expected message is registered before the key is pressed, because it appears while the
    // handler runs; the script answers it with Ok.
    surroundings.script->expectMessage(platform::MsgResult::Ok, QStringLiteral("地番103が見あたりません"));
    QTest::keyClick(w.Text4.widget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(WindowHandlers, ADoubleClickOnTheParcelNumberFieldSearchesAsItsButtonDoes)
{
    Plot& w = shownMainWindow();
    typeParcelNumber(w, QStringLiteral("102"));
    QWidget* field = w.Text4.widget();
    const QPoint at(4, 4);
    // A real double-click arrives as press, release, double-click, release, and the same order is
    // sent here.
    QTest::mousePress(field, Qt::LeftButton, {}, at);
    QTest::mouseRelease(field, Qt::LeftButton, {}, at);
    // Built by hand with both the local and the global position; sendEvent delivers it at once,
    // between the two releases.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(field, &second);
    QTest::mouseRelease(field, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    expectParcel102Centred();
}

TEST_F(WindowHandlers, TheTrackColourButtonSetsTheGpsTrackColour)
{
    Plot& w = shownMainWindow();
    ASSERT_TRUE(w.Command9.Visible());
    // The callback runs while the colour window is modal, and the last argument is the title it
    // expects that window to have.
    surroundings.script->expectModal([](platform::ModalWindow&) {
        tavelcor::Color& chooser = tavelcor::colorPicker();
        // Element 11 of the Option14 array is picked, then Command1 closes the chooser.
        QTest::mouseClick(chooser.Option14(11).widget(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(chooser.Command1.widget(), Qt::LeftButton, {}, QPoint(3, 3));
    }, QStringLiteral("色"));
    // The click comes after the script is set, since the modal window opens inside Command9's
    // handler.
    QTest::mouseClick(w.Command9.widget(), Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    // The option's index is the colour number stored: 11 becomes GpsColor, and Command9 shows
    // QBColor(11).
    EXPECT_EQ(tavelcor::GpsColor, 11);
    EXPECT_EQ(w.Command9.BackColor(), platform::QBColor(11));
}

}  // namespace
