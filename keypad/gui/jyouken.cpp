// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "keypad/gui/jyouken.h"

#include "keypad/core/settings_file.h"
#include "keypad/gui/form1.h"
#include "keypad/gui/module1.h"

#include "platform/core/text/numbers.h"

#include <optional>

namespace kintab {

namespace {

constexpr std::uint32_t kLetterBoxColor = 0x00FFC0C0;  // RGB 192, 192, 255
constexpr std::uint32_t kGreyText = 0x00808080;
constexpr std::uint32_t kLightGrey = 0x00E0E0E0;
constexpr int kMinFactorStep = 5;
constexpr int kMaxFactorStep = 15;

}  // namespace

// One holder for the whole run, made at the first call; jyouken() reaches the dialog through it,
// and both buttons close the dialog through it.
platform::FormHolder<Jyouken>& jyoukenHolder()
{
    static platform::FormHolder<Jyouken> holder;
    return holder;
}

// A character starts a word when it comes first or follows a blank, and blanks stay as they are.
// Example: "aB c" gives 'a' to 'A', 'B' to 'b', keeps the blank, then 'c' to 'C', so "Ab C". Empty
// text comes back empty.
QString properCase(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        const bool blank = c.isSpace();
        if (!blank)
            c = wordStart ? c.toUpper() : c.toLower();
        wordStart = blank;
    }
    return result;
}

Jyouken::Jyouken() : platform::Form(QStringLiteral("Jyouken"))
{
    // design() runs before wireEvents(), so the values it sets are in place before any handler is
    // attached.
    design();
    wireEvents();
}

// All three letter boxes share one look. The label sits 120 to the right of the frame's edge and
// 120 below the box's top.
void Jyouken::designLetterBox(platform::Label& label, platform::TextBox& box,
                              const QString& caption, const QString& letter, double top)
{
    label.Move(120, top + 120, 495, 255);
    label.setCaption(caption);
    box.Move(720, top, 285, 420);
    box.setText(letter);
    box.setBackColor(kLetterBoxColor);
    box.setFontName(QStringLiteral("ＭＳ ゴシック"));
    box.setFontBold(true);
    box.setFontSize(14.25);
}

