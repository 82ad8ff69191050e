// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/filters.h"

#include "main/core/state/site_tables.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/render_internal.h"

namespace tavelcor::render {

// The four range fields are read by number (2, 5, 15, 16) and turned into ranges in one call, so a
// change to which field holds a bound goes here.
ShownRanges readShownRanges(const PlotFace& face)
{
    return shownRangesFromTexts(face.rangeText(2), face.rangeText(5), face.rangeText(15),
                                face.rangeText(16));
}

bool PointShown(const PlotFace& face, int i)
{
    // An index outside 0..kPointTop is never shown, and PointMark is not read for it.
    if (i < 0 || i > kPointTop)
        return false;
    const int mark = PointMark[i];
    // Only marks 1..18 have a symbol colour on the face, so any other mark is judged with colour
    // 0.
    const std::uint32_t color = (mark >= 1 && mark <= 18) ? face.symbolColor(mark) : 0U;
    return pointShownBy(mark, face.checkValue(12), color);
}

}  // namespace tavelcor::render
