// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/line_panel.h"

#include "main/core/state/history_withdrawals.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/background/elevation_profile.h"
#include "main/gui/edit/panel_switch.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/render/color_picker.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/mode_marks.h"
#include "main/gui/window/panel_place.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>
#include <optional>

namespace tavelcor {

namespace {

constexpr int kLineButton = 21;
constexpr double kColorDialogDrop = 200.0;  // twips below the main window's top

void hideKeyIn(Plot& window)
{
    if (XYIN* keyIn = xyinForm().ifLoaded())
        keyIn->Hide();
    window.Picture1.SetFocus();
    window.Command85.setVisible(false);
}

// What 追加 returns to, by the setting BackToAdd.
void returnToAdd(Plot& window)
{
    if (BackToAdd == 1 || (BackToAdd == 2 && window.Option21.Value()))
        window.Option20.setValue(true);
}

QString lineModeCaption(const Plot& window)
{
    const QString crlf = QStringLiteral("\r\n");
    if (window.Option20.Value())
        return QStringLiteral("LINE") + crlf + QStringLiteral("追加");
    if (window.Option21.Value())
        return QStringLiteral("LINE") + crlf + QStringLiteral("削除");
    if (window.Option25.Value())
        return QStringLiteral("線色変更");
    if (window.Option6.Value())
        return QStringLiteral("LINE") + crlf + QStringLiteral("移動");
    return QString();
}

void endLineDrag()
{
    if (LineDragging == 1) {
        LineDragging = 0;
        Lineview(plotFace());
    }
}

// The route drawn since the first route click leaves the Line table and is
// handed to the profile builder. Its segments' history records are
// withdrawn: Undo must not put them back among the site's lines. The route
// is the lines from its start on, and from further down when Undo took
// lines older than the route back meanwhile: those stay out, and the
// entries the route's next segments took are the route's.
void handOverRoute()
{
    LineSubState = 3;
    const std::optional<int> first = withdrawLineAdditionsSince(RouteHistoryMark);
    RouteFirst = std::min({RouteFirst, first.value_or(RouteFirst), LineNext});
    RouteLast = LineNext - 1;
    LineNext = RouteFirst;
    MakeSection();
    LineSubState = 0;
    crtplot();
}

// The plot's double click ends the polyline being added.
void endPolyline(Plot& window)
{
    if (const auto handler = window.Picture1.DblClick)
        handler();
    endLineChain();
}

}  // namespace

void Command21_Click(Plot& window)
{
    hideKeyIn(window);
    LineChanged = 1;
    if (switchLayerOn(window, 13))
        Lineview(plotFace());
    returnToAdd(window);
    window.Label28.setCaption(lineModeCaption(window));
    Commandcolor(window, kLineButton);
    clearPointPicks();
    disarmDiagonal(window);
    takePanelPlace(window, window.Frame10);
    endLineDrag();
    endLineChain();
    window.Frame10.setVisible(true);
    window.Check13.setValue(1);
    TxtEdit = 0;
    TxtPick = 0;
}

void Command29_Click(Plot& window)
{
    if (LineSubState == 2)
        handOverRoute();
    LineSubState = 0;
    Commandcolor(window, 0);
    if (window.Option20.Value())
        endPolyline(window);
    endLineChain();
    endLineDrag();
    closePanelToIdle(window, window.Frame10);
    window.Picture1.SetFocus();
}

void Command38_MouseDown(Plot& window)
{
    ColorPick = kParcelColorPick;
    Color& dialog = colorPicker();
    dialog.Move(window.Left() + window.protprp.Left(), window.Top() + kColorDialogDrop);
    dialog.ShowModal();
    window.Command38.setBackColor(platform::QBColor(KakuchiColor));
    crtplot();
    window.Picture1.SetFocus();
}

void Command38_MouseUp(Plot&)
{
    crtplot();
}

}  // namespace tavelcor
