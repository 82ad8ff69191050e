// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/line_clicks.h"

#include "geodesy/constants.h"
#include "geodesy/plane_geometry.h"
#include "main/core/interact/line_picks.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/interact/press_bodies.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/plot_painter.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/option_arrays.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/numbers.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/buttons.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavelcor {
namespace {

// Drawing the same line twice with the not-xor pen restores the pixels underneath, which is how
// rubber bands are removed.
constexpr int kNotXorPen = 10;
constexpr int kGreyPicked = 7;
constexpr int kGreyBand = 8;
constexpr int kMagenta = 13;
constexpr int kWhite = 15;
// The shift masks are compared with ==, so Ctrl+Shift (3) counts as neither Ctrl nor Shift.
constexpr int kCtrl = 2;
constexpr int kShift = 1;
const QString kStartMark = QStringLiteral("起点");

// A colour index outside the QBColor table falls back to colour 0.
std::uint32_t colour(int index)
{
    return platform::isQBColorIndex(index) ? platform::QBColor(index) : platform::QBColor(0);
}

// A colour index outside 0 to kColorTableTop gets a width of 1.
int widthOf(int colourIndex)
{
    return colourIndex >= 0 && colourIndex <= kColorTableTop ? LineWidthOf[colourIndex] : 1;
}

// Entry 0 is excluded because keepOldLine uses it as scratch.
bool validLine(int i)
{
    return i >= 1 && i <= lastLineIndex();
}

// Picture x is east and picture y is minus north. For example, a press at x 10, y -20 gives north
// 20, east 10.
PlotPosition pressPosition(const Press& press)
{
    return {-press.y, press.x};
}

PlotPosition firstEnd(int i)
{
    return {std::as_const(LineX1)[i], std::as_const(LineY1)[i]};
}

PlotPosition secondEnd(int i)
{
    return {std::as_const(LineX2)[i], std::as_const(LineY2)[i]};
}

void setEnd(int i, bool first, PlotPosition p)
{
    (first ? LineX1 : LineX2)[i] = p.north;
    (first ? LineY1 : LineY2)[i] = p.east;
}

// Draws line i in `color` `width` pixels wide with the copy pen.
void drawLine(render::PlotPainter& painter, int i, std::uint32_t color, int width)
{
    // The stored north/east ends are converted back to picture x = east, y = -north.
    painter.setDrawWidth(width);
    painter.line(std::as_const(LineY1)[i], -std::as_const(LineX1)[i], std::as_const(LineY2)[i],
                 -std::as_const(LineX2)[i], color);
}

// Removes the rubber band from `from` to the last press by drawing it once
// more with the not-xor pen.
void eraseRubberBand(render::PlotPainter& painter, PlotPosition from)
{
    // The band was drawn with the not-xor pen from `from` to LastClickX/Y; drawing it again
    // removes it. The copy pen is restored so that later drawing overwrites normally.
    painter.setDrawMode(kNotXorPen);
    painter.setDrawWidth(1);
    painter.line(from.east, -from.north, LastClickX, LastClickY, colour(kGreyBand));
    painter.setDrawMode(render::kCopyPen);
}

// With ViewSpanY 200 and a picture 10000 twips wide, one twip is 0.02 plot units, and a 100-twip
// pick radius becomes 2 units. A picture with no width gives 0.
double plotUnitsPerTwip(Plot& window)
{
    const double width = WindowPlotFace(window).pictureWidthTwips();
    return width > 0.0 ? ViewSpanY / width : 0.0;
}

// The index can be negative. Callers clamp it to 0 or skip the recolouring.
int chosenLineColour(const Plot& window)
{
    return SelectedIndex(window.Option14);
}

// Line i as it stood before a change, in the scratch entry 0.
void keepOldLine(int i)
{
    LineX1[0] = LineX1[i];
    LineY1[0] = LineY1[i];
    LineX2[0] = LineX2[i];
    LineY2[0] = LineY2[i];
}

// The snapped observation point in magenta: its glyph and its label.
void markSnappedPoint(Plot& window, render::PlotPainter& painter, int i)
{
    // The mark's glyph is printed 9.5 font units west and 8.4 north of the point, and its name at
    // the point itself, both in magenta.
    WindowPlotFace face(window);
    painter.setFontSize(PointFontSize);
    const double u = PointFontSize * plotUnitsPerTwip(window);
    const double pn = std::as_const(PointX)[i];
    const double pe = std::as_const(PointY)[i];
    painter.setForeColor(colour(kMagenta));
    painter.pset(pe - 9.5 * u, -(pn + 8.4 * u), colour(kWhite));
    painter.printAt(pe - 9.5 * u, -(pn + 8.4 * u), face.symbolCaption(PointMark[i]));
    painter.pset(pe, -pn, colour(kWhite));
    painter.printAt(pe, -pn, QLatin1Char(' ') + PointName[i] + PointName2[i]);
}

// The snap cascade of "ピック" for a press; the press takes the position
// found, which is marked on the plot.
PlotPosition snapped(Plot& window, render::PlotPainter& painter, PlotPosition at, SnapUse use)
{
    // With Check25 off, no snapping happens and the press position is used as is.
    if (window.Check25.Value() != platform::check::Checked)
        return at;
    WindowPlotFace face(window);
    SnapView view;
    view.pointShown = [&face](int i) { return PointShown(face, i); };
    view.lineShown = [](int i) { return LineShown(i); };
    // Coordinate entry 0 serves as scratch: each test overwrites ZahyoX/ZahyoY[0] and asks hantei
    // whether that entry is in the view.
    view.insideView = [](double absNorth, double absEast) {
        ZahyoX[0] = absNorth;
        ZahyoY[0] = absEast;
        return hantei(0) == 5;
    };
    view.coordinateInView = [](int j) { return hantei(j) == 5; };
    // Coordinates are snap candidates only while Check1 or Check2 is checked.
    view.coordinatesShown = window.Check1.Value() == platform::check::Checked
                            || window.Check2.Value() == platform::check::Checked;
    const SnapHit hit = snapPress(at.north, at.east, snapBaseRadius(HitRadius, ViewSpanX), use, view);
    if (hit.kind == SnapKind::Point)
        markSnappedPoint(window, painter, hit.index);
    else if (hit.kind == SnapKind::Coordinate)
        ZahyoIDplot(face, hit.index);
    // Only a hit replaces the press position.
    if (hit.kind == SnapKind::None)
        return at;
    return {hit.north, hit.east};
}

void pushEndMoved(int line, bool firstMoved, PlotPosition old, const QString& northText, const QString& eastText)
{
    pushUndoRecord(UndoRecordFields(undo_kind::kLineEndMoved)
                       .item(firstMoved ? -line : line)
                       .values(old.north, old.east)
                       .texts(northText, eastText));
}

// Prints "起点" below the start point in the painter's colour.
void printStartMark(Plot& window, render::PlotPainter& painter, PlotPosition start, std::uint32_t color)
{
    // The offset is FontSize × 20 twips converted to plot units and scaled by TextScale. Adding it
    // to picture y moves the mark below the start.
    const double below = FontSize * 20.0 * plotUnitsPerTwip(window) * TextScale;
    painter.setForeColor(color);
    painter.pset(start.east, -start.north + below, colour(kWhite));
    painter.printAt(start.east, -start.north + below, kStartMark);
}

// Ctrl on the first press: the line MoveLine gets the typed length from its
// end nearer the press, keeping its direction.
void typeLineLength(Plot& window, render::PlotPainter& painter)
{
    // Here MoveLineEnd 2 (the press was nearer the first end) keeps the first end as the start and
    // moves the second end.
    const int i = MoveLine;
    keepOldLine(i);
    window.Label28.setCaption(QString());
    const bool firstMoves = MoveLineEnd == 1;
    const PlotPosition start = firstMoves ? secondEnd(i) : firstEnd(i);
    const PlotPosition moving = firstMoves ? firstEnd(i) : secondEnd(i);
    // The start mark shows in magenta while the input box is open and is overprinted in white once
    // an answer is given.
    printStartMark(window, painter, start, colour(kMagenta));
    // The azimuth is measured from north: north uses cos and east uses sin. For example, length 10
    // at 90° puts the moved end 10 east of the start.
    const geodesy::InverseResult dir = geodesy::Inverse(moving.north - start.north, moving.east - start.east);
    const QString answer = platform::InputBox(QStringLiteral("起点からの長さ="), std::nullopt,
                                              platform::CStr(lengthToMillimetre(dir.distance)));
    printStartMark(window, painter, start, colour(kWhite));
    // With no usable length, the line is unchanged and no undo record is pushed. The line is still
    // redrawn and the drag still ends.
    if (const std::optional<double> length = typedLength(answer)) {
        const double az = dir.angleDeg * geodesy::kPi / 180.0;
        const PlotPosition moved{start.north + *length * std::cos(az), start.east + *length * std::sin(az)};
        setEnd(i, firstMoves, moved);
        pushEndMoved(i, firstMoves, moving, undoCoordinateText(moved.north), undoCoordinateText(moved.east));
    }
    Lineview(plotFace());
    LineDragging = 0;
}

void pickLineToMove(Plot& window, render::PlotPainter& painter, const Press& press)
{
    const PlotPosition at = pressPosition(press);
    // The pick radius is 100 twips, converted to plot units.
    const LineFootPick pick = pickLineByFoot(at.north, at.east, 100.0 * plotUnitsPerTwip(window),
                                             [](int i) { return LineShown(i); });
    if (pick.line != 0) {
        const int i = pick.line;
        PickedLine = i;
        MoveLine = i;
        // For a line of length 10 picked 3 from its first end, 3 < 5 gives MoveLineEnd 2.
        MoveLineEnd = pick.alongFromFirst < pick.length / 2.0 ? 2 : 1;
        drawLine(painter, i, colour(kGreyPicked), widthOf(LineColor[i]));
        LastClickX = LineY1[i];
        LastClickY = -LineX1[i];
        painter.setDrawWidth(1);
        LineDragging = 1;
    }
    // Ctrl acts on MoveLine even when this press picked nothing, so a line held from an earlier
    // pick can be retyped.
    if (press.shift != kCtrl || MoveLine == 0)
        return;
    // A held line that is no longer within the table only ends the drag.
    if (!validLine(MoveLine)) {
        LineDragging = 0;
        return;
    }
    typeLineLength(window, painter);
}

void dropLineEnd(Plot& window, render::PlotPainter& painter, const Press& press)
{
    const int i = MoveLine;
    // The drag ends before the validity check, so an invalid line still leaves drag mode.
    LineDragging = 0;
    if (!validLine(i))
        return;
    const bool firstMoves = MoveLineEnd == 2;
    const PlotPosition fixed = firstMoves ? secondEnd(i) : firstEnd(i);
    eraseRubberBand(painter, fixed);
    PlotPosition at = snapped(window, painter, pressPosition(press), SnapUse::LineMoveDrop);
    // The old line is overdrawn in white before its end changes; Lineview redraws the lines
    // afterwards.
    drawLine(painter, i, colour(kWhite), widthOf(LineColor[i]));
    PickedLine = i;
    keepOldLine(i);
    painter.setDrawWidth(1);
    const PlotPosition old = firstMoves ? firstEnd(i) : secondEnd(i);
    // Shift constrains the moved end relative to the fixed end, and the whole plot is then
    // redrawn.
    if (press.shift == kShift)
        at = constrainMovedEnd(fixed, at);
    setEnd(i, firstMoves, at);
    if (press.shift == kShift)
        crtplot(plotFace());
    // The undo texts are built from the values read back out of the table.
    const PlotPosition stored = firstMoves ? firstEnd(i) : secondEnd(i);
    pushEndMoved(i, firstMoves, old, undoCoordinateText(stored.north), undoCoordinateText(stored.east));
    Lineview(plotFace());
}

PlotPosition chainStart()
{
    const ChainVertex start = lineChainStart();
    return {start.north, start.east};
}

// A further vertex of the chain: completes line n = LineNext at the press
// and starts line n + 1 there. The chain's first segment takes its start
// and colour from the first vertex, which waited outside the table until
// this press records the segment.
void completeLine(Plot& window, render::PlotPainter& painter, PlotPosition at, int shift)
{
    const int n = LineNext;
    const PlotPosition start = chainStart();
    // Positions equal at float precision count as the same vertex.
    if (static_cast<float>(at.north) == static_cast<float>(start.north)
        && static_cast<float>(at.east) == static_cast<float>(start.east))
        return;  // a press on the chain's last vertex adds nothing
    if (LineStartWaiting != 0) {
        setEnd(n, true, start);
        LineColor[n] = LineStartColor;
        LineStartWaiting = 0;
    }
    setEnd(n, false, at);
    // Shift replaces the end already stored with the constrained position, then redraws the whole
    // plot.
    if (shift == kShift) {
        at = constrainSegment(start, at);
        setEnd(n, false, at);
        crtplot(plotFace());
    }
    // The undo record holds only the completed line's number.
    pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(static_cast<float>(n)));
    LineNext = n + 1;
    // When n is kLineTop, LineNext passes the top, so the next addLineVertex shows the table-full
    // message.
    if (n + 1 > kLineTop) {
        // The table is full: the chain ends with this line.
        endLineChain();
    } else {
        setEnd(n + 1, true, at);
        LineColor[n + 1] = static_cast<std::uint8_t>(std::max(chosenLineColour(window), 0));
    }
    // The width follows the next line's colour, or this line's colour when the table is full.
    const int nextColour = n + 1 <= kLineTop ? LineColor[n + 1] : LineColor[n];
    painter.setDrawWidth(widthOf(nextColour));
    painter.line(start.east, -start.north, at.east, -at.north, colour(LineColor[n]));
    // The chain length adds each segment's plane length; it is reset when a chain starts.
    LineChainLength += std::hypot(at.north - start.north, at.east - start.east);
    painter.setDrawWidth(1);
}

}  // namespace

