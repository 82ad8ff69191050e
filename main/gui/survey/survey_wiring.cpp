// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/survey/survey_wiring.h"

#include "main/gui/render/render_state.h"
#include "main/gui/survey/redisplay.h"
#include "main/gui/survey/survey_marks.h"
#include "main/gui/survey/workbook_measure.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

void wireSurvey(Plot& window)
{
    // Each handler captures the window by reference, so the window must outlive its buttons.
    window.Command6.Click = [&window] { Command6_Click(window); };
    window.Command81.Click = [&window] { Command81_Click(window); };
    window.Command86.Click = [&window] { Command86_Click(window); };
    wireWorkbookMeasure(window);
    // The hooks live in the shared render state and take the face to draw on, so they hold no
    // reference to this window.
    render::RedrawHooks& hooks = render::renderState().hooks;
    hooks.stblueplot = [](render::PlotFace& face) { stblueplot(face); };
    hooks.linedraw = [](render::PlotFace& face) { linedraw(face); };
}

}  // namespace tavelcor
