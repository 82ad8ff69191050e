// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/survey/survey_marks.h"

#include "geodesy/format_fixed.h"
#include "main/core/site/shared_utilities.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/plot_painter.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/strings.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>

namespace tavelcor {

namespace {

constexpr int kBlue = 9;
constexpr int kMagenta = 13;
constexpr int kNavy = 1;
// The name field is 14 display columns wide; at most 7 double-width characters are taken off the
// fill, so the name keeps at least 7 characters.
constexpr int kNameColumns = 14;
constexpr int kMostWideCounted = 7;

// Slot 0 counts as a coordinate; zahyodispText uses it for the perpendicular foot in mode 3.
bool isCoordinate(int n)
{
    return n >= 0 && n <= kZahyoTop;
}

// A pick that the chain of marks may go on with: above 0, a coordinate and
// not an elevation profile sample.
bool markable(int n)
{
    // isCoordinate is tested first so that ZahyoName is indexed only within 0..kZahyoTop.
    return n > 0 && isCoordinate(n) && ZahyoName[n] != u"n_p_m";
}

QString fixed(double value, int width, int decimals)
{
    return QString::fromStdString(geodesy::FormatFixed(value, width, decimals));
}

// The number, the name filled to 14 display columns and the blanks around.
QString numberAndName(int a)
{
    const QString name = platform::Trim(ZahyoName[a]).left(kNameColumns);
    const int wide = std::min(CountWide(name).wide, kMostWideCounted);
    // Thirteen blanks are appended and the result is cut to 14 minus the wide count; for "ABC"
    // that gives "ABC" and 11 blanks, and for three double-width characters plus two narrow ones
    // it gives 11 characters filling 3×2+2+6 = 14 columns.
    const QString filled = (name + QString(kNameColumns - 1, QLatin1Char(' '))).left(kNameColumns - wide);
    // Numbers from 100000 take width 6 so that six digits fit.
    return fixed(a, a >= 100000 ? 6 : 5, 0) + QLatin1Char(' ') + filled + QLatin1Char(' ');
}

}  // namespace

void stblueplot(render::PlotFace& face)
{
    platform::Canvas& picture = face.picture();
    picture.setForeColor(platform::QBColor(kBlue));
    // Each later pick is looked at only when the one before it was marked, so a missing CalcPick2
    // also hides CalcPick3.
    if (CalcPick1 > 0) {
        Stblueplot2(face, CalcPick1);
        if (markable(CalcPick2)) {
            Stblueplot2(face, CalcPick2);
            if (markable(CalcPick3))
                Stblueplot2(face, CalcPick3);
        }
    }
    // The colour goes back to black so that later drawing on the canvas is not blue.
    picture.setForeColor(platform::QBColor(0));
}

void linedraw(render::PlotFace& face)
{
    render::PlotPainter painter(face.picture());
    painter.setDrawWidth(2);
    // One line between two entries of the pick list; an entry that is no
    // coordinate skips this line only.
    const auto join = [&painter](int from, int to, int colorIndex) {
        // This keeps both list indexes within 1..kCalcPickListTop before CalcPickList is read.
        if (from < 1 || to > kCalcPickListTop)
            return;
        const int a = CalcPickList[from];
        const int b = CalcPickList[to];
        if (!isCoordinate(a) || !isCoordinate(b))
            return;
        // The plot's horizontal axis is Y and its vertical axis is the negated X.
        painter.line(ZahyoPY[a], -ZahyoPX[a], ZahyoPY[b], -ZahyoPX[b], platform::QBColor(colorIndex));
    };
    if (RclickMode == 34) {
        // Any other pick count in the four-point mode draws no line.
        if (CalcPickCount == 2 || CalcPickCount == 3) {
            join(1, 2, kMagenta);
        } else if (CalcPickCount == 5) {
            join(1, 2, kMagenta);
            join(3, 4, kMagenta);
        }
    } else if (CalcPickCount > 1) {
        // The count is capped at the list's top, so a count of 4 joins 1-2, 2-3 and 3-4 and never
        // reads past the list.
        const int last = std::min<int>(CalcPickCount, kCalcPickListTop);
        for (int i = 1; i < last; ++i)
            join(i, i + 1, kMagenta);
        if (RclickMode == 3 && CalcPickCount == 4)
            join(1, 3, kNavy);
    }
    // The pen goes back to one pixel, the width other drawing expects.
    painter.setDrawWidth(1);
}

QString zahyodispText(int a, const ZahyoLineSwitches& switches)
{
    // This guard comes before any Zahyo table is indexed.
    if (!isCoordinate(a))
        return {};
    QString line;
    // For slot 0 outside mode 3 there is no prefix, and the line starts with "X=".
    if (a > 0)
        line = numberAndName(a);
    else if (RclickMode == 3)
        line = QStringLiteral("直交点  ");
    line += QStringLiteral("X=") + fixed(ZahyoX[a], 11, 3) + QStringLiteral(" Y=") + fixed(ZahyoY[a], 11, 3);
    if (ZahyoH[a] != 0.0 && switches.fourPointChosen && switches.heightSwitch == 1)
        line += QStringLiteral(" Z=") + fixed(ZahyoH[a], 8, 3);
    return line;
}

QString zahyodisp(const Plot& window, int a)
{
    return zahyodispText(a, ZahyoLineSwitches{window.Option34.Value(), window.Check10.Value()});
}

}  // namespace tavelcor
