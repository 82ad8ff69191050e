// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/znohani.h"

#include "main/gui/render/dialog_support.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/numbers.h"

namespace tavelcor {

// Val reads the text again for the second test, so a text just set to "1" is never raised, and
// "1000000" becomes "999999".
QString clampRangeText(const QString& text)
{
    QString result = text;
    if (platform::Val(result) < kRangeMin)
        result = QStringLiteral("1");
    if (platform::Val(result) > kRangeMax)
        result = QStringLiteral("999999");
    return result;
}

// Lays out two rows, each a low field, a "～" label and a high field: the first row edits the main
// window's Text2..Text5 range and the second its Text15..Text16 range, with 初期化 under the left
// column and ＯＫ under the right.
ZnoHani::ZnoHani() : platform::Form(QStringLiteral("ZnoHani"))
{
    setCaption(QStringLiteral("座標範囲"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    setClientSize(3300.0, 1750.0);
    Text1.Move(100.0, 150.0, 1300.0, 300.0);
    Label1.setCaption(QStringLiteral("～"));
    Label1.Move(1500.0, 180.0, 300.0, 270.0);
    Text2.Move(1900.0, 150.0, 1300.0, 300.0);
    Text3.Move(100.0, 600.0, 1300.0, 300.0);
    Label2.setCaption(QStringLiteral("～"));
    Label2.Move(1500.0, 630.0, 300.0, 270.0);
    Text4.Move(1900.0, 600.0, 1300.0, 300.0);
    Command2.setCaption(QStringLiteral("初期化"));
    Command2.Move(100.0, 1150.0, 1300.0, 450.0);
    Command1.setCaption(QStringLiteral("ＯＫ"));
    Command1.Move(1900.0, 1150.0, 1300.0, 450.0);

    Load = [this] { Form_Load(); };
    // "ＯＫ" closes; the closing, by any way, applies the ranges and cannot
    // be refused.
    Command1.Click = [this] { platform::Unload(*this); };
    Command2.Click = [this] { Command2_Click(); };
    Unload = [this](int&) { Form_Unload(); };
}

// Clamps the main window's four range fields in place before copying them, so both windows open
// showing the same clamped text.
void ZnoHani::Form_Load()
{
    clearTabStops(*this);
    Plot& w = plot();
    for (platform::TextBox* field : {&w.Text2, &w.Text5, &w.Text15, &w.Text16})
        field->setText(clampRangeText(field->Text()));
    Text1.setText(w.Text2.Text());
    Text2.setText(w.Text5.Text());
    Text3.setText(w.Text15.Text());
    Text4.setText(w.Text16.Text());
}

// Writes the defaults into the dialog and copies them into the main window at once, so the reset
// takes effect before any close; closing later copies them again unless they were edited.
void ZnoHani::Command2_Click()
{
    Plot& w = plot();
    Text1.setText(QStringLiteral("1"));
    Text2.setText(QStringLiteral("10000"));
    w.Text2.setText(Text1.Text());
    w.Text5.setText(Text2.Text());
    Text3.setText(QStringLiteral("10001"));
    Text4.setText(QStringLiteral("500000"));
    w.Text15.setText(Text3.Text());
    w.Text16.setText(Text4.Text());
    // Redraws at once so the reset ranges show while the dialog stays open.
    crtplot();
}

// Each field is clamped in the dialog first and then copied, so a "0" in Text2 becomes "1" in both
// the dialog and the main window's Text5.
void ZnoHani::Form_Unload()
{
    Plot& w = plot();
    const struct {
        platform::TextBox& own;
        platform::TextBox& main;
    } pairs[] = {{Text1, w.Text2}, {Text2, w.Text5}, {Text3, w.Text15}, {Text4, w.Text16}};
    for (const auto& pair : pairs) {
        pair.own.setText(clampRangeText(pair.own.Text()));
        pair.main.setText(pair.own.Text());
    }
    // One redraw after all four pairs are copied, not one per field.
    crtplot();
}

// A function-local static, so there is one holder for the whole run, created on first call.
platform::FormHolder<ZnoHani>& znoHaniForm()
{
    static platform::FormHolder<ZnoHani> holder;
    return holder;
}

}  // namespace tavelcor
