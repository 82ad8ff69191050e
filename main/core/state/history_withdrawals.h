// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the edit history keeps of a change that a question, a check or a
// cancel took back right after it was made.
//
// The point panel takes back changes outside Undo: the duplicate check
// withdraws a point just added (at the add, or at 確定 after it), and 取消
// puts the last moved point back; the raster placement takes its two picks
// out of the point table. The records of such a change must go
// with it, or Undo and Redo would work from a history that no longer
// describes the tables: Redo of a withdrawn addition would bring the point
// back, Redo of a cancelled move would move the point again, and a line cut
// for a withdrawn point would stay cut after Undo of everything.
//
// A record taken back so becomes kWithdrawn (undo_history.h), which Undo
// and Redo pass over without spending a press on it; withdrawn records at
// the top of the history are dropped from it altogether. A record that
// later records build on cannot go without them: a line cut then stays,
// records and all, and Undo takes it back in its turn (takeBackLineCut).
#pragma once

#include <optional>

namespace tavelcor {

/// The entry of the newest point addition (kind 11), when that addition
/// stands (Undo has not taken it back), added point `count`, and no record
/// above it changes that point's names or marker or deletes it; nullopt
/// otherwise. The add-mode commit, which writes no record, acts only on
/// such a point: it would otherwise overwrite what a recorded step wrote,
/// and Redo of that step would bring the old names back.
std::optional<int> standingPointAddition(int count);

/// The line cut that a point added on a line made: the split line and the
/// new piece (the records 125 and 126).
struct LineCut {
    int line = 0;
    int piece = 0;
};

/// The cut recorded at `splitEntry` (a 125 with its 126 directly above) goes
/// with the point it was made for, so that the tables and the history keep
/// agreeing whatever was done after the cut:
/// - When a record above the cut (standing, or undone and so open to Redo)
///   builds on it (adds a line, or deletes, moves an end of or recolours
///   the split line or the piece), the cut stays in the tables and its
///   records stay in the history: Undo takes the cut back as a step of its
///   own once it has taken back those records (undo_steps.h).
/// - Otherwise, when Undo took the cut back already, both records become
///   kWithdrawn and the tables stay as they are.
/// - Otherwise, when the cut stands (the piece is the newest line, the
///   split line and the piece meet at the split point and neither is
///   deleted), it is taken back: the split line gets its old second end back
///   (the piece's second end, exactly), LineNext goes back to the piece and
///   both records become kWithdrawn.
/// - A cut that no longer stands though no record says why stays, with its
///   records.
/// Returns the cut taken back in the tables, if any; nullopt when it was
/// not (also when the entries hold no such pair, which changes nothing).
std::optional<LineCut> takeBackLineCut(int splitEntry);

/// The point addition at `entry` (kind 11) is withdrawn, its point having
/// left the point table. When the addition cut a line (126 and 125 directly
/// below it), the cut goes with it as takeBackLineCut says. Withdrawn
/// records at the top are then dropped. Returns the cut taken back, if any.
std::optional<LineCut> withdrawPointAddition(int entry);

/// The newest move of point `point` (its kind 13 with the kind 123 records
/// of the line ends it carried, directly below it) is withdrawn, the move
/// having been cancelled. False when the history holds no move of the
/// point.
bool withdrawPointMove(int point);

/// Withdrawn records at the top of the history leave it: UndoTop goes down
/// below them and UndoPos with it where it stood on one of them.
void dropWithdrawnTop();

}  // namespace tavelcor
