// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/panel_switch.h"

#include "main/core/state/pointer_state.h"
#include "main/gui/edit/plist.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/panel_place.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"

namespace tavelcor {

namespace {

constexpr int kWhite = 15;

// Ends any drag of a line end before the line panel gives up its place: only a drag in progress
// (LineDragging 1) is cleared and has the line layer redrawn through Lineview, while endLineChain
// runs in every case.
void endLineDrag()
{
    if (LineDragging == 1) {
        LineDragging = 0;
        Lineview(plotFace());
    }
    endLineChain();
}

}  // namespace

void clearPointPicks()
{
    MovePoint = 0;
    MovedPoint = 0;
    CurPoint = 0;
    clearMoveLines();
}

void disarmDiagonal(Plot& window)
{
    DiagonalArmed = 0;
    window.Command13.setBackColor(platform::QBColor(kWhite));
    window.Command74.setBackColor(platform::QBColor(kWhite));
}

void hidePhraseList()
{
    if (Plist* list = plistForm().ifLoaded())
        list->Hide();
}

// Only a visible panel other than `panel` is cleaned up, and only Frame10, Frame4 and Frame11 have
// cleanups; any other visible panel is replaced as it stands, and openPanelInPlace runs in every
// case.
void takePanelPlace(Plot& window, platform::Frame& panel)
{
    platform::Frame* shown = visibleOperationPanel(window);
    if (shown != nullptr && shown != &panel) {
        if (shown == &window.Frame10) {
            endLineDrag();
        } else if (shown == &window.Frame4) {
            // The point panel leaves with its symbol picker hidden, no point picked and Command32
            // back to its commit caption.
            window.Frame6.setVisible(false);
            CurPoint = 0;
            window.Command32.setCaption(QStringLiteral("確定"));
        } else if (shown == &window.Frame11) {
            hidePhraseList();
        }
    }
    openPanelInPlace(window, panel);
}

bool switchLayerOn(Plot& window, int number)
{
    // Any number other than 13 or 14 takes Check15; for example 12 selects Check15.
    platform::CheckBox& layer = number == 13 ? window.Check13 : number == 14 ? window.Check14 : window.Check15;
    // A switch already on is left alone, so the result is true only when this call turned it on.
    if (layer.Value() != 0)
        return false;
    layer.setValue(1);
    return true;
}

}  // namespace tavelcor