QString lineTableFullMessage()
{
    return QStringLiteral("ラインの件数が上限の500000件に達しています");
}

void moveLineEnd(Plot& window, const Press& press)
{
    window.Command30.setCaption(QStringLiteral("取消"));
    render::PlotPainter painter(window.Picture1.canvas());
    if (LineDragging == 0)
        pickLineToMove(window, painter, press);
    else
        dropLineEnd(window, painter, press);
}

void addLineVertex(Plot& window, const Press& press)
{
    window.Command30.setCaption(QStringLiteral("取消"));
    render::PlotPainter painter(window.Picture1.canvas());
    // The rubber band is erased only for a chain already under way whose next entry fits in the
    // table.
    const bool chainGoesOn = LineRubber == 1 && LineNext >= 1 && LineNext <= kLineTop;
    if (chainGoesOn)
        eraseRubberBand(painter, chainStart());
    // An out-of-range LineNext ends the chain with the message before any snapping.
    if (LineNext < 1 || LineNext > kLineTop) {
        endLineChain();
        platform::MsgBox(lineTableFullMessage());
        return;
    }
    const PlotPosition at = snapped(window, painter, pressPosition(press), SnapUse::LineAdd);
    if (!chainGoesOn) {
        // The first vertex waits outside the table: entry LineNext may hold
        // a segment that Undo took back, which Redo must bring back as drawn.
        LineChainLength = 0.0;
        LineRubber = 1;
        LineStartWaiting = 1;
        LineStartNorth = at.north;
        LineStartEast = at.east;
        LineStartColor = static_cast<std::uint8_t>(std::max(chosenLineColour(window), 0));
        window.Command30.setCaption(QStringLiteral("戻る"));
        return;
    }
    completeLine(window, painter, at, press.shift);
}

