// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the pointer and the operation panels hold between events: the last
// press, drags and rubber bands, the armed zoom window and two-corner
// rectangle, and the item each panel is working on (the point being added
// or moved, the line and text picked, the name candidates).
//
// A pick names an item as it stood when it was picked: CurPoint, MovePoint
// (with MoveOldX, MoveOldY), MovedPoint (with MoveLines and their old
// places), TxtPick, TxtEdit, LineDragging (with MoveLine) and PickedLine.
// They are listed once, with the buttons that act on them, in
// main/gui/window/pending_picks.cpp, where Undo and Redo end them all and
// the raster placement window ends those of the items it takes out: a new
// pick added here joins that list.
#pragma once

#include "main/core/state/fixed_table.h"
#include "main/core/state/table_bounds.h"

#include <QString>

#include <cstdint>

namespace tavelcor {

// Lines carried by the last point move: MoveLines(0, n) moved starts,
// MoveLines(1, n) moved ends, n = 1..100; 0 ends a list.
inline FixedTable2<std::int32_t, 0, 1, 0, kMoveLinesTop> MoveLines{"MoveLines"};

// Where each carried end lay before the move (plot coordinates), beside its
// entry of MoveLines: an end is carried when it lies within 0.01 m of the
// point, so 取消 puts it back there rather than onto the point.
inline FixedTable2<double, 0, 1, 0, kMoveLinesTop> MoveLineOldX{"MoveLineOldX"};
inline FixedTable2<double, 0, 1, 0, kMoveLinesTop> MoveLineOldY{"MoveLineOldY"};

// Point-name candidates, entries 1..99 (the list ends at its first empty entry).
inline FixedTable<QString, 0, kNameCandidatesTop> NameCandidates{"NameCandidates"};

struct PointerValues {
    // 1 = a left press armed the drag zoom window; view buttons clear it.
    std::int32_t DragZoomArmed = 0;

    // 1 while the "対角" two-corner rectangle is armed; the view buttons, the
    // pointer handlers and the panel openers all use this one flag.
    std::uint8_t DiagonalArmed = 0;

    // 1 when arming the "対角" rectangle hid the hover label.
    std::uint8_t DiagonalLabelHidden = 0;

    // Plot position of the last press (X east, Y minus north, as received): the
    // anchor of rubber bands and rectangles.
    double LastClickX = 0.0;
    double LastClickY = 0.0;

    // The same position in single precision, kept for the double click, which
    // carries no position.
    float PressX = 0.0F;
    float PressY = 0.0F;

    // 1 after the right-click menu's "画面移動": the next press pans whatever its
    // button; the release clears it.
    std::uint8_t PanOnce = 0;

    // 2 = a left press on the idle plot started a pan drag.
    std::uint8_t PanDrag = 0;

    // Plot position where a pan drag started.
    float PanStartX = 0.0F;
    float PanStartY = 0.0F;

    // Pointer position at the last step of a pan drag: the snapshot's extent
    // follows the pointer from there.
    float PanAnchorX = 0.0F;
    float PanAnchorY = 0.0F;

    // 1 (with DragZoomArmed) when a left press fell through every branch: the
    // release may draw a zoom window from it.
    std::int32_t DragZoomHeld = 0;

    // Last moving corner of the diagonal or zoom rectangle; 0, 0 = none drawn.
    double BandX = 0.0;
    double BandY = 0.0;

    // 1 = a press in the "対角" mode set the rectangle's first corner.
    std::uint8_t DiagonalDrag = 0;

    // 1 = that press was made with "画地" and "範囲": the rectangle selects parcels.
    std::uint8_t ParcelRange = 0;

    // First corner of a range operation (delete, colour change).
    float RangeStartX = 0.0F;
    float RangeStartY = 0.0F;

    // 0 at every press; the motion handler sets 1.
    std::uint8_t PointerMoved = 0;

    // In and out value of the colour picker; 99 asks for KakuchiColor.
    std::uint8_t ColorPick = 0;

