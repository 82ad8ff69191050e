// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/history_withdrawals.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavelcor {

namespace {

namespace kind = undo_kind;

constexpr int kDeleted = 100;  // added to the colour of a deleted line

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

// A stored value that names a line: a whole number 1..kLineTop.
std::optional<int> lineAt(double value)
{
    if (!(value >= 1.0 && value <= kLineTop) || value != std::floor(value))
        return std::nullopt;
    return static_cast<int>(value);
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
    return std::as_const(LineColor)[line] < kDeleted;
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
    withdraw(entry);
    std::optional<LineCut> cut;
    if (kindAt(entry - 1) == kind::kSplitPiece)
        cut = takeBackLineCut(entry - 2);
    dropWithdrawnTop();
    return cut;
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
