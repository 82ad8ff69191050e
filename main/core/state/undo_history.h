// SPDX-License-Identifier: LicenseRef-Tavelcor
// The edit history: writing records into it and keeping it within its
// entries.
//
// The history lives in the shared tables (main/core/state/tables.h): UndoKind,
// UndoItem, UndoVal1, UndoVal2 and UndoText for entries 0..20001 (entry 0 is
// never written), UndoPos (the record the next Undo reverts) and UndoTop (the
// highest record written). Every edit a user can take back writes its
// records through pushUndoRecord, which keeps 0 <= UndoPos <= UndoTop <= 20001
// whatever its callers did before: no writer needs to compact first for the
// history to stay inside its entries.
//
// Record kinds (two digits: 10 x table + operation; tables 1 points, 2 lines,
// 3 texts, 4 hand strokes, 5 coordinate numbers; operations 1 added,
// 2 deleted, 3 moved, 4 changed; three digits: range steps and the parts of
// compound steps). What each kind keeps in which field:
//
//   kind  item            val1                 val2             before (text 0)   after (text 1)
//   11    -               PointCount before    -                -                 -
//   12    -               point index          -                -                 -
//   13    point index     X before             Y before         X after           Y after
//   14    point index     marker before        marker after     name|name2 before name|name2 after
//         (joinPointNames: a "|" or a backslash inside a name gets a
//         backslash before it)
//   21    -               index of the line    -                -                 -
//                         completed (LineNext before it advanced)
//   22    -               line index           -                -                 -
//   23    line index (<0: first end moved)  X before  Y before  X after           Y after
//   24    line index      colour before        colour after     -                 -
//   31    -               TxtCount before      -                -                 -
//   32    -               text index           -                -                 -
//   33    text index      X before             Y before         X after           Y after
//   34    text index      colour before        colour after     string before     string after
//   41    -               first vertex         last vertex      -                 -
//   42    -               first vertex         last vertex      -                 -
//   51    -               ZahyoMax - 1 (taken after it was raised)
//   112   -               point index          running number   -                 -
//   122   -               line index           running number   -                 -
//   123   line index (<0: its first end lay on the point)
//                         end's X before       end's Y before   end's X after     end's Y after
//   124   line index      colour before        colour after     running number    -
//   125   split line      its LineX2 before    its LineY2 before split point X    split point Y
//   126   -               index of the new piece (LineNext before it advanced)
//   132   -               text index           running number   -                 -
//   133   text index      colour before        colour after     running number    -
//   142   -               first vertex         last vertex      running number    -
//
// Coordinates are plot coordinates (metres minus the site origin); the two
// values hold a place before the change exactly as its table held it
// (double for points and line ends, the single-precision value of a text),
// the texts hold the place after it as a decimal text that reads back as
// exactly that value (undoCoordinateText); readers take any decimal text,
// shorter ones included. A point move writes
// one 123 per carried line end and then its 13 (a 13 whose item is 0 moves
// no point: it keeps the line ends a withdrawn point carried as a step of
// their own, history_withdrawals.h); a point added on a line
// writes 125, 126 and 11 in this order. A range step numbers its records
// 1, 2, 3 ... on consecutive entries (a line recolour after a line pick
// from 2), and their running numbers (UndoSerial) follow on from each other
// but not from the record before the step (beginUndoStep); a record
// withdrawn from it later stays in its entry as kWithdrawn and the records
// above it are numbered down by one, so the step keeps reading as one run.
//
// The history is in memory only: it starts empty and is never saved.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace tavelcor {