// With no recorded line (LineNext at most 1), the press only becomes the range start and false is
// returned. Otherwise true, with RangeBoxDrawn also cleared.
bool recolourPickedLine(Plot& window, const Press& press)
{
    if (LineNext <= 1) {
        LastClickX = press.x;
        LastClickY = press.y;
        RangeStartX = static_cast<float>(press.x);
        RangeStartY = static_cast<float>(press.y);
        return false;
    }
    window.Command30.setCaption(QStringLiteral("取消"));
    const PlotPosition at = pressPosition(press);
    const LineFootPick pick = pickLineByFoot(at.north, at.east, 100.0 * plotUnitsPerTwip(window),
                                             [](int i) { return LineShown(i); });
    const int chosen = chosenLineColour(window);
    // Recolouring needs a picked line and a chosen colour. The old colour is kept for the undo
    // record, and the line is overdrawn in white before being drawn in the new colour.
    if (pick.line != 0 && chosen >= 0) {
        const int i = pick.line;
        render::PlotPainter painter(window.Picture1.canvas());
        painter.setDrawMode(render::kCopyPen);
        PickedLine = i;
        PickedLineColor = LineColor[i];
        drawLine(painter, i, colour(kWhite), widthOf(LineColor[i]));
        LineColor[i] = static_cast<std::uint8_t>(chosen);
        drawLine(painter, i, colour(chosen), widthOf(chosen));
        painter.setDrawWidth(1);
        pushUndoRecord(UndoRecordFields(undo_kind::kLineColor)
                           .item(i)
                           .values(static_cast<float>(PickedLineColor), static_cast<float>(chosen)));
    }
    RangeStartX = static_cast<float>(press.x);
    RangeStartY = static_cast<float>(press.y);
    RangeBoxDrawn = 0;
    LastClickX = press.x;
    LastClickY = press.y;
    return true;
}

}  // namespace tavelcor
