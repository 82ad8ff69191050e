// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// The picks the panels keep between presses (pointer_state.h), each with
// the buttons that act on it, listed once: the point picked to move with
// XY入力 (MovePoint, Command47), the last move with its 取消 (MovedPoint
// with MoveLines, Command31 outside the attribute mode, where it is a
// workbook button), the point picked for its attributes with 確定
// (CurPoint, Command32 in the attribute mode), the text being edited with
// 確定 (TxtEdit, Command34 in 編集), the text picked to move (TxtPick),
// the line whose end is being moved (LineDragging with MoveLine) and the
// line last picked or cut (PickedLine, from which the next range recolour
// numbers its records).
//
// A pick names an item as it stood when it was picked. Undo and Redo may
// take that item out, hand its entry to another item, or move it, so they
// end every pick (endAllPicks); a window that takes items out of the
// tables ends the picks of those items (endPicksOutsideTables).

#include <functional>

namespace tavelcor {

class Plot;

/// The table a pick names an item of.
enum class PickedTable { Points, Lines, Texts };

/// Ends the picks held for which `ends(table, item)` is true, and hides the
/// buttons that act on them (with `window` null, when the main window is
/// not loaded, only the picks end). True when one of them was marked on
/// the plot in magenta, which a redraw takes off.
bool endPicks(Plot* window, const std::function<bool(PickedTable, int)>& ends);

/// Ends every pick held (Undo and Redo).
bool endAllPicks(Plot& window);

/// Ends the picks of items no longer in their tables: points above
/// PointCount, lines from LineNext on, texts above TxtCount.
bool endPicksOutsideTables(Plot* window);

}  // namespace tavelcor
