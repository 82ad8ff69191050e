// SPDX-License-Identifier: LicenseRef-Tavelcor
// The SIMA coordinates in view with their markers and labels.
#include "main/gui/render/render_internal.h"

#include "main/core/render/layer_sizes.h"
#include "main/core/state/print_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/filters.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>
#include <utility>

namespace tavelcor::render {

namespace {

// Counts the coordinates in view and flags them, in number order: those the
// index gives for the window, or every number when it gives none.
long countVisibleCoordinates(RedrawWork& work)
{
    // The window test is the current view widened by kWideWindowFactor, and its box is also what
    // the site index is asked about. A coordinate therefore counts as in view when it lies within
    // that larger area, not only within the visible picture.
    const RegionTester wide(currentView(), kWideWindowFactor);
    // Caps the walk at kCoordTop even when ZahyoMax is larger, so xs[i] and ys[i] stay inside the
    // tables.
    const int top = std::min<int>(ZahyoMax, kCoordTop);
    const double* xs = std::as_const(ZahyoX).begin();
    const double* ys = std::as_const(ZahyoY).begin();
    long count = 0;
    const bool indexed = siteIndex().coordinates(wide.box(), work.Candidates);
    // The visitor always returns false, so the walk never stops early and every candidate is
    // tested.
    visitItems(indexed, work.Candidates, top, [&](int i) {
        // ZahyoX and ZahyoY are tested as stored, with no origin added. A coordinate whose name
        // hiddenCoordinateName rejects is neither flagged nor counted, even when it lies inside.
        if (wide.insideNoBranch(xs[i], ys[i]) && !hiddenCoordinateName(ZahyoName[i])) {
            work.CoordVisible.set(i);
            ++count;
        }
        return false;
    });
    return count;
}

// Used 1 is labelled unless vertex labels are switched off, and used 0 is always labelled. Any
// other value, such as 2, is never labelled.
bool labelled(int used, bool vertexLabelsOff) noexcept
{
    if (used == 1)
        return !vertexLabelsOff;
    return used == 0;
}

}  // namespace

void drawCoordinates(PlotFace& face, PlotPainter& p, RenderState& st, RedrawWork& work)
{
    // countVisibleCoordinates always runs here and sets the flags. While ViewSpanX equals the span
    // kept from an earlier redraw, the kept count is returned instead of the new one, so after a
    // pan at the same zoom the size decision rests on the old count.
    const long count = countForExtent(st.CoordCountSpan, st.CoordCountKept, countVisibleCoordinates(work));
    p.setDrawWidth(1);
    work.CoordFontSize = coordinateFontSizeFor(FontSize, count, PointLimit, VarFont == 1);
    p.setFontSize(work.CoordFontSize);
    // Stops once the font is set when more than PointLimit coordinates are in view. A site without
    // parcels (KakuchiCount 0) draws them whatever the count.
    if (!(count <= PointLimit || KakuchiCount == 0))
        return;
    const bool numbers = face.checkValue(1) != 0;
    const bool names = face.checkValue(2) != 0;
    const bool labels = face.checkValue(17) != 0;
    const bool vertexLabelsOff = face.checkValue(3) != 0;
    // MarkSize is in twips and is turned into metres at the present scale. In print mode 10 the
    // circle is a tenth of that size.
    double r = MarkSize * metresPerTwip(face);
    if (PrintMode == 10)
        r /= 10;
    const ShownRanges ranges = readShownRanges(face);
    const std::uint32_t red = platform::QBColor(12);
    for (int i : work.CoordVisible.items()) {
        if (!ranges.contains(i))
            continue;
        // The picture's horizontal axis takes PY and its vertical axis takes PX negated.
        const double x = ZahyoPY[i];
        const double y = -ZahyoPX[i];
        // The red circle is drawn when numbers or names are switched on, even when labels are off.
        if (numbers || names)
            p.circle(x, y, r, red);
        if (labels && labelled(ZahyoUsed[i], vertexLabelsOff)) {
            const QString text = coordinateLabel(i, ZahyoName[i], numbers, names);
            if (!text.isEmpty())
                p.printAt(x, y, text);
        }
    }
}

}  // namespace tavelcor::render