/// Record kinds of the edit history.
namespace undo_kind {
inline constexpr std::uint8_t kPointAdded = 11;
inline constexpr std::uint8_t kPointDeleted = 12;
inline constexpr std::uint8_t kPointMoved = 13;
inline constexpr std::uint8_t kPointChanged = 14;
inline constexpr std::uint8_t kLineCompleted = 21;
inline constexpr std::uint8_t kLineDeleted = 22;
inline constexpr std::uint8_t kLineEndMoved = 23;
inline constexpr std::uint8_t kLineColor = 24;
inline constexpr std::uint8_t kTextAdded = 31;
inline constexpr std::uint8_t kTextDeleted = 32;
inline constexpr std::uint8_t kTextMoved = 33;
inline constexpr std::uint8_t kTextEdited = 34;
inline constexpr std::uint8_t kStrokeDrawn = 41;
inline constexpr std::uint8_t kStrokeDeleted = 42;
inline constexpr std::uint8_t kCoordinateAppended = 51;
inline constexpr std::uint8_t kRangePointDeleted = 112;
inline constexpr std::uint8_t kRangeLineDeleted = 122;
inline constexpr std::uint8_t kCarriedLineEnd = 123;
inline constexpr std::uint8_t kRangeLineColor = 124;
inline constexpr std::uint8_t kLineSplit = 125;
inline constexpr std::uint8_t kSplitPiece = 126;
inline constexpr std::uint8_t kRangeTextDeleted = 132;
inline constexpr std::uint8_t kRangeTextColor = 133;
inline constexpr std::uint8_t kRangeStrokeDeleted = 142;
/// A record whose change must never come back: a record that Undo had
/// taken back when a new step was recorded above it (withdrawUndoneRecords),
/// or one whose change was taken back by a step that writes no record: an
/// addition (11, 21 or 126) whose item was taken out of its table again,
/// with what was recorded on that item since (the cut made for a withdrawn
/// point, its deletions, moves and renames), and a move that 取消 took back
/// (13 with its 123; history_withdrawals.h says which goes when); also a
/// computed coordinate (51) that a coordinate written at its number
/// replaced (coordinate_writes.h). The entry
/// keeps its other fields. Undo and Redo pass over it within the press that
/// takes the next step, also inside a range step, so no press is spent on
/// it (undo_steps.h).
inline constexpr std::uint8_t kWithdrawn = 250;
}  // namespace undo_kind

/// Highest entry of the history (entry 0 is never written).
inline constexpr int kUndoLastEntry = 20001;
/// U_compact acts from this UndoPos on and keeps this many records.
inline constexpr int kUndoCompactFrom = 15000;
inline constexpr int kUndoCompactKeep = 10000;
/// A range step writes at most this many records.
inline constexpr int kUndoRangeLimit = 5000;

/// One record as a writer fills it, named field by field:
///
///     pushUndoRecord(UndoRecordFields(undo_kind::kPointMoved)
///                        .item(i)
///                        .values(float(oldX), float(oldY))
///                        .texts(xAfterText, yAfterText));
///
/// A field not named stays as U_clear leaves it: the item keeps the entry's
/// old value (kinds that do not name an item never read it), the values are
/// 0 and the texts "".
class UndoRecordFields {
public:
    explicit UndoRecordFields(std::uint8_t kind) : mKind(kind) {}

    UndoRecordFields& item(std::int32_t index)
    {
        mItem = index;
        return *this;
    }
    /// UndoVal1 and UndoVal2.
    UndoRecordFields& values(double val1, double val2 = 0.0)
    {
        mVal1 = val1;
        mVal2 = val2;
        return *this;
    }
    /// UndoText(0, ...) and UndoText(1, ...).
    UndoRecordFields& texts(QString before, QString after = QString())
    {
        mBefore = std::move(before);
        mAfter = std::move(after);
        return *this;
    }

    std::uint8_t kind() const { return mKind; }
    const std::optional<std::int32_t>& itemIndex() const { return mItem; }
    double val1() const { return mVal1; }
    double val2() const { return mVal2; }
    const QString& before() const { return mBefore; }
    const QString& after() const { return mAfter; }

private:
    std::uint8_t mKind;
    std::optional<std::int32_t> mItem;
    double mVal1 = 0.0;
    double mVal2 = 0.0;
    QString mBefore;
    QString mAfter;
};

/// The after-text of a coordinate in a record: the shortest decimal text
/// (at most 17 significant digits, "." as the point) that reads back as
/// exactly `value`, so that Redo puts an item exactly where the edit put it:
/// 2040.47 is "2040.47", 0.1F taken as a double "0.10000000149011612".
QString undoCoordinateText(double value);