    // Colour index chosen for texts in the text panel.
    std::int16_t TxtColorCur = 12;

    // Observation point being added or edited; 0 none.
    std::int32_t CurPoint = 0;

    // The running number (UndoSerial) of the record of the point the point
    // panel added last: its 確定 in 追加 acts on that point alone, while its
    // addition stands. 0 none.
    std::uint32_t AddedPointSerial = 0;

    // Point picked for moving and the point moved last; 0 none.
    std::int32_t MovePoint = 0;
    std::int32_t MovedPoint = 0;

    // Position of the picked point before the move, plot coordinates.
    double MoveOldX = 0.0;
    double MoveOldY = 0.0;

    // Point whose click delete the point panel may take back; 0 none.
    std::int32_t DelPending = 0;

    // Line last picked by the line operations (or cut by a point add).
    std::int32_t PickedLine = 0;

    // 1 when the last point add cut a line.
    std::uint8_t LastAddSplit = 0;

    // 1 after the user clicked into the point name field Text6; a point add
    // sets it back to 0.
    std::uint8_t NameFieldClicked = 0;

    // 1 while a line-add chain has a start vertex.
    std::uint8_t LineRubber = 0;

    // The first vertex of a line-add chain (plot north, east) with the
    // colour chosen at its press, kept here while LineStartWaiting is 1:
    // until the chain's first segment is recorded. The entry at LineNext
    // may still hold a segment that Undo took back and Redo brings back, so
    // the press that starts a chain writes nothing into the Line table.
    std::uint8_t LineStartWaiting = 0;
    double LineStartNorth = 0.0;
    double LineStartEast = 0.0;
    std::uint8_t LineStartColor = 0;

    // 1 while an end of a picked line is being moved.
    std::uint8_t LineDragging = 0;

    // Line whose end the line move moves (kept after the move), and its end that
    // lay farther from the press that picked it: 2 when the press was nearer
    // the first end, else 1.
    std::int32_t MoveLine = 0;
    std::uint8_t MoveLineEnd = 1;

    // Colour of PickedLine before the press recoloured it.
    std::int32_t PickedLineColor = 0;

    // Summed length in metres of the segments of the current line-add chain.
    double LineChainLength = 0.0;

    // 1 while the motion handler has the range rectangle of a delete or colour
    // change on the plot.
    std::uint8_t RangeBoxDrawn = 0;

    // Elevation-profile route: 0 none, 1 armed, 2 being drawn, 3 being built.
    std::uint8_t LineSubState = 0;

    // First and last line index of the route.
    std::int32_t RouteFirst = 0;
    std::int32_t RouteLast = 0;

    // The edit history's mark (historyMark) when the route was started: the
    // route's lines are those whose additions come after it.
    std::uint32_t RouteHistoryMark = 0;

    // Text picked for moving / being edited; 0 none.
    std::int32_t TxtPick = 0;
    std::int32_t TxtEdit = 0;

    // Text and colour of the edited text before the edit.
    QString TxtEditOld;
    std::uint8_t TxtEditOldColor = 0;

    // First name of the point last committed in attribute mode.
    QString LastCommittedName;

    // First name of the point last reported as measured by the workbook.
    QString LastMeasured;

    // Question in and answer ("yes" or "no") out of the yes/no window.
    QString MesgAnswer;

