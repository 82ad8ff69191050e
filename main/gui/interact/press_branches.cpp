// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/press_branches.h"

#include "main/core/interact/area_measure.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/interact/key_in_pick.h"
#include "main/gui/interact/press_dispatch.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"

namespace tavelcor {
namespace {

// The closing radius of the area measurement: twice the pick's base
// tolerance (HitRadius x ViewSpanX / 1000), at least 0.001 m.
double areaClosingRadius()
{
    // For example, HitRadius 2 with ViewSpanX 100 gives 0.2 m, and on very small views the 0.001 m
    // floor holds.
    const double radius = HitRadius * ViewSpanX / 1000.0;
    return radius >= 0.001 ? radius : 0.001;
}

}  // namespace

void armPanOnIdlePress(const Plot& window, const Press& press)
{
    if (DiagonalArmed == 1 || DiagZoom != 2 || !pressIsIdle(window))
        return;
    // PanDrag 2 is what Picture1_MouseUp tests to end a left-button pan.
    PanDrag = 2;
    PanStartX = static_cast<float>(press.x);
    PanStartY = static_cast<float>(press.y);
}

PressEnd diagonalRectanglePress(const Plot& window, const Press& press)
{
    // ParcelRange is 1 only with Option5 chosen and Check37 checked. diagonalWindow reads it at
    // the release.
    ParcelRange = window.Option5.Value() && window.Check37.Value() == platform::check::Checked ? 1 : 0;
    DiagonalDrag = 1;
    BandX = press.x;
    BandY = press.y;
    return PressEnd::Skip;
}

PressEnd keyInPickPress(Plot& window, const Press& press)
{
    // PickCoordinate takes the position by reference and may move it, so copies are passed.
    double x = press.x;
    double y = press.y;
    const CoordinatePick pick = PickCoordinate(window, x, y, false);
    if (pick.number != 0)
        fillKeyInWindow(pick.number);
    return PressEnd::Skip;
}

PressEnd areaMeasurePress(Plot& /*window*/, const Press& press)
{
    const AreaPress result = areaVertexPress(press.x, press.y, areaClosingRadius());
    switch (result.step) {
    // A closing press redraws, shows the area, restarts the count and leaves the draw mode as it
    // is.
    case AreaStep::Closed:
        ArAview(plotFace());
        platform::MsgBox(areaMessage(result.area), platform::MsgButtons::OkOnly);
        AreaCount = 0;
        return PressEnd::Skip;
    case AreaStep::Full:
        // A full table redraws only once the count has passed kAreaTop, and the measurement starts
        // over either way.
        if (AreaCount > kAreaTop)
            ArAview(plotFace());
        AreaCount = 0;
        break;
    case AreaStep::Open:
        ArAview(plotFace());
        break;
    }
    return PressEnd::Common;
}

PressEnd rangeAnchorPress(const Press& press)
{
    RangeStartX = static_cast<float>(press.x);
    RangeStartY = static_cast<float>(press.y);
    LastClickX = press.x;
    LastClickY = press.y;
    return PressEnd::Common;
}

PressEnd armZoomWindow(Plot& window, const Press& press)
{
    // The band is cleared so that no earlier rubber band is remembered for this zoom drag.
    BandX = 0.0;
    BandY = 0.0;
    DragZoomArmed = 1;
    DragZoomHeld = 1;
    LastClickX = press.x;
    LastClickY = press.y;
    window.Label5.setCaption(pressPositionText(press.x, press.y));
    return PressEnd::Common;
}

}  // namespace tavelcor