/// The text of a point's two names in a record of kind 14: the name, "|"
/// and the second name, in full. A "|" or a backslash inside either name
/// is written with a backslash before it, so that splitPointNames gives
/// back exactly these two names whatever they hold.
QString joinPointNames(const QString& name, const QString& name2);

/// The two names of a kind 14 text: the name up to the first "|" that has
/// no backslash before it, the second name after it (all of it); in both,
/// a backslash followed by "|" or by a backslash stands for that second
/// character, and a backslash before any other character stays as it is.
/// A text without "|" is a name alone. Texts whose names hold neither
/// character read as before: "A1|B 2" is "A1" and "B 2".
std::pair<QString, QString> splitPointNames(const QString& text);

/// Records one record of a step (a single step, or one record of a range or
/// compound step), following the history's protocol: UndoPos goes up to
/// UndoTop (records that were undone stay below the new one, withdrawn by
/// withdrawUndoneRecords), then one entry up; UndoTop follows; the entry is
/// cleared (U_clear) and filled.
/// When the next entry would lie beyond entry 20001, the history is
/// compacted first (U_compact), so the record lands at entry 10001. Returns
/// the entry written. The record gets the next running number
/// (UndoSerial, historyMark).
///
/// Before-values must be taken before the change, after-values after it;
/// the caller makes the change in the tables and on the plot itself.
int pushUndoRecord(const UndoRecordFields& fields);

/// The records written next begin a step of their own: the first of them
/// gets a running number (UndoSerial) that does not follow on from the
/// record written before it, while the records of one step follow on from
/// each other. A walk through a range step reads so which neighbouring
/// entries were written with it (and which withdrawn ones were withdrawn
/// from it), whatever their kinds and numbers say. Range steps call it
/// before their first record.
void beginUndoStep();

/// A new step is about to be recorded after some undos: the records above
/// UndoPos, up to UndoTop, were taken back by Undo and can no longer be
/// redone, so each becomes kWithdrawn, and UndoPos goes up to UndoTop. They
/// keep their entries (the new record goes above them), but neither Redo
/// nor a later Undo acts on them again: what the user undid before the new
/// step never comes back. A computed coordinate among them (kind 51) that
/// lies above ZahyoMax is freed in the coordinate table (freeZahyo), so that
/// no count raised later over its number brings it back
/// (coordinate_writes.h). Nothing changes when UndoPos stands at UndoTop.
void withdrawUndoneRecords();

/// The coordinate number a computed-coordinate record (kind 51) at entry p
/// added: its value plus one, when that is a number of the table; 0 for any
/// other record or value.
int computedCoordinateOf(int p);

/// Starts the history afresh, as at start-up: every written entry is
/// emptied and UndoPos and UndoTop become 0, so nothing can be undone or
/// redone. For a step that replaces a table the history's records describe
/// (a SIMA reload replaces the coordinates, the profile view's new height
/// factor every place): records made before it would put counts and places
/// back that no longer fit the new table. Computed coordinates that Undo
/// had taken back are freed, as withdrawUndoneRecords frees them.
void startNewHistory();

/// The running number of the newest record written so far (0 before the
/// first). Every record written later has a higher one (UndoSerial), at
/// whatever entry it stands after compaction or withdrawals: a window or a
/// pick that keeps this mark can tell its own records from older ones.
std::uint32_t historyMark();

/// Empties entry P: kind, running number, both values and both texts;
/// UndoItem(P) keeps its value. A position outside 0..20001 changes nothing.
void U_clear(int P);

/// Compaction: when UndoPos is 15000 or more, the 10000 records ending at
/// UndoPos move (all six fields and their running numbers, in order) to
/// entries 1..10000, the kinds of entries 10001..20001 become 0 and UndoPos
/// and UndoTop become 10000; the oldest records and the undone ones above
/// UndoPos are lost (a computed coordinate among the undone ones is freed,
/// as withdrawUndoneRecords frees it). Below 15000 it does nothing. The
/// plot's pointer handlers call it before they write.
void U_compact();

}  // namespace tavelcor