    bool operator==(const PointerValues&) const = default;
};

inline PointerValues pointerValues;

// The names the code uses.
inline auto& DragZoomArmed = pointerValues.DragZoomArmed;
inline auto& DiagonalArmed = pointerValues.DiagonalArmed;
inline auto& DiagonalLabelHidden = pointerValues.DiagonalLabelHidden;
inline auto& LastClickX = pointerValues.LastClickX;
inline auto& LastClickY = pointerValues.LastClickY;
inline auto& PressX = pointerValues.PressX;
inline auto& PressY = pointerValues.PressY;
inline auto& PanOnce = pointerValues.PanOnce;
inline auto& PanDrag = pointerValues.PanDrag;
inline auto& PanStartX = pointerValues.PanStartX;
inline auto& PanStartY = pointerValues.PanStartY;
inline auto& PanAnchorX = pointerValues.PanAnchorX;
inline auto& PanAnchorY = pointerValues.PanAnchorY;
inline auto& DragZoomHeld = pointerValues.DragZoomHeld;
inline auto& BandX = pointerValues.BandX;
inline auto& BandY = pointerValues.BandY;
inline auto& DiagonalDrag = pointerValues.DiagonalDrag;
inline auto& ParcelRange = pointerValues.ParcelRange;
inline auto& RangeStartX = pointerValues.RangeStartX;
inline auto& RangeStartY = pointerValues.RangeStartY;
inline auto& PointerMoved = pointerValues.PointerMoved;
inline auto& ColorPick = pointerValues.ColorPick;
inline auto& TxtColorCur = pointerValues.TxtColorCur;
inline auto& CurPoint = pointerValues.CurPoint;
inline auto& AddedPointSerial = pointerValues.AddedPointSerial;
inline auto& MovePoint = pointerValues.MovePoint;
inline auto& MovedPoint = pointerValues.MovedPoint;
inline auto& MoveOldX = pointerValues.MoveOldX;
inline auto& MoveOldY = pointerValues.MoveOldY;
inline auto& DelPending = pointerValues.DelPending;
inline auto& PickedLine = pointerValues.PickedLine;
inline auto& LastAddSplit = pointerValues.LastAddSplit;
inline auto& NameFieldClicked = pointerValues.NameFieldClicked;
inline auto& LineRubber = pointerValues.LineRubber;
inline auto& LineStartWaiting = pointerValues.LineStartWaiting;
inline auto& LineStartNorth = pointerValues.LineStartNorth;
inline auto& LineStartEast = pointerValues.LineStartEast;
inline auto& LineStartColor = pointerValues.LineStartColor;
inline auto& LineDragging = pointerValues.LineDragging;
inline auto& MoveLine = pointerValues.MoveLine;
inline auto& MoveLineEnd = pointerValues.MoveLineEnd;
inline auto& PickedLineColor = pointerValues.PickedLineColor;
inline auto& LineChainLength = pointerValues.LineChainLength;
inline auto& RangeBoxDrawn = pointerValues.RangeBoxDrawn;
inline auto& LineSubState = pointerValues.LineSubState;
inline auto& RouteFirst = pointerValues.RouteFirst;
inline auto& RouteLast = pointerValues.RouteLast;
inline auto& RouteHistoryMark = pointerValues.RouteHistoryMark;
inline auto& TxtPick = pointerValues.TxtPick;
inline auto& TxtEdit = pointerValues.TxtEdit;
inline auto& TxtEditOld = pointerValues.TxtEditOld;
inline auto& TxtEditOldColor = pointerValues.TxtEditOldColor;
inline auto& LastCommittedName = pointerValues.LastCommittedName;
inline auto& LastMeasured = pointerValues.LastMeasured;
inline auto& MesgAnswer = pointerValues.MesgAnswer;

// Gives every table and value of this group its start value.
void resetPointerState();

// Empties both lists of MoveLines: no line is carried by the last move.
void clearMoveLines();

// A place on the plot in plot coordinates (north, east).
struct ChainVertex {
    double north = 0.0;
    double east = 0.0;
};

// Ends the line-add chain wherever it ends (a double click, the panel's
// 終了, another mode or colour, a full table): no rubber band, and no first
// vertex waiting, so that the next chain's hover band and its shift
// constraint start from the table again, not from an abandoned press.
void endLineChain();

// Where the segment being added starts: the chain's first vertex while it
// waits (LineStartWaiting), else the first end of entry LineNext, which the
// chain's last press (or Undo of its last segment) left there. LineNext
// must name an entry of the Line table.
ChainVertex lineChainStart();

}  // namespace tavelcor
