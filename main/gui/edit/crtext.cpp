// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/crtext.h"

#include "main/core/edit/text_lines.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/gui/edit/dialog_places.h"
#include "main/gui/edit/text_panel.h"
#include "main/gui/render/dialog_support.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>

namespace tavelcor {

namespace {

constexpr double kCornerGap = 100.0;  // twips inside the main window's top right corner
constexpr double kBoxWidth = 3600.0;
constexpr double kRowHeight = 330.0;
// The insert-phrase buttons are Command3 to Command11, numbered 1 to 9; their captions come from
// CrtextPhrase[1..9] on each load.
constexpr int kInsertButtons = 9;
// SlideFactor holds this value only while the modal editor is open; editTextInLines puts the
// earlier value back afterwards.
constexpr float kLabelHidden = 9.0F;
// Each entry is both a QBColor index and the Option14 index of its button, so the chosen button's
// index is stored as the text colour. kPaletteNames captions them in the same order, 12 entries
// filling 4 columns by 3 rows.
constexpr int kPalette[] = {0, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14};
constexpr int kPaletteColumns = 4;
constexpr int kPaletteRows = 3;
constexpr const char16_t* kPaletteNames[] = {u"黒", u"緑1", u"緑2", u"茶", u"黄1", u"灰",
                                             u"青", u"緑3", u"水",  u"赤", u"紫",  u"黄2"};

}  // namespace

Crtext::Crtext() : platform::Form(QStringLiteral("crtext"))
{
    setCaption(QStringLiteral("改行テキスト"));
    setBorderStyle(platform::FormBorder::FixedDialog);
    // Width is the left margin, the line boxes, a gap, the insert frame and the right margin: 100
    // + 3600 + 150 + 2700 + 100 = 6650 twips.
    setClientSize(100.0 + kBoxWidth + 150.0 + 2700.0 + 100.0,
                  100.0 + kEditorLines * kRowHeight + 640.0 + kPaletteRows * 330.0);
    for (int i = 0; i < kEditorLines; ++i) {
        platform::TextBox& box = Text1.add(i, *this);
        box.Move(100.0, 100.0 + i * kRowHeight, kBoxWidth, 300.0);
    }
    const double right = 100.0 + kBoxWidth + 150.0;
    Frame1.setCaption(QStringLiteral("挿入文字"));
    // The frame's height fits nine button rows 360 apart: 250 + 9 × 360 + 100 = 3590 twips.
    Frame1.Move(right, 50.0, 2700.0, 250.0 + kInsertButtons * 360.0 + 100.0);
    for (int n = 1; n <= kInsertButtons; ++n)
        insertButtonControl(n).Move(100.0, 250.0 + (n - 1) * 360.0, 2500.0, 330.0);
    const double paletteTop = 100.0 + kEditorLines * kRowHeight + 100.0;
    int slot = 0;
    for (int k : kPalette) {
        platform::OptionButton& option = Option14.add(k, *this);
        option.setCaption(QString::fromUtf16(kPaletteNames[slot]));
        // Four to a row, so that each colour's name keeps room before the next.
        option.Move(100.0 + (slot % kPaletteColumns) * 900.0, paletteTop + (slot / kPaletteColumns) * 330.0, 860.0,
                    300.0);
        ++slot;
    }
    const double buttonTop = paletteTop + kPaletteRows * 330.0 + 100.0;
    Command1.setCaption(QStringLiteral("Ｏ　Ｋ"));
    Command1.Move(100.0, buttonTop, 1500.0, 400.0);
    Command2.setCaption(QStringLiteral("Cancel"));
    Command2.Move(1750.0, buttonTop, 1500.0, 400.0);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The last line box to take focus is the one the insert buttons write into.
    Text1.GotFocus = [this](int index) { mCurLine = index; };
    for (int n = 1; n <= kInsertButtons; ++n)
        insertButtonControl(n).Click = [this, n] { insertButton(n); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

platform::CommandButton& Crtext::insertButtonControl(int n)
{
    platform::CommandButton* buttons[] = {&Command3, &Command4, &Command5, &Command6, &Command7,
                                          &Command8, &Command9, &Command10, &Command11};
    // An n outside 1..9 is clamped to the nearer end, so 0 gives Command3 and 10 gives Command11.
    return *buttons[std::clamp(n, 1, kInsertButtons) - 1];
}

void Crtext::Form_Load()
{
    clearTabStops(*this);
    placeAtMainTopRight(*this, kCornerGap);
    for (int k : kPalette)
        Option14(k).setBackColor(platform::QBColor(k));
    for (int n = 1; n <= kInsertButtons; ++n)
        insertButtonControl(n).setCaption(CrtextPhrase[n]);
    // Lines beyond kEditorLines are dropped; with fewer lines, the remaining boxes keep their
    // text.
    const QStringList lines = splitEditorLines(plot().Text8.Text());
    for (int i = 0; i < kEditorLines && i < lines.size(); ++i)
        Text1(i).setText(lines.at(i));
    // Kept as the colour OK stores when no palette button is set, which happens when TxtColorCur
    // is not in kPalette.
    mOpenColor = TxtColorCur;
    if (platform::OptionButton* option = Option14.find(TxtColorCur))
        option->setValue(true);
}

void Crtext::Form_Activate()
{
    unloadBackgroundSettings();
    placeAtMainTopRight(*this, kCornerGap);
}

void Crtext::insertButton(int n)
{
    // Does nothing until a line box has taken focus, that is, while mCurLine names no box.
    platform::TextBox* box = Text1.find(mCurLine);
    if (box == nullptr)
        return;
    const QString phrase = insertButtonControl(n).Caption();
    // The phrase replaces the selected text, or goes in at the caret when nothing is selected.
    box->setText(insertPhrase(box->Text(), box->SelStart(), box->SelLength(), phrase));
}

void Crtext::Command1_Click()
{
    QStringList boxes;
    for (int i = 0; i < kEditorLines; ++i)
        boxes.append(Text1(i).Text());
    // Characters the site's files cannot keep, and a text too long for
    // them, are said, and the editor stays open with its lines as typed.
    if (!savableAsTyped(boxes))
        return;
    const QString stored = joinEditorLines(boxes);
    if (!textFitsTheSiteFiles(stored))
        return;
    // The first set button in Option14's order wins; with none set, the colour from opening stays.
    int color = mOpenColor;
    for (const auto& [index, option] : Option14) {
        if (option->Value()) {
            color = index;
            break;
        }
    }
    TxtColorCur = static_cast<std::int16_t>(color);
    storeTextEdit(TxtEdit, stored, TxtColorCur);
    // Command37 shows the new text colour in the main window.
    plot().Command37.setBackColor(platform::QBColor(TxtColorCur));
    platform::Unload(*this);
}

void Crtext::Command2_Click()
{
    // Unloads without storing, so the text and colour stay as they were before the editor opened.
    plot().Command34.setVisible(false);
    platform::Unload(*this);
}

platform::FormHolder<Crtext>& crtextForm()
{
    static platform::FormHolder<Crtext> holder;
    return holder;
}

void editTextInLines(Plot& window)
{
    window.Command34.setCaption(QString());
    window.Command34.setVisible(false);
    // ShowModal returns only once the editor unloads, so the old SlideFactor is restored after
    // either OK or Cancel.
    const float kept = SlideFactor;
    SlideFactor = kLabelHidden;
    crtext().ShowModal();
    SlideFactor = kept;
}

}  // namespace tavelcor
