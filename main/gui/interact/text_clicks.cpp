// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/text_clicks.h"

#include "main/core/edit/text_lines.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/edit/crtext.h"
#include "main/gui/interact/press_bodies.h"
#include "main/gui/interact/text_boxes.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/mode_marks.h"
#include "main/gui/window/option_arrays.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>
#include <utility>

namespace tavelcor {
namespace {

constexpr int kMagenta = 13;
constexpr int kWhite = 15;
// The index of the "他" option in Option23, which selects the free text of Text8.
constexpr int kFreeText = 7;
// The TxtLineEdit value that sends an edit to the line-break editor.
constexpr int kLineBreakEditor = -1;
const QString kCommit = QStringLiteral("確定");

// The string of a new text: the free text of Text8 cleaned (typed), or the
// chosen phrase, or the phrase option's caption for an empty phrase.
struct NewText {
    QString text;
    bool typed = false;
};

NewText newText(const Plot& window)
{
    // A negative index (no option chosen), 0, or any index from 7 up all take the typed free text.
    const int s = SelectedIndex(window.Option23);
    if (s < 1 || s >= kFreeText)
        return {textPanelString(window.Text8.Text()), true};
    const QString& phrase = std::as_const(PhraseText)[s];
    // A phrase that is blank after trimming falls back to the option's caption, and to an empty
    // string when that option does not exist.
    if (!platform::trimmedView(phrase).isEmpty())
        return {phrase};
    const platform::OptionButton* option = window.Option23.find(s);
    return {option ? option->Caption() : QString()};
}

bool validText(int i)
{
    // Index 0, the value of an empty pick, is rejected, as is anything past the stored count or
    // the table top.
    return i >= 1 && i <= std::min(TxtCount, kTxtTop);
}

}  // namespace

QString textTableFullMessage()
{
    return QStringLiteral("テキストの件数が上限の30000件に達しています");
}

int hitText(Plot& window, double north, double east, double letterPoints)
{
    WindowPlotFace face(window);
    const TextBoxScale scale = textBoxScale(face, letterPoints);
    // The press is narrowed to float before the strict comparisons, so a press exactly on a box
    // edge misses.
    const float n = static_cast<float>(north);
    const float e = static_cast<float>(east);
    const int last = std::min(TxtCount, kTxtTop);
    // Texts are scanned in index order and the first hit returns, so of overlapping texts the
    // lowest index wins.
    for (int i = 1; i <= last; ++i) {
        if (!textTakesPart(i))
            continue;
        const bool hit = anyTextBox(face, i, scale, [n, e](const TextBox& box) {
            return box.west < e && e < box.east && box.south < n && n < box.north;
        });
        if (hit) {
            Txtexprint(face, i, kMagenta);
            return i;
        }
    }
    return 0;
}

void addText(Plot& window, const Press& press)
{
    // These flags change even when the text is refused below.
    TxtChanged = 1;
    TxtEdit = 0;
    // A count at the table top, or a negative one, refuses the new text with a message.
    if (TxtCount < 0 || TxtCount >= kTxtTop) {
        platform::MsgBox(textTableFullMessage());
        return;
    }
    // Characters the site's files cannot keep, and a text too long for
    // them, are said, and no text is added: the field keeps what was typed
    // for the user to correct.
    const NewText added = newText(window);
    if (!savableAsTyped({added.text}) || !textFitsTheSiteFiles(added.text))
        return;
    if (added.typed)
        window.Text8.setText(added.text);  // written back cleaned
    // A new text takes the next index. The press's y is negated to give north and its x becomes
    // east, the same mapping that hitText receives.
    const int n = TxtCount + 1;
    TxtCount = n;
    TxtX[n] = static_cast<float>(-press.y);
    TxtY[n] = static_cast<float>(press.x);
    TxtColor[n] = static_cast<std::uint8_t>(TxtColorCur);
    TxtString[n] = added.text;
    // The undo record stores n - 1, the count before the addition.
    pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(static_cast<float>(n - 1)));
    Txtexprint(plotFace(), n, TxtColor[n]);
}

void pickTextToEdit(Plot& window, const Press& press)
{
    // The range start is recorded before the count check, so it is set even when there are no
    // texts.
    RangeStartX = static_cast<float>(press.x);
    RangeStartY = static_cast<float>(press.y);
    if (TxtCount <= 0)
        return;
    // TxtEdit is cleared before the hit test so that a miss leaves no text under edit.
    TxtEdit = 0;
    const int i = hitText(window, -press.y, press.x, FontSize);
    if (i == 0)
        return;
    L_28SET(window, QString(), press.x, press.y);
    window.Command34.setCaption(kCommit);
    window.Command34.setVisible(true);
    window.Command34.setDefault(true);
    TxtEdit = i;
    TxtColorCur = TxtColor[i];
    // The colour is clamped to 0..15 for the palette used on the two colour buttons. The stored
    // TxtColorCur keeps its own value.
    window.Command36.setBackColor(platform::QBColor(std::clamp<int>(TxtColorCur, 0, 15)));
    window.Command37.setBackColor(platform::QBColor(std::clamp<int>(TxtColorCur, 0, 15)));
    // Choosing the "他" option makes the panel's commit read the loaded string from Text8.
    if (platform::OptionButton* freeText = window.Option23.find(kFreeText))
        freeText->setValue(true);
    window.Text8.setVisible(true);
    window.Text8.setText(TxtString[i]);
    if (TxtLineEdit == kLineBreakEditor)
        editTextInLines(window);
}

void pickTextToMove(Plot& window, const Press& press)
{
    if (TxtCount <= 0)
        return;
    // TxtPick is cleared first, so a missed press leaves nothing picked and the next press picks
    // again.
    TxtPick = 0;
    const int i = hitText(window, -press.y, press.x, FontSize * static_cast<double>(TextScale));
    if (i == 0)
        return;
    TxtPick = i;
    window.Label28.setCaption(TxtString[i]);
}

void placePickedText(Plot& window, const Press& press)
{
    // The pick is consumed before validation, so a second press without a valid pick only resets
    // the move to its first step.
    const int i = TxtPick;
    TxtPick = 0;
    if (!validText(i))
        return;
    render::PlotFace& face = plotFace();
    // The text is erased by redrawing it in white, then moved and drawn again in its own colour.
    Txtexprint(face, i, kWhite);
    MoveOldX = TxtX[i];
    MoveOldY = TxtY[i];
    TxtEdit = i;
    TxtX[i] = static_cast<float>(-press.y);
    TxtY[i] = static_cast<float>(press.x);
    Txtexprint(face, i, TxtColor[i]);
    window.Label28.setCaption(QString());
    window.Command34.setDefault(false);
    // The record keeps the old position as numbers and the new position as coordinate texts.
    pushUndoRecord(UndoRecordFields(undo_kind::kTextMoved)
                       .item(i)
                       .values(static_cast<float>(MoveOldX), static_cast<float>(MoveOldY))
                       .texts(undoCoordinateText(TxtX[i]), undoCoordinateText(TxtY[i])));
}

}  // namespace tavelcor
