// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/history_withdrawals.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace tavelcor {

namespace {

namespace kind = undo_kind;

int topEntry()
{
    return std::clamp<int>(UndoTop, 0, kUndoLastEntry);
}

std::uint8_t kindAt(int p)
{
    return p >= 1 && p <= kUndoLastEntry ? std::as_const(UndoKind)[p] : std::uint8_t{0};
}

void withdraw(int p)
{
    if (p >= 1 && p <= kUndoLastEntry)
        UndoKind[p] = kind::kWithdrawn;
}

// A stored value that names an item of a table: a whole number 1..top.
std::optional<int> indexIn(double value, int top)
{
    if (!(value >= 1.0 && value <= top) || value != std::floor(value))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> lineAt(double value)
{
    return indexIn(value, kLineTop);
}

// A coordinate text of a record (undoCoordinateText, perhaps with a
// leading blank); nullopt when it is no number.
std::optional<double> coordinateOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool live(int line)
{
    return !isDeleted(std::as_const(LineColor)[line]);
}

// Whether the record at p builds on the cut of `line` into `piece`: it
// adds a line (a completed segment, or another cut's piece after it), or it
// deletes, moves an end of or recolours the split line or the piece.
bool buildsOnCut(int p, int line, int piece)
{
    const auto namesCutLine = [line, piece](double value) {
        const double index = std::fabs(value);
        return index == line || index == piece;
    };
    switch (kindAt(p)) {
    case kind::kLineCompleted:
    case kind::kLineSplit:
    case kind::kSplitPiece:
        return true;
    case kind::kLineDeleted:
    case kind::kRangeLineDeleted:
        return namesCutLine(std::as_const(UndoVal1)[p]);
    case kind::kLineEndMoved:
    case kind::kCarriedLineEnd:
    case kind::kLineColor:
    case kind::kRangeLineColor:
        return namesCutLine(std::as_const(UndoItem)[p]);
    default:
        return false;
    }
}

// Whether a record above `entry` (standing or undone, so that Redo could
// apply it again) builds on the cut.
bool cutBuiltOn(int entry, int line, int piece)
{
    for (int p = entry + 1; p <= topEntry(); ++p) {
        if (buildsOnCut(p, line, piece))
            return true;
    }
    return false;
}

// ------------------------------------------- what was recorded on a point

std::optional<int> pointAt(double value)
{
    return indexIn(value, kPointTop);
}

// The point added by the addition at p.
std::optional<int> pointAddedAt(int p)
{
    return pointAt(double(std::as_const(UndoVal1)[p]) + 1.0);
}

// The point a record acts on, for the kinds that act on one after its
// addition: deletions (12, 112), moves (13) and renames (14).
std::optional<int> pointActedOn(int p)
{
    switch (kindAt(p)) {
    case kind::kPointDeleted:
    case kind::kRangePointDeleted:
        return pointAt(std::as_const(UndoVal1)[p]);
    case kind::kPointMoved:
    case kind::kPointChanged:
        return pointAt(std::as_const(UndoItem)[p]);
    default:
        return std::nullopt;
    }
}

// The range deletion's record at p leaves its step. The step's records
// above it (the next ones of its kind, withdrawn ones passed over, whose
// running numbers go on from it) are numbered down by one, so that the
// step's numbers still rise by one from record to record.
void withdrawFromRangeDeletion(int p)
{
    const std::uint8_t k = kindAt(p);
    double number = std::as_const(UndoVal2)[p];
    for (int q = p + 1; q <= topEntry(); ++q) {
        if (kindAt(q) == kind::kWithdrawn)
            continue;
        if (kindAt(q) != k || std::as_const(UndoVal2)[q] != number + 1.0)
            break;
        UndoVal2[q] = number;
        number += 1.0;
    }
    withdraw(p);
}

// The deletion at p of `point`, which is being withdrawn, goes with it.
// When it stands, the point's marker loses its deleted flag again, as Undo
// of the deletion would take it off: the save writes the deleted points
// just above the count, and the point has left the site.
void takeBackDeletion(int p, int point)
{
    if (p <= UndoPos && isDeleted(std::as_const(PointMark)[point]))
        PointMark[point] = withoutDeletedFlag(std::as_const(PointMark)[point]);
    if (kindAt(p) == kind::kRangePointDeleted)
        withdrawFromRangeDeletion(p);
    else
        withdraw(p);
}

// The move at p of a point that is being withdrawn. Line ends it carried
// (the 123 records directly below) that stand are lines of the site, moved
// where the tables keep them: they stay, under a 13 that names no point.
// Otherwise the move goes with its records.
void withdrawMoveOfWithdrawnPoint(int p)
{
    const bool carried = kindAt(p - 1) == kind::kCarriedLineEnd;
    if (carried && p <= UndoPos) {
        UndoItem[p] = 0;
        return;
    }
    withdraw(p);
    for (int below = p - 1; kindAt(below) == kind::kCarriedLineEnd; --below)
        withdraw(below);
}

// Every record above the additions at `additions` (entries of 11 records)
// that acts on a point one of them added, written after that addition, is
// withdrawn with the point, standing or undone.
void withdrawRecordsOnAddedPoints(const std::vector<int>& additions)
{
    std::map<int, int> addedAt;  // point -> the entry of its oldest addition among them
    int lowest = kUndoLastEntry + 1;
    for (const int a : additions) {
        if (const auto point = pointAddedAt(a)) {
            const auto [it, fresh] = addedAt.emplace(*point, a);
            if (!fresh)
                it->second = std::min(it->second, a);
            lowest = std::min(lowest, a);
        }
    }
    for (int p = lowest + 1; p <= topEntry(); ++p) {
        const auto point = pointActedOn(p);
        const auto added = point ? addedAt.find(*point) : addedAt.end();
        if (added == addedAt.end() || added->second >= p)
            continue;
        switch (kindAt(p)) {
        case kind::kPointMoved:
            withdrawMoveOfWithdrawnPoint(p);
            break;
        case kind::kPointDeleted:
        case kind::kRangePointDeleted:
            takeBackDeletion(p, *point);
            break;
        default:
            withdraw(p);
            break;
        }
    }
}

// The addition at p withdrawn, with the cut it made (126 and 125 directly
// below it).
std::optional<LineCut> withdrawAdditionWithItsCut(int p)
{
    withdraw(p);
    return kindAt(p - 1) == kind::kSplitPiece ? takeBackLineCut(p - 2) : std::nullopt;
}

// ------------------------------------------------ additions after a mark

// Whether the record at p is of one of `kinds` and was written after
// `mark` (historyMark).
bool additionSince(int p, std::uint32_t mark, std::initializer_list<std::uint8_t> kinds)
{
    const std::uint8_t k = kindAt(p);
    return std::as_const(UndoSerial)[p] > mark && std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// The entries of the records of `kinds` written after `mark`, the newest
// first.
std::vector<int> additionsSince(std::uint32_t mark, std::initializer_list<std::uint8_t> kinds)
{
    std::vector<int> entries;
    for (int p = topEntry(); p >= 1; --p) {
        if (additionSince(p, mark, kinds))
            entries.push_back(p);
    }
    return entries;
}

// The count before an addition (or the index of the line it added), as its
// record keeps it in val1, within 0..top.
int countBefore(int p, int top)
{
    return static_cast<int>(std::clamp(double(std::as_const(UndoVal1)[p]), 0.0, double(top)));
}

// The additions at `entries` (the newest first) become kWithdrawn, each
// through withdrawOne(p). Returns the lowest val1 (the count before the
// addition, or the added line's index, within 0..top) of those that still
// stood, nullopt when none did.
template <typename WithdrawOne>
std::optional<int> withdrawAdditions(const std::vector<int>& entries, int top, WithdrawOne withdrawOne)
{
    std::optional<int> lowest;
    for (const int p : entries) {
        if (p <= UndoPos)
            lowest = std::min(lowest.value_or(top), countBefore(p, top));
        withdrawOne(p);
    }
    return lowest;
}

}  // namespace

std::optional<int> standingPointAddition(int count)
{
    // A record above the addition that changes the point's names or marker
    // (or deletes it) would lose the commit's change on Redo.
    bool changedSince = false;
    for (int e = topEntry(); e >= 1; --e) {
        switch (kindAt(e)) {
        case kind::kPointChanged:
            changedSince = changedSince || std::as_const(UndoItem)[e] == count;
            continue;
        case kind::kPointDeleted:
        case kind::kRangePointDeleted:
            changedSince = changedSince || static_cast<int>(std::as_const(UndoVal1)[e]) == count;
            continue;
        case kind::kPointAdded:
            break;
        default:
            continue;
        }
        if (e <= UndoPos && static_cast<int>(std::as_const(UndoVal1)[e]) == count - 1 && !changedSince)
            return e;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<LineCut> takeBackLineCut(int splitEntry)
{
    if (kindAt(splitEntry) != kind::kLineSplit || kindAt(splitEntry + 1) != kind::kSplitPiece)
        return std::nullopt;
    const int pieceEntry = splitEntry + 1;
    const auto line = lineAt(std::as_const(UndoItem)[splitEntry]);
    const auto piece = lineAt(std::as_const(UndoVal1)[pieceEntry]);
    // A cut that later records build on stays with its records: Undo takes
    // it back in its turn, after those records.
    if (!line || !piece || *line == *piece || cutBuiltOn(pieceEntry, *line, *piece))
        return std::nullopt;
    if (pieceEntry > UndoPos) {
        // Undo took the cut back already: only its records go.
        withdraw(splitEntry);
        withdraw(pieceEntry);
        return std::nullopt;
    }
    const int j = *line;
    const int n = *piece;
    const std::optional<double> splitNorth = coordinateOf(std::as_const(UndoText)(0, splitEntry));
    const std::optional<double> splitEast = coordinateOf(std::as_const(UndoText)(1, splitEntry));
    const bool standing = splitNorth && splitEast && LineNext == n + 1 && live(j) && live(n)
                          && std::as_const(LineX2)[j] == *splitNorth && std::as_const(LineY2)[j] == *splitEast
                          && std::as_const(LineX1)[n] == *splitNorth && std::as_const(LineY1)[n] == *splitEast;
    if (!standing)
        return std::nullopt;
    LineX2[j] = std::as_const(LineX2)[n];
    LineY2[j] = std::as_const(LineY2)[n];
    LineNext = n;
    withdraw(splitEntry);
    withdraw(pieceEntry);
    return LineCut{j, n};
}

std::optional<LineCut> withdrawPointAddition(int entry)
{
    if (kindAt(entry) != kind::kPointAdded)
        return std::nullopt;
    withdrawRecordsOnAddedPoints({entry});
    const std::optional<LineCut> cut = withdrawAdditionWithItsCut(entry);
    dropWithdrawnTop();
    return cut;
}

std::optional<int> withdrawPointAdditionsSince(std::uint32_t mark)
{
    const std::vector<int> additions = additionsSince(mark, {kind::kPointAdded});
    // What was recorded on the points first, so that a cut is judged by the
    // records that stay; then the cuts from the newest down, so that of
    // several cuts the newest, whose piece is the newest line, is taken back
    // first.
    withdrawRecordsOnAddedPoints(additions);
    return withdrawAdditions(additions, kPointTop, [](int p) { withdrawAdditionWithItsCut(p); });
}

bool pointAddedSince(std::uint32_t mark)
{
    return !additionsSince(mark, {kind::kPointAdded}).empty();
}

std::optional<int> withdrawLineAdditionsSince(std::uint32_t mark)
{
    return withdrawAdditions(additionsSince(mark, {kind::kLineCompleted, kind::kSplitPiece}), kLineTop, withdraw);
}

bool withdrawPointMove(int point)
{
    for (int e = topEntry(); e >= 1; --e) {
        if (kindAt(e) != kind::kPointMoved || std::as_const(UndoItem)[e] != point)
            continue;
        withdraw(e);
        for (int below = e - 1; kindAt(below) == kind::kCarriedLineEnd; --below)
            withdraw(below);
        dropWithdrawnTop();
        return true;
    }
    return false;
}

void dropWithdrawnTop()
{
    int top = topEntry();
    while (top >= 1 && kindAt(top) == kind::kWithdrawn) {
        U_clear(top);
        --top;
    }
    UndoTop = static_cast<std::int16_t>(top);
    UndoPos = static_cast<std::int16_t>(std::clamp<int>(UndoPos, 0, top));
}

}  // namespace tavelcor
