// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "sample_form.h"

namespace formstest {

namespace {

// Builds one mouse log entry: the event name, then button, shift, x and y, joined by spaces. For
// example, ("Label1_MouseDown", 1, 0, 150.0, 75.0) gives "Label1_MouseDown 1 0 150 75", because
// arg(double) writes whole values without a decimal part.
QString mouseEntry(const QString& what, int button, int shift, double x, double y)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(what).arg(button).arg(shift).arg(x).arg(y);
}

}  // namespace

// Option3 and Option4 reuse the places of Option1 and Option2 because each pair sits in its own
// frame, so their positions count from that frame's corner. Frame2 gets no caption. The handlers
// are wired here, in the constructor, so they are already set when Load first runs.
SampleForm::SampleForm() : platform::Form(QStringLiteral("SampleForm"))
{
    setCaption(QStringLiteral("見本"));
    setClientSize(9000, 7500);
    Frame1.Move(120, 120, 2400, 1200);
    Frame1.setCaption(QStringLiteral("操作"));
    Frame2.Move(2640, 120, 2400, 1200);
    Option1.Move(120, 240, 1000, 300);
    Option2.Move(120, 600, 1000, 300);
    Option3.Move(120, 240, 1000, 300);
    Option4.Move(120, 600, 1000, 300);
    Check1.Move(120, 1440, 1500, 300);
    Text1.Move(120, 1800, 2000, 300);
    Text2.Move(120, 2160, 2000, 300);
    Label1.Move(2400, 1800, 1500, 300);
    Label1.setCaption(QStringLiteral("ラベル"));
    Command1.Move(120, 2520, 1200, 400);
    Command1.setCaption(QStringLiteral("Ｏ　Ｋ"));
    Command1.setDefault(true);
    Command2.Move(1440, 2520, 1200, 400);
    Command2.setCaption(QStringLiteral("CANCEL"));
    Command2.setCancel(true);
    Command3.Move(2760, 2520, 1200, 400);
    // Move takes units at 15 per pixel here: 3060 / 15 = 204 and 1860 / 15 = 124.
    Picture1.Move(120, 3000, 3060, 1860);  // 204 x 124 pixels: a 200 x 120 client area
    List1.Move(5200, 120, 2000, 1500);
    Combo1.Move(5200, 1800, 2000, 300);
    HScroll1.Move(5200, 2200, 2000, 255);
    Timer1.setInterval(500);
    wireClicks();
    wireInput();
    // The load count goes into sampleState() rather than into log. The state object is static, so
    // the count survives when the form is unloaded and loaded again.
    Load = [this] {
        ++sampleState().loads;
        note(QStringLiteral("Form_Load"));
    };
    Activate = [this] { note(QStringLiteral("Form_Activate")); };
    Deactivate = [this] { note(QStringLiteral("Form_Deactivate")); };
    Resize = [this] { note(QStringLiteral("Form_Resize")); };
    Timer1.Timer = [this] { note(QStringLiteral("Timer1_Timer")); };
}

void SampleForm::wireClicks()
{
    Option1.Click = [this] { note(QStringLiteral("Option1_Click")); };
    Option2.Click = [this] { note(QStringLiteral("Option2_Click")); };
    Option3.Click = [this] { note(QStringLiteral("Option3_Click")); };
    Option4.Click = [this] { note(QStringLiteral("Option4_Click")); };
    // The entry holds Check1's value as the handler reads it, after the click has changed it.
    Check1.Click = [this] { note(QStringLiteral("Check1_Click %1").arg(Check1.Value())); };
    // The order of steps is fixed: log, then count, then the hook. So entries written by
    // onCommand1 always come after "Command1_Click". An empty onCommand1 is skipped.
    Command1.Click = [this] {
        note(QStringLiteral("Command1_Click"));
        ++sampleState().okClicks;
        if (onCommand1)
            onCommand1();
    };
    Command2.Click = [this] { note(QStringLiteral("Command2_Click")); };
    Command3.Click = [this] { note(QStringLiteral("Command3_Click")); };
    // Logs the list index at the moment of the click, which is the row just chosen.
    List1.Click = [this] { note(QStringLiteral("List1_Click %1").arg(List1.ListIndex())); };
    Combo1.Click = [this] { note(QStringLiteral("Combo1_Click %1").arg(Combo1.ListIndex())); };
    // Combo1 has both a Click and a Change handler, so a test can tell choosing an item from
    // editing the text.
    Combo1.Change = [this] { note(QStringLiteral("Combo1_Change %1").arg(Combo1.Text())); };
    HScroll1.Change = [this] { note(QStringLiteral("HScroll1_Change %1").arg(HScroll1.Value())); };
    Text1.Change = [this] { note(QStringLiteral("Text1_Change %1").arg(Text1.Text())); };
    Label1.Click = [this] { note(QStringLiteral("Label1_Click")); };
    Label1.DblClick = [this] { note(QStringLiteral("Label1_DblClick")); };
}

void SampleForm::wireInput()
{
    // Every mouse handler goes through mouseEntry, so all mouse entries share one layout and can
    // be compared as plain strings.
    Label1.MouseDown = [this](int b, int s, double x, double y) { note(mouseEntry("Label1_MouseDown", b, s, x, y)); };
    Label1.MouseUp = [this](int b, int s, double x, double y) { note(mouseEntry("Label1_MouseUp", b, s, x, y)); };
    Picture1.MouseDown = [this](int b, int s, double x, double y) { note(mouseEntry("Picture1_MouseDown", b, s, x, y)); };
    Picture1.MouseMove = [this](int b, int s, double x, double y) { note(mouseEntry("Picture1_MouseMove", b, s, x, y)); };
    Picture1.MouseUp = [this](int b, int s, double x, double y) { note(mouseEntry("Picture1_MouseUp", b, s, x, y)); };
    Text1.GotFocus = [this] { note(QStringLiteral("Text1_GotFocus")); };
    Text1.LostFocus = [this] { note(QStringLiteral("Text1_LostFocus")); };
    Text2.GotFocus = [this] { note(QStringLiteral("Text2_GotFocus")); };
    Text2.LostFocus = [this] { note(QStringLiteral("Text2_LostFocus")); };
    // The key handlers get the code by reference but only log it. The key therefore reaches the
    // text box unchanged.
    Text1.KeyDown = [this](int& code, int shift) { note(QStringLiteral("Text1_KeyDown %1 %2").arg(code).arg(shift)); };
    Text1.KeyPress = [this](int& ascii) { note(QStringLiteral("Text1_KeyPress %1").arg(ascii)); };
    Text1.KeyUp = [this](int& code, int shift) { note(QStringLiteral("Text1_KeyUp %1 %2").arg(code).arg(shift)); };
}

// A function-local static, built on the first call and shared by every test in the program. The
// fixture relies on it to hand out the one instance.
platform::FormHolder<SampleForm>& sampleForm()
{
    static platform::FormHolder<SampleForm> holder;
    return holder;
}

// Also a function-local static. Nothing here ever resets its counters, so they add up across
// tests.
SampleState& sampleState()
{
    static SampleState state;
    return state;
}

}  // namespace formstest
