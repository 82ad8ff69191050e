// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/coordinate_writes.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"

#include <algorithm>
#include <utility>

namespace tavelcor {

namespace {

// Whether a computed coordinate that Undo took back (and Redo can bring
// back) lies above ZahyoMax.
bool undoneCoordinateAboveCount()
{
    const int top = std::clamp<int>(UndoTop, 0, kUndoLastEntry);
    for (int p = std::max<int>(UndoPos, 0) + 1; p <= top; ++p) {
        if (std::as_const(UndoKind)[p] == undo_kind::kCoordinateAppended
            && computedCoordinateOf(p) > ZahyoMax)
            return true;
    }
    return false;
}

}  // namespace

void CoordinateWrites::take(int n)
{
    if (n < 1 || n > kZahyoTop || n <= ZahyoMax)
        return;
    if (!mHistorySettled) {
        mHistorySettled = true;
        if (undoneCoordinateAboveCount())
            withdrawUndoneRecords();
    }
    ZahyoMax = n;
}

void takeCoordinateNumber(int n)
{
    CoordinateWrites().take(n);
}

}  // namespace tavelcor
