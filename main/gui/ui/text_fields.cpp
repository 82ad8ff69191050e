// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/ui/text_fields.h"

#include "main/core/survey/keypad_start.h"
#include "main/gui/render/search.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/numbers.h"
#include "platform/gui/forms/keys.h"

namespace tavelcor {

namespace {

// The search is the handler of Text1's double click (the view part wires it).
void runSearch(Plot& window)
{
    // With no double-click handler assigned, Enter and the search buttons do nothing.
    if (window.Text1.DblClick)
        window.Text1.DblClick();
}

// A number field asks for the keypad and keeps the focus (the keypad, or its
// message, may have taken it).
void askForKeypad(platform::TextBox& field)
{
    KintabDisp();
    // Focus is taken back after KintabDisp, which may have moved it.
    field.SetFocus();
}

}  // namespace

void Command44_Click(Plot& window)
{
    runSearch(window);
}

void Command80_Click(Plot& window)
{
    Command44_Click(window);
    // Unlike Command44, the focus then goes to the plot picture.
    window.Picture1.SetFocus();
}

void Text1_GotFocus(Plot& window)
{
    askForKeypad(window.Text1);
}

void Text1_KeyDown(Plot& window, int& keyCode, int /*shift*/)
{
    if (keyCode == platform::key::Return)
        runSearch(window);
}

void Text1_KeyPress(Plot& /*window*/, int& keyAscii)
{
    // KeyDown has already run the search; zeroing here only drops the Enter character.
    if (keyAscii == platform::key::Return)
        keyAscii = 0;
}

void Text17_Change(Plot& window)
{
    // Every change overwrites Text1 completely; Text1 never writes back to Text17.
    window.Text1.setText(window.Text17.Text());
}

void Text17_GotFocus(Plot& window)
{
    askForKeypad(window.Text17);
}

void Text17_KeyDown(Plot& window, int& keyCode, int /*shift*/)
{
    // Enter here goes through Command80_Click, so the focus ends on Picture1 rather than staying
    // in the field.
    if (keyCode == platform::key::Return)
        Command80_Click(window);
}

void Text4_DblClick(Plot& window)
{
    Command18_Click(window);
}

void Text4_KeyDown(Plot& window, int& keyCode, int /*shift*/)
{
    if (keyCode == platform::key::Return)
        Command18_Click(window);
}

void Text6_Change(Plot& window)
{
    window.Command32.setDefault(true);
}

void Text6_GotFocus(Plot& window)
{
    askForKeypad(window.Text6);
}

void Text7_DblClick(Plot& window)
{
    // The prefix is added on every double click, so two double clicks give "済済" in front of the
    // name.
    window.Text7.setText(QStringLiteral("済") + window.Text7.Text());
}

void Text8_Change(Plot& window)
{
    if (window.Option18.Value()) {
        window.Command34.setCaption(QStringLiteral("確定"));
        window.Command34.setVisible(true);
        window.Command34.setDefault(false);
    }
    window.Command35.setDefault(false);
}

void Text8_DblClick(Plot& window)
{
    // For example, "0" or "-2" empties the field, while "3" is kept.
    if (platform::Val(window.Text8.Text()) <= 0.0)
        window.Text8.setText(QString());
}

void Text8_GotFocus(Plot& window)
{
    askForKeypad(window.Text8);
}

void Text14_DblClick(Plot& window)
{
    window.Text14.setText(QString());
}

// Every handler captures w by reference, so the Plot must outlive its controls' handlers.
void wireTextFields(Plot& w)
{
    w.Text1.GotFocus = [&w] { Text1_GotFocus(w); };
    w.Text1.KeyDown = [&w](int& keyCode, int shift) { Text1_KeyDown(w, keyCode, shift); };
    w.Text1.KeyPress = [&w](int& keyAscii) { Text1_KeyPress(w, keyAscii); };
    w.Text17.Change = [&w] { Text17_Change(w); };
    w.Text17.GotFocus = [&w] { Text17_GotFocus(w); };
    w.Text17.KeyDown = [&w](int& keyCode, int shift) { Text17_KeyDown(w, keyCode, shift); };
    w.Text4.DblClick = [&w] { Text4_DblClick(w); };
    w.Text4.KeyDown = [&w](int& keyCode, int shift) { Text4_KeyDown(w, keyCode, shift); };
    w.Text6.Change = [&w] { Text6_Change(w); };
    w.Text6.GotFocus = [&w] { Text6_GotFocus(w); };
    w.Text7.DblClick = [&w] { Text7_DblClick(w); };
    w.Text8.Change = [&w] { Text8_Change(w); };
    w.Text8.DblClick = [&w] { Text8_DblClick(w); };
    w.Text8.GotFocus = [&w] { Text8_GotFocus(w); };
    w.Text14.DblClick = [&w] { Text14_DblClick(w); };
    w.Command44.Click = [&w] { Command44_Click(w); };
    w.Command80.Click = [&w] { Command80_Click(w); };
}

}  // namespace tavelcor
