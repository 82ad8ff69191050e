// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/text_boxes.h"

#include "main/core/render/text_layout.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/plot_render.h"
#include "platform/core/text/cp932.h"

#include <utility>

namespace tavelcor {
namespace {

// Texts of this colour and above are not picked.
constexpr int kPickableColourEnd = 20;

TextBox boxOf(int i, int k, const TextBoxScale& scale)
{
    // The top of line k comes from TxtLinePos[k] and the west edge from the text's east anchor
    // TxtY[i]; both tables are read through const views.
    const double top = std::as_const(TxtLinePos)[k];
    const double west = std::as_const(TxtY)[i];
    // The width counts Shift-JIS bytes, not characters. A 4-byte line at 0.5 m per byte spans 2 m
    // east of the anchor, and each box reaches one lineHeight south of its top.
    const double bytes = static_cast<double>(platform::cp932Length(TxtLineStr[k]));
    return {west, west + bytes * scale.widthPerByte, top - scale.lineHeight, top};
}

}  // namespace

TextBoxScale textBoxScale(const render::PlotFace& face, double letterPoints)
{
    // A plot height of zero or less gives a zero scale, so every box collapses to its anchor edge
    // and nothing is hit.
    const double height = face.pictureHeightTwips();
    const double perTwip = height > 0.0 ? ViewSpanX / height : 0.0;
    // Both sizes scale linearly with letterPoints. For example, ViewSpanX 50 over a height of 5000
    // twips gives 0.01 per twip, so 10 points give a line height of 2.2 and 1.1 per byte.
    return {22.0 * letterPoints * perTwip, 11.0 * letterPoints * perTwip};
}

bool textTakesPart(int i)
{
    return TextShown(i) && !TxtString[i].isEmpty() && TxtColor[i] < kPickableColourEnd;
}

bool anyTextBox(render::PlotFace& face, int i, const TextBoxScale& scale,
                const std::function<bool(const TextBox&)>& visit)
{
    // The line count from Txtexserch bounds every line read below.
    const int lines = Txtexserch(face, i);
    if (!render::usesLineLayout(TxtSplit, TxtString[i]))
        return lines >= 1 && visit(boxOf(i, 1, scale));
    const render::LineShowFlags show{TxtLineShow.begin(), static_cast<int>(TxtLineShow.kSize)};
    // The count is also capped at kTxtLineTop, and lines hidden by the display flags are skipped.
    for (int k = 1; k <= lines && k <= kTxtLineTop; ++k) {
        if (show.shown(k) && visit(boxOf(i, k, scale)))
            return true;
    }
    return false;
}

}  // namespace tavelcor
