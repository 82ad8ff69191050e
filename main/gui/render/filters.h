// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// What the plot shows: the item predicates, the coordinate labels, the
// conversions from a 24-bit colour value to a palette index, and the two
// shown ranges of coordinate numbers.  The predicates that need no window
// are in item_filters.h; here are those that read the main window's
// switches and fields through the plot face.

#include "main/core/render/item_filters.h"

namespace tavelcor::render {

class PlotFace;

/// The shown ranges from the main window's fields Text2, Text5, Text15 and
/// Text16 (shownRangesFromTexts).
ShownRanges readShownRanges(const PlotFace& face);

/// True when observation point i is shown: the point layer switch Check12 is
/// ticked (or greyed), its symbol is 1..99 and that symbol's colour is shown.
/// A symbol without a marker button (19..99) counts as colour 0.
bool PointShown(const PlotFace& face, int i);

}  // namespace tavelcor::render

namespace tavelcor {
using render::PointShown;
}  // namespace tavelcor
