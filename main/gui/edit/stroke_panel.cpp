// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/stroke_panel.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/panel_switch.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/mode_marks.h"
#include "main/gui/window/panel_place.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

namespace {

// Opens and closes the hand-stroke panel Frame9. Command22 marks the stroke table changed, gives
// up a cross-section route and shows stroke layer 14, drawing the strokes when switchLayerOn
// reports true. It then chooses the add mode when BackToAdd asks for it, colours button 22, clears
// point picks, puts Frame9 in the shared panel place and ends an unfinished stroke. Command28
// uncolours the buttons and returns the place to the idle panel.
constexpr int kStrokeButton = 22;
constexpr std::uint8_t kPenGoesOn = 2;
constexpr std::uint8_t kPenEnds = 3;

QString strokeModeCaption(const Plot& window)
{
    if (window.Option16.Value())
        return QStringLiteral("手書追加");
    if (window.Option17.Value())
        return QStringLiteral("手書削除");
    return QString();
}

}  // namespace

void closeUnfinishedStroke()
{
    // TegakiCount 0 is the empty table; the upper bound keeps the index inside the pen array.
    if (TegakiCount < 1 || TegakiCount > kTegakiTop)
        return;
    if (TegakiPen[TegakiCount] == kPenGoesOn)
        TegakiPen[TegakiCount] = kPenEnds;
}

void Command22_Click(Plot& window)
{
    TegakiChanged = 1;
    window.Picture1.SetFocus();
    LineSubState = 0;
    if (switchLayerOn(window, 14))
        Tegakidraw(plotFace());
    // BackToAdd 1 always returns to 手書追加; BackToAdd 2 does so only when 手書削除 was the mode left
    // chosen.
    if (BackToAdd == 1 || (BackToAdd == 2 && window.Option17.Value()))
        window.Option16.setValue(true);
    // The caption is read after the option change above, so it names the mode now in force.
    window.Label28.setCaption(strokeModeCaption(window));
    Commandcolor(window, kStrokeButton);
    clearPointPicks();
    disarmDiagonal(window);
    takePanelPlace(window, window.Frame9);
    window.Frame9.setVisible(true);
    window.Check14.setValue(1);
    closeUnfinishedStroke();
    TxtPick = 0;
    TxtEdit = 0;
}

void Command28_Click(Plot& window)
{
    Commandcolor(window, 0);
    closePanelToIdle(window, window.Frame9);
    window.Picture1.SetFocus();
}

}  // namespace tavelcor
