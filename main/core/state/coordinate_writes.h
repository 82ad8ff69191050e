// SPDX-License-Identifier: LicenseRef-Tavelcor
// Writing coordinates while the edit history holds coordinates that Undo
// took back.
//
// Undo of a computed coordinate (a record of kind 51, undo_history.h) lowers
// ZahyoMax below its number and leaves the coordinate in its slot, where Redo
// brings it back by raising ZahyoMax again. So above ZahyoMax the table holds
// nothing of the site: free numbers, and coordinates that Undo took back.
// Two rules keep it so, whoever writes:
//
// - A number above ZahyoMax is free to every question whether a number is
//   taken (withinZahyoCount): no form calls a coordinate that Undo took back
//   registered, and no parcel takes it as a vertex.
// - A coordinate written above ZahyoMax while Undo has left coordinates up
//   there ends the redo of the steps undone (withdrawUndoneRecords, which
//   frees those coordinates). Written at one of their numbers it would be
//   claimed by Redo as that step's coordinate and taken out by Undo of
//   everything; written above them it would raise the count over them and
//   bring them back into the site unasked. Every coordinate Undo took back
//   lies above the count, where Redo finds it as Undo left it: a coordinate
//   written at or below ZahyoMax leaves their redo as it is.
// - A coordinate written over a computed coordinate that stands (typed or
//   merged at its number) is the user's from then on: the computed
//   coordinate's record is withdrawn, so that no Undo takes the written
//   coordinate out of the site by lowering the count below it.
// - Undo never takes out a computed coordinate that a parcel uses as a
//   vertex (undo_steps.h): its press is spent as when a coordinate stands
//   above it, so the coordinate stays within the count, where no write
//   frees it.
//
// Every writer of a coordinate number takes its number here first: the
// coordinate key-in, the SIMA merge and append of 再表示 (the clipboard's
// and the workbook's texts), a point taken in as a coordinate by a right
// press of the right-click calculations (ST放射, ST連続 and the others), and
// the computed coordinate of the four-point intersection.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tavelcor {

/// The numbers taken for the coordinates one command writes. A command that
/// writes many (a SIMA merge) keeps one object for all of them, so that the
/// history is looked at once, not once per coordinate.
class CoordinateWrites {
public:
    /// Coordinate n (1..500000) is about to be written: when n lies above
    /// ZahyoMax and the history holds computed coordinates that Undo took
    /// back above it, the steps undone are withdrawn first (their
    /// coordinates freed), then ZahyoMax is raised to n. At or below
    /// ZahyoMax, a standing record of a computed coordinate at n is
    /// withdrawn. A number outside the table changes nothing.
    void take(int n);

private:
    void withdrawStandingComputed(int n);

    // Whether the history was looked at already: after the first number
    // above ZahyoMax nothing undone can stand above the count any more.
    bool mHistorySettled = false;
    // The standing records of computed coordinates, (number, entry) sorted,
    // gathered at the first number at or below ZahyoMax.
    std::optional<std::vector<std::pair<int, int>>> mStandingComputed;
};

/// Takes number n for one coordinate written on its own (CoordinateWrites).
void takeCoordinateNumber(int n);

}  // namespace tavelcor
