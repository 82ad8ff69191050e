// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the edit history keeps of a change that was taken back outside Undo.
//
// Three roads take changes back without Undo: the point panel's duplicate
// check withdraws a point just added (at the add, or at 確定 after it), its
// 取消 puts the last moved point back, and two windows that stay open across
// Undo and Redo take out what they added when they end: the raster
// placement its picks (the points added since it was shown) and the
// elevation profile's route (the lines added since its first click). The
// records of such a change must go with it, or Undo and Redo would work
// from a history that no longer describes the tables: Redo of a withdrawn
// addition would bring the point back, Redo of a cancelled move would move
// the point again, a line cut for a withdrawn point would stay cut after
// Undo of everything, and a move, deletion or rename of a withdrawn point
// would land on whatever point takes its entry next.
//
// One rule holds for all of them: a withdrawn change takes with it its own
// records and every record written later that acts on the item it made.
// Such a record becomes kWithdrawn (undo_history.h), which Undo and Redo
// pass over without spending a press on it. A record that also changed
// something that stays in the site, and that the tables and later records
// keep, cannot go: it stays in the history as a step of its own, which Undo
// takes back in its turn, so that Undo of everything gives back the site as
// it was before and Redo of everything the site as the withdrawal left it.
// So a line cut that later records build on stays, and so do the line ends
// a withdrawn point carried when it was moved (see withdrawPointAdditionsSince).
#pragma once

#include <cstdint>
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
/// left the point table, as withdrawPointAdditionsSince withdraws each of
/// its additions: with the records written since on its point, and with the
/// cut it made (takeBackLineCut). Withdrawn records at the top are then
/// dropped. Returns the cut taken back, if any.
std::optional<LineCut> withdrawPointAddition(int entry);

/// Every point addition (kind 11) written after `mark` (historyMark),
/// whether it stands or Undo took it back, becomes kWithdrawn, so that
/// neither Undo nor Redo brings its point back. What was recorded on those
/// points after their additions goes with them, standing or undone:
/// - a deletion (12) is withdrawn, and so is a range deletion's record of
///   the point (112); the records of that range step above it are numbered
///   down by one, so that the step stays one step for Undo and Redo. A
///   deletion that stands is taken back in the table too (the marker loses
///   its deleted flag), since the save writes deleted points found just
///   above the count;
/// - a rename or marker change (14) is withdrawn;
/// - a move (13) is withdrawn with the records of the line ends it carried
///   (123 below it) when it carried none or when Undo took it back. A move
///   that stands and carried line ends keeps them: those are lines of the
///   site, moved where the tables keep them, and later records may build on
///   them. Its 13 then names no point (item 0), so the move stays one step
///   that takes those ends back and forth and moves no point.
/// After that, a line cut an addition made goes with it (takeBackLineCut,
/// the newest first; a cut whose line ends were carried stays). Returns the
/// point count before the oldest of the additions that still stood: setting
/// PointCount back to it (when it is higher) takes out their points and
/// nothing older, also when Undo took older points out meanwhile. nullopt
/// when none stood. The raster placement's picks leave the site so.
std::optional<int> withdrawPointAdditionsSince(std::uint32_t mark);

/// Whether a point addition (kind 11) written after `mark` is in the
/// history, standing or undone (not withdrawn).
bool pointAddedSince(std::uint32_t mark);

/// The lines added after `mark` (completed segments, kind 21, and split
/// pieces, kind 126) become kWithdrawn, standing or undone: returns the
/// lowest index of a line that one of them added and that still stood. The
/// elevation profile's route ended with 終了 leaves the line table so; the
/// route's lines take no edits while it is drawn.
std::optional<int> withdrawLineAdditionsSince(std::uint32_t mark);

/// The newest move of point `point` (its kind 13 with the kind 123 records
/// of the line ends it carried, directly below it) is withdrawn, the move
/// having been cancelled: 取消 puts the point and the carried ends back in
/// the tables itself. False when the history holds no move of the point.
bool withdrawPointMove(int point);

/// Withdrawn records at the top of the history leave it: UndoTop goes down
/// below them and UndoPos with it where it stood on one of them.
void dropWithdrawnTop();

}  // namespace tavelcor
