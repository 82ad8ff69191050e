// SPDX-License-Identifier: LicenseRef-Tavelcor
// Marks of single items drawn over the plot without a full redraw, and the
// two highlights that redraw first.
#include "main/gui/render/plot_render.h"

#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/render_internal.h"
#include "platform/core/text/strings.h"
#include "platform/gui/canvas/colors.h"

#include <utility>

namespace tavelcor::render {

namespace {

// AsSwitches labels by Check1 (numbers) and Check2 (names) as ticked; FullWhenNone shows both when
// neither is ticked; NoneForProfileSamples keeps the dot but drops the label of a coordinate named
// "n_p_m".
enum class LabelRule { AsSwitches, FullWhenNone, NoneForProfileSamples };

// A dot at the coordinate in the given colour with the coordinate's label.
void markCoordinate(PlotFace& face, int n, int colorIndex, LabelRule rule)
{
    // An out-of-range coordinate draws nothing at all, not even the dot.
    if (n < 0 || n > kCoordTop)
        return;
    PlotPainter p(face.picture());
    const std::uint32_t color = platform::QBColor(colorIndex);
    p.setForeColor(color);
    // Plot X is north, so the picture's x is plot Y and its y is minus plot X, as in the other
    // drawers.
    const double x = ZahyoPY[n];
    const double y = -ZahyoPX[n];
    p.pset(x, y, color);
    bool numbers = face.checkValue(1) != 0;
    bool names = face.checkValue(2) != 0;
    if (rule == LabelRule::FullWhenNone && !numbers && !names)
        numbers = names = true;
    // This return comes after pset, so a profile sample still gets its dot.
    if (rule == LabelRule::NoneForProfileSamples && ZahyoName[n] == u"n_p_m")
        return;
    const QString label = coordinateLabel(n, ZahyoName[n], numbers, names);
    // Under AsSwitches with both switches off the label is empty and nothing is printed.
    if (!label.isEmpty())
        p.printAt(x, y, label);
}

}  // namespace

void redplot(PlotFace& face, int N)
{
    markCoordinate(face, N, 12, LabelRule::AsSwitches);
    // Sets the fore colour back to palette colour 0 after the red mark.
    PlotPainter(face.picture()).setForeColor(platform::QBColor(0));
}

void ZahyoIDplot(PlotFace& face, int F1)
{
    markCoordinate(face, F1, 13, LabelRule::FullWhenNone);
}

void Stblueplot2(PlotFace& face, int P)
{
    markCoordinate(face, P, 9, LabelRule::NoneForProfileSamples);
    PlotPainter(face.picture()).setForeColor(platform::QBColor(0));
}

void Pointplot(PlotFace& face, int F1)
{
    // The whole plot is redrawn first, even when F1 is out of range or has no marker button.
    crtplot(face);
    if (F1 < 0 || F1 > kPointTop)
        return;
    const int mark = PointMark[F1];
    if (mark < 1 || mark > 18)
        return;  // no marker button: nothing to highlight
    PlotPainter p(face.picture());
    const double px = std::as_const(PointX)[F1], py = std::as_const(PointY)[F1];
    // k turns the point font size into plot metres: with PointFontSize 9 and 0.01 m per twip, k is
    // 0.09, so the caption sits 0.855 m west and 0.756 m north of the point.
    const double k = PointFontSize * metresPerTwip(face);
    const bool deleting = face.deleteOptionSelected();
    p.setFontSize(12);
    // In delete mode the caption is struck through instead of underlined; the strikethrough stays
    // on for the name line and is cleared after it.
    p.setFontUnderline(!deleting);
    p.setFontStrikethru(deleting);
    p.setForeColor(platform::QBColor(13));
    p.printAt(py - 9.5 * k, -(px + 8.4 * k), face.symbolCaption(mark));
    p.setFontUnderline(false);
    p.setFontSize(PointFontSize);
    p.setForeColor(platform::QBColor(0));
    p.printAt(py - k, -px, QLatin1Char(' ') + PointName[F1] + PointName2[F1]);
    p.setFontStrikethru(false);
    // The second name is trimmed on the right only before it goes to the name fields.
    face.setPointNameFields(PointName[F1], platform::RTrim(PointName2[F1]));
}

void Txtplot(PlotFace& face, int F1)
{
    crtplot(face);
    if (F1 < 0 || F1 > kTxtTop)
        return;
    PlotPainter p(face.picture());
    p.setFontUnderline(true);
    p.setFontSize(FontSize);
    p.setForeColor(platform::QBColor(13));
    p.printAt(std::as_const(TxtY)[F1], -static_cast<double>(std::as_const(TxtX)[F1]), TxtString[F1]);
    p.setFontStrikethru(false);
    p.setFontUnderline(false);
}

}  // namespace tavelcor::render
