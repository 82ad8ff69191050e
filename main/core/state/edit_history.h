// SPDX-License-Identifier: LicenseRef-Tavelcor
// The edit history: its entries (kind, item, two values, two texts) and the
// positions Undo and Redo work from. What each kind keeps where, and the
// writing of records, is main/core/state/undo_history.h.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <cstdint>

namespace tavelcor {

// Entries 1..UndoTop; kind 0 marks an empty entry.
inline FixedTable<std::uint8_t, 0, kUndoTop> UndoKind{"UndoKind"};

// Item index in its table (signed: for line ends the sign names the end).
inline FixedTable<std::int32_t, 0, kUndoTop> UndoItem{"UndoItem"};

// Two values whose meaning depends on the kind. Double, so that a place
// (a point's or a line end's before a move) comes back exactly as the
// tables held it; counts, indexes and colours are whole numbers in it.
inline FixedTable<double, 0, kUndoTop> UndoVal1{"UndoVal1"};
inline FixedTable<double, 0, kUndoTop> UndoVal2{"UndoVal2"};

// UndoText(0, i) the before text (or a range step's running number),
// UndoText(1, i) the after text.
inline FixedTable2<QString, 0, 1, 0, kUndoTop> UndoText{"UndoText"};

// The running number each record got when it was written (0: an empty
// entry, or one written by other means); it moves with the record when the
// history is compacted, so it names the record for the whole run.
inline FixedTable<std::uint32_t, 0, kUndoTop> UndoSerial{"UndoSerial"};

struct EditHistoryValues {
    // The entry the next Undo reverts and the highest entry written (16-bit).
    std::int16_t UndoPos = 0;
    std::int16_t UndoTop = 0;

    // The running number of the newest record written (UndoSerial).
    std::uint32_t UndoSerialLast = 0;

    bool operator==(const EditHistoryValues&) const = default;
};

inline EditHistoryValues editHistoryValues;

// The names the code uses.
inline auto& UndoPos = editHistoryValues.UndoPos;
inline auto& UndoTop = editHistoryValues.UndoTop;
inline auto& UndoSerialLast = editHistoryValues.UndoSerialLast;

// Gives every table and value of this group its start value.
void resetEditHistory();

}  // namespace tavelcor
