// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/coordinate_writes.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/history_withdrawals.h"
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
    // UndoTop is clamped into 0..kUndoLastEntry so a bad count cannot index past the table; for
    // example, UndoPos 3 and UndoTop 7 scan entries 4..7, the undone ones.
    const int top = std::clamp<int>(UndoTop, 0, kUndoLastEntry);
    for (int p = std::max<int>(UndoPos, 0) + 1; p <= top; ++p) {
        if (std::as_const(UndoKind)[p] == undo_kind::kCoordinateAppended
            && computedCoordinateOf(p) > ZahyoMax)
            return true;
    }
    return false;
}

// The records of computed coordinates that stand (at or below UndoPos), by
// the number each added, sorted.
std::vector<std::pair<int, int>> standingComputedCoordinates()
{
    std::vector<std::pair<int, int>> standing;
    for (int p = std::min<int>(UndoPos, kUndoLastEntry); p >= 1; --p) {
        if (const int n = computedCoordinateOf(p); n != 0)
            standing.emplace_back(n, p);
    }
    // Sorted by (number, entry), and entries start at 1, so lower_bound with {n, 0} lands on the
    // first record for n.
    std::sort(standing.begin(), standing.end());
    return standing;
}

}  // namespace

void CoordinateWrites::withdrawStandingComputed(int n)
{
    // The list is gathered on the first call only; later calls of the same object search and
    // shrink it.
    if (!mStandingComputed)
        mStandingComputed = standingComputedCoordinates();
    auto& standing = *mStandingComputed;
    auto at = std::lower_bound(standing.begin(), standing.end(), std::pair{n, 0});
    if (at == standing.end() || at->first != n)
        return;
    // Several records can share n; each is marked, then erased, so a second take of n finds none.
    for (; at != standing.end() && at->first == n; at = standing.erase(at))
        UndoKind[at->second] = undo_kind::kWithdrawn;
    dropWithdrawnTop();
}

void CoordinateWrites::take(int n)
{
    if (n < 1 || n > kZahyoTop)
        return;
    if (n <= ZahyoMax) {
        withdrawStandingComputed(n);
        return;
    }
    // Only the first number above ZahyoMax looks at the history.
    if (!mHistorySettled) {
        mHistorySettled = true;
        if (undoneCoordinateAboveCount())
            withdrawUndoneRecords();
    }
    ZahyoMax = n;
}

void takeCoordinateNumber(int n)
{
    // A fresh object per call redoes both history checks every time.
    CoordinateWrites().take(n);
}

}  // namespace tavelcor