void Jyouken::design()
{
    setCaption(QStringLiteral("KINTAB条件"));
    setBorderStyle(platform::FormBorder::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setClientSize(3330, 2475);
    Frame1.Move(120, 120, 1455, 1695);
    Frame1.setCaption(QStringLiteral("可変キー定義"));
    designLetterBox(Label1, Text1, QStringLiteral("上"), QStringLiteral("X"), 240);
    designLetterBox(Label2, Text2, QStringLiteral("中"), QStringLiteral("P"), 720);
    designLetterBox(Label3, Text3, QStringLiteral("下"), QStringLiteral("R"), 1200);
    Check2.Move(1680, 0, 1215, 375);
    Check2.setCaption(QStringLiteral("Icon化する"));
    // Checked matches the start value IconMode = 1; Form_Load then sets it from the state.
    Check2.setValue(platform::check::Checked);
    Check1.Move(1680, 480, 1575, 255);
    Check1.setCaption(QStringLiteral("常に半角大文字"));
    Check1.setValue(platform::check::Checked);
    // Hidden, but its value still becomes UpperCaseFlag in LoadKeypadSettings and in Check1_Click.
    Check1.setVisible(false);
    Label4.Move(1680, 960, 615, 255);
    Label4.setCaption(QStringLiteral("サイズ"));
    Text4.Move(2400, 960, 495, 255);
    Text4.setText(QStringLiteral(" 1.0"));
    // The box only shows values: it is disabled and out of the tab order, and HScroll1_Change
    // writes it.
    Text4.setEnabled(false);
    Text4.setTabStop(false);
    Text4.setForeColor(kGreyText);
    Text4.setBackColor(kLightGrey);
    Label5.Move(3000, 960, 255, 255);
    Label5.setCaption(QStringLiteral("倍"));
    HScroll1.Move(1680, 1320, 1575, 375);
    // The scroll bar counts tenths of the size factor, so 5 to 15 gives 0.5 to 1.5;
    // HScroll1_Change divides by 10.
    HScroll1.setMin(kMinFactorStep);
    HScroll1.setMax(kMaxFactorStep);
    HScroll1.setSmallChange(1);
    HScroll1.setLargeChange(1);
    (void)HScroll1.setValue(10);
    Command1.Move(120, 1920, 1215, 495);
    Command1.setCaption(QStringLiteral("Ｏ　Ｋ"));
    Command2.Move(1800, 1920, 1335, 495);
    Command2.setCaption(QStringLiteral("CANCEL"));
}

void Jyouken::wireEvents()
{
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Text1.Change = [this] { LetterBox_Change(1); };
    Text2.Change = [this] { LetterBox_Change(2); };
    Text3.Change = [this] { LetterBox_Change(3); };
    Check1.Click = [this] { Check1_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

platform::TextBox& Jyouken::letterBox(int n)
{
    // Any n other than 1 or 2 gives Text3.
    return n == 1 ? Text1 : (n == 2 ? Text2 : Text3);
}

void Jyouken::Form_Load()
{
    const KeypadState& state = keypad();
    KeepOnTop(*this);
    // The dialog opens at the keypad's top-left corner.
    Move(form1().Left(), form1().Top());
    Text4.setText(platform::StrSingle(state.SizeFactor));
    (void)HScroll1.setValue(platform::CLng(state.SizeFactor * 10.0));
    Check2.setValue(state.IconMode == 1 ? platform::check::Checked : platform::check::Unchecked);
    // The reading comes last, so the file's values can replace the ones set just above.
    LoadKeypadSettings();
}

void Jyouken::Form_Activate()
{
    LoadKeypadSettings();
}

void Jyouken::LetterBox_Change(int n)
{
    platform::TextBox& box = letterBox(n);
    // Clearing the box returns here, so KeyLetter keeps its letter.
    if (box.Text().isEmpty())
        return;
    box.setText(properCase(box.Text()));
    // A reference into the state, so an accepted letter is stored without a further lookup; at()
    // throws for n outside 1 to 3.
    QString& letter = keypad().KeyLetter.at(n - 1);
    if (const std::optional<QChar> accepted = acceptedLetter(box.Text())) {
        box.setText(QString(*accepted));
        letter = QString(*accepted);
    } else {
        // Rejected text: the box shows the last accepted letter again.
        box.setText(letter);
    }
    // The caret after the letter: a second letter typed goes behind it and
    // is dropped, so the first letter typed is the one that stays.
    box.setSelStart(static_cast<int>(box.Text().size()));
}

void Jyouken::Check1_Click()
{
    // The check box's value is stored as it is.
    keypad().UpperCaseFlag = static_cast<std::uint8_t>(Check1.Value());
}

void Jyouken::Check2_Click()
{
    // Only Checked gives 1; any other value gives 0.
    keypad().IconMode = Check2.Value() == platform::check::Checked ? 1 : 0;
}

void Jyouken::HScroll1_Change()
{
    KeypadState& state = keypad();
    // Example: scroll value 7 gives 7 / 10.0, so a factor of 0.7.
    state.SizeFactor = static_cast<float>(HScroll1.Value() / 10.0);
    Text4.setText(platform::CStrSingle(state.SizeFactor));
}

void Jyouken::Command1_Click()
{
    // Writes what the handlers have already put into keypad() and sizes the keypad, then closes
    // the dialog.
    SaveKeypadSettings();
    jyoukenHolder().unload();
}

void Jyouken::Command2_Click()
{
    // Nothing is written; KeyLetter is read back from the key captions at the next settings
    // reading.
    jyoukenHolder().unload();
}

}  // namespace kintab
