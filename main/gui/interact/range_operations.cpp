// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/range_operations.h"

#include "geodesy/plane_geometry.h"
#include "main/core/edit/range_hits.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/interact/text_boxes.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/plot_painter.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/option_arrays.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavelcor {
namespace {

// Draw mode for the rubber rectangle; drawing the same box a second time in this mode takes it off
// again, which is how clearRubberRectangle removes the box the motion drew.
constexpr int kNotXorPen = 10;
// QBColor index of the rubber rectangle's colour.
constexpr int kGreyBand = 8;
// QBColor index used to paint changed items over so they vanish without a full redraw.
constexpr int kWhite = 15;
// Lines with a colour from 20 on never take part in a range scan; that includes lines whose colour
// carries the deleted flag.
constexpr int kPickableColourEnd = 20;
// Pen width for hand strokes, also the width the line recolour returns to between lines.
constexpr int kStrokeWidth = 2;

std::uint32_t white()
{
    return platform::QBColor(kWhite);
}

// Pen width of a colour index: the table's width inside 0..kColorTableTop, otherwise 1. A negative
// index, for example, draws with width 1.
int widthOf(int colourIndex)
{
    return colourIndex >= 0 && colourIndex <= kColorTableTop ? LineWidthOf[colourIndex] : 1;
}

// The open rectangle between two corners, in the plot's scale.
class Rect {
public:
    // Sorts the corners so (x1, y1) is the low corner, whatever the drag direction. Example:
    // corners (5, 3) and (2, 7) give x 2..5 and y 3..7.
    Rect(double xa, double ya, double xb, double yb)
        : mX1(std::min(xa, xb)), mY1(std::min(ya, yb)), mX2(std::max(xa, xb)), mY2(std::max(ya, yb))
    {
    }
    // Strict on every side, so a point lying exactly on an edge is outside.
    bool inside(double x, double y) const { return mX1 < x && x < mX2 && mY1 < y && y < mY2; }
    /// A plot position (north, east) strictly inside.
    bool holds(double north, double east) const { return inside(east, -north); }
    double x1() const { return mX1; }
    double x2() const { return mX2; }
    double y1() const { return mY1; }
    double y2() const { return mY2; }

private:
    // Plot-scale bounds, with mX1 <= mX2 and mY1 <= mY2 after construction.
    double mX1, mY1, mX2, mY2;
};

// The range from the press corner to the release.
Rect pressRange(double x, double y)
{
    // The press corner is RangeStartX, RangeStartY; the parcel selection does not use this and
    // builds its own Rect from LastClickX, LastClickY.
    return Rect(RangeStartX, RangeStartY, x, y);
}

// Takes the rubber rectangle that the motion drew off the plot.
void clearRubberRectangle(Plot& window)
{
    // Marks the box as gone before it is erased.
    RangeBoxDrawn = 0;
    platform::Canvas& canvas = window.Picture1.canvas();
    canvas.setDrawMode(kNotXorPen);
    canvas.setDrawWidth(1);
    // Redraws the box from the press corner to LastClickX, LastClickY in the not-xor mode. It only
    // vanishes if this is the same box the motion last drew.
    canvas.Line(RangeStartX, RangeStartY, static_cast<float>(LastClickX), static_cast<float>(LastClickY),
                platform::QBColor(kGreyBand), platform::LineOpt::Box);
    // Back to the copy pen, so that the painting that follows covers the plot rather than toggling
    // it.
    canvas.setDrawMode(render::kCopyPen);
}

// The records of one drag: numbered from `first`, stopped at the cap.
class RangeGroup {
public:
    /// `alignFirst`: the history position goes up to the newest record
    /// before the scan (every operation but the line recolour), and the
    /// records undone below it are withdrawn, as the first record's push
    /// would withdraw them. The group's records make a step of their own,
    /// which Undo and Redo never join to the one before it.
    RangeGroup(int first, bool alignFirst) : mNumber(first)
    {
        // The line recolour passes false, so undone records below the history position stay in
        // place for it.
        if (alignFirst)
            withdrawUndoneRecords();
        // Each group is its own undo step, so one Undo takes back every record of the drag.
        beginUndoStep();
    }

    int number() const { return mNumber; }

    /// Records the next record. True when the group must stop here: the
    /// cap is reached; with `moreInTable` the cap's message is shown.
    bool record(const UndoRecordFields& fields, bool moreInTable, const QString& capMessage)
    {
        // The record is pushed before the cap test, so the record at the cap is kept. Starting at
        // 1, the 5000th record returns true with mNumber 5001. Starting at 2, the group stops
        // after 4999 records.
        pushUndoRecord(fields);
        const bool full = mNumber >= kRangeGroupCap;
        ++mNumber;
        // The message is skipped on the table's last entry. The scan would end there anyway.
        if (full && moreInTable)
            platform::MsgBox(capMessage, platform::MsgButtons::OkOnly);
        return full;
    }

private:
    // Number that the next record gets. Callers read it before record() to label the record they
    // are building.
    int mNumber;
};

// The group number as a float, for the records that carry it among their values.
float runningNumber(const RangeGroup& group)
{
    return static_cast<float>(group.number());
}

// The group number as text, for the records that carry it in their text field.
QString runningText(const RangeGroup& group)
{
    return QString::number(group.number());
}

// Paints the stroke from vertex `first` to `last` in white.
void paintStrokeWhite(render::PlotPainter& painter, int first, int last)
{
    painter.setDrawWidth(kStrokeWidth);
    // One segment per vertex pair v, v+1. The plot's x is TegakiY (east) and its y is minus
    // TegakiX (north). When first equals last, nothing is drawn.
    for (int v = first; v < last; ++v)
        painter.line(std::as_const(TegakiY)[v], -double(std::as_const(TegakiX)[v]), std::as_const(TegakiY)[v + 1],
                     -double(std::as_const(TegakiX)[v + 1]), white());
}

bool strokeVertexTakesPart(int i)
{
    // Vertices already deleted are skipped, so once a stroke is deleted its later vertices cannot
    // catch it again.
    if (TegakiPen[i] == kPenDeleted)
        return false;
    const int c = TegakiColor[i];
    // Colours past the table, or colours whose display switch is not 1, hide the vertex from the
    // range.
    if (c > kColorTableTop || TegakiColorShown[c] != 1)
        return false;
    // A vertex whose next vertex begins a new stroke does not count. Past kTegakiTop there is no
    // next vertex to check.
    return i + 1 > kTegakiTop || TegakiPen[i + 1] != kPenFirst;
}

// The stroke around vertex i: forward to its last vertex (giving the table's
// last vertex the last pen code when none comes), back to its first.
std::pair<int, int> strokeAround(int i)
{
    // Walks forward, stopping at TegakiCount even if no last pen code is found.
    int last = i;
    while (last < TegakiCount && TegakiPen[last] != kPenLast)
        ++last;
    // Writes the last pen code into the table itself. The stroke then ends here for later scans as
    // well.
    if (TegakiPen[last] != kPenLast)
        TegakiPen[last] = kPenLast;
    int first = i;
    // Walks back to the stroke's first-pen vertex, but never below index 1.
    while (first >= 1 && TegakiPen[first] != kPenFirst)
        --first;
    // With no first-pen vertex found, first becomes 0 and is set to last. Only that single vertex
    // is deleted, and no segment is painted.
    if (first < 1)
        first = last;
    return {first, last};
}

// Paints observation point i's marker and label over in white.
void paintPointWhite(Plot& window, render::PlotPainter& painter, int i, double k)
{
    // Mark 0 means nothing was drawn for this point, so neither marker nor label is painted over.
    if (PointMark[i] == 0)
        return;
    // PointX is north and PointY east; the painter takes east, minus north.
    const double pn = std::as_const(PointX)[i];
    const double pe = std::as_const(PointY)[i];
    painter.setForeColor(white());
    // The marker sits 9.5k left and 8.4k above the point. k converts the font-relative offset into
    // plot units, so it must match the offset the normal draw uses.
    painter.pset(pe - 9.5 * k, -(pn + 8.4 * k), white());
    painter.printAt(pe - 9.5 * k, -(pn + 8.4 * k), WindowPlotFace(window).symbolCaption(PointMark[i]));
    painter.pset(pe, -pn, white());
    // The label is a space followed by both name parts, starting at the point itself.
    painter.printAt(pe, -pn, QLatin1Char(' ') + PointName[i] + PointName2[i]);
}

// CornersOnly is used by the recolour. CornersAndCrossing, used by the delete, also catches lines
// crossing or covering the range.
enum class TextTest { CornersOnly, CornersAndCrossing };

// Whether a line box of a text is caught by the range (north-up frame).
bool textBoxCaught(const Rect& range, const TextBox& box, TextTest test)
{
    // Box corners (north, east) and (south, west): upper-right and lower-left. Either one strictly
    // inside catches the line.
    if (range.holds(box.north, box.east) || range.holds(box.south, box.west))
        return true;
    if (test == TextTest::CornersOnly)
        return false;
    // The range turned into east and north bounds. The plot's y is minus north, so y2 gives the
    // lowest north. These are passed in the same east/north order as the box's west, south, east,
    // north. A result of 1 counts as caught.
    double ax1 = range.x1();
    double ay1 = -range.y2();
    double ax2 = range.x2();
    double ay2 = -range.y1();
    return Hantei5(ax1, ay1, ax2, ay2, box.west, box.south, box.east, box.north) == 1;
}

// A plot position (north, east).
struct NE {
    double n;
    double e;
};

// Whether line i crosses one of the range's sides, tried in the order:
// the two sides through the press corner, then the two through the release.
bool lineCrossesRange(int i, NE press, NE release)
{
    // LineX holds north and LineY east for both ends.
    const NE a{std::as_const(LineX1)[i], std::as_const(LineY1)[i]};
    const NE b{std::as_const(LineX2)[i], std::as_const(LineY2)[i]};
    // The rectangle's four sides, each from a corner to one of the two mixed corners.
    const std::array<std::pair<NE, NE>, 4> sides{{
        {press, {press.n, release.e}},
        {press, {release.n, press.e}},
        {release, {press.n, release.e}},
        {release, {release.n, press.e}},
    }};
    for (const auto& [s, t] : sides) {
        // Intersection of the line with one side, given ViewSpanX. Lxari then checks the result,
        // and a return of 1 counts as a crossing.
        const geodesy::IntersectionResult p =
            geodesy::Intersection(a.n, a.e, b.n, b.e, s.n, s.e, t.n, t.e, ViewSpanX);
        if (Lxari(a.n, a.e, p.x2, p.y2, s.n, s.e, p.x4, p.y4, p.x, p.y) == 1)
            return true;
    }
    return false;
}

bool lineCaught(int i, const Rect& range, NE press, NE release)
{
    // The end tests come first, so the intersection work only runs for lines with no end inside.
    return range.holds(LineX1[i], LineY1[i]) || range.holds(LineX2[i], LineY2[i])
           || lineCrossesRange(i, press, release);
}

bool lineTakesPart(int i)
{
    return LineColor[i] < kPickableColourEnd && LineShown(i);
}

// The lines caught by the drag, in index order, each handed to `change`
// until it returns true (the group stopped).
template <typename Change>
void scanLines(double x, double y, Change change)
{
    // The press corner converted to north/east. RangeStartY is minus north, and the release gets
    // the same conversion.
    const Rect range = pressRange(x, y);
    const NE press{-static_cast<double>(RangeStartY), RangeStartX};
    const NE release{-y, x};
    const int last = lastLineIndex();
    for (int i = 1; i <= last; ++i) {
        // The second argument tells change() whether a later index exists. That lets the cap
        // message be skipped on the table's last line. A true return ends the scan.
        if (lineTakesPart(i) && lineCaught(i, range, press, release) && change(i, i < last))
            return;
    }
}

// The texts caught by the drag, each handed to `change` until it returns
// true.
template <typename Change>
void scanTexts(Plot& window, double x, double y, TextTest test, Change change)
{
    WindowPlotFace face(window);
    const Rect range = pressRange(x, y);
    // The box size follows FontSize times TextScale. It must match the drawn text for hits to
    // agree with what the user sees.
    const TextBoxScale scale = textBoxScale(face, FontSize * static_cast<double>(TextScale));
    // Never scans past kTxtTop, even if TxtCount is larger.
    const int last = std::min(TxtCount, kTxtTop);
    for (int i = 1; i <= last; ++i) {
        if (!textTakesPart(i))
            continue;
        // A text is caught as soon as one of its line boxes is caught.
        const bool caught = anyTextBox(face, i, scale, [&](const TextBox& box) {
            return textBoxCaught(range, box, test);
        });
        if (caught && change(i, i < last))
            return;
    }
}

}  // namespace

QString rangeDeleteCapMessage()
{
    return QStringLiteral("5000件削除しました。ここで削除を中断します。連続して大量削除すると、UNDOができなくなります");
}

QString rangeChangeCapMessage()
{
    return QStringLiteral("5000件変更しました。ここで削除を中断します。連続して大量変更すると、UNDOができなくなります");
}

void deleteStrokesInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    // Clears the box before any painting. The group starts at 1 and withdraws undone records
    // first.
    RangeGroup group(1, true);
    const Rect range = pressRange(x, y);
    render::PlotPainter painter(window.Picture1.canvas());
    painter.setDrawMode(render::kCopyPen);
    // The scan starts at vertex 2 and is capped at kTegakiTop.
    const int count = std::min(TegakiCount, kTegakiTop);
    for (int i = 2; i <= count; ++i) {
        if (!strokeVertexTakesPart(i) || !range.holds(TegakiX[i], TegakiY[i]))
            continue;
        const auto [first, last] = strokeAround(i);
        // All vertices of the stroke get the deleted pen code. A stroke therefore yields a single
        // record even when several of its vertices lie inside.
        for (int v = first; v <= last; ++v)
            TegakiPen[v] = kPenDeleted;
        paintStrokeWhite(painter, first, last);
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangeStrokeDeleted)
                                            .values(static_cast<float>(first), static_cast<float>(last))
                                            .texts(runningText(group));
        // The record keeps the stroke's first and last vertex, so Undo can restore the whole
        // stroke.
        if (group.record(fields, i < count, rangeDeleteCapMessage()))
            break;
    }
    // Restores width 1 after the stroke width.
    painter.setDrawWidth(1);
}

void deletePointsInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    RangeGroup group(1, true);
    const Rect range = pressRange(x, y);
    WindowPlotFace face(window);
    render::PlotPainter painter(window.Picture1.canvas());
    painter.setFontSize(PointFontSize);
    const double width = face.pictureWidthTwips();
    // Plot units per font unit across the picture. With a zero width, k is 0 and the label offsets
    // collapse onto the point.
    const double k = width > 0.0 ? PointFontSize * ViewSpanY / width : 0.0;
    const int last = lastPointIndex();
    for (int i = 1; i <= last; ++i) {
        // Points already deleted or not shown are skipped, so each point is recorded at most once.
        if (isDeleted(PointMark[i]) || !PointShown(face, i) || !range.holds(PointX[i], PointY[i]))
            continue;
        // Painted over while the mark is still unflagged, because paintPointWhite reads the mark
        // for the symbol.
        paintPointWhite(window, painter, i, k);
        PointMark[i] = withDeletedFlag(PointMark[i]);
        DelPending = 0;
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangePointDeleted)
                                            .values(static_cast<float>(i), runningNumber(group));
        if (group.record(fields, i < last, rangeDeleteCapMessage()))
            break;
    }
}

void deleteTextsInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    RangeGroup group(1, true);
    render::PlotFace& face = plotFace();
    // Texts whose line box is crossed or covered count too, not only those with a corner inside.
    scanTexts(window, x, y, TextTest::CornersAndCrossing, [&](int i, bool more) {
        // Repaints the text in white while its colour is still unflagged.
        Txtexprint(face, i, kWhite);
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangeTextDeleted)
                                            .values(static_cast<float>(i), runningNumber(group));
        TxtColor[i] = withDeletedFlag(TxtColor[i]);
        // Shows Command34 once anything is deleted, and takes away its default status.
        window.Command34.setVisible(true);
        window.Command34.setDefault(false);
        return group.record(fields, more, rangeDeleteCapMessage());
    });
}

void recolourTextsInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    RangeGroup group(1, true);
    render::PlotFace& face = plotFace();
    // The current colour is read once, so every text of the drag gets the same one.
    const int colour = TxtColorCur;
    scanTexts(window, x, y, TextTest::CornersOnly, [&](int i, bool more) {
        Txtexprint(face, i, colour);
        // The old colour is read into the record before the assignment below. Swapping the two
        // steps would record the new colour twice.
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangeTextColor)
                                            .item(i)
                                            .values(static_cast<float>(TxtColor[i]), static_cast<float>(colour))
                                            .texts(runningText(group));
        TxtColor[i] = static_cast<std::uint8_t>(colour);
        window.Command34.setDefault(false);
        return group.record(fields, more, rangeChangeCapMessage());
    });
}

void deleteLinesInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    RangeGroup group(1, true);
    render::PlotPainter painter(window.Picture1.canvas());
    scanLines(x, y, [&](int i, bool more) {
        // The white paint-over uses the line's own width, so it covers the drawn line.
        painter.setDrawWidth(widthOf(LineColor[i]));
        painter.setDrawMode(render::kCopyPen);
        painter.line(LineY1[i], -LineX1[i], LineY2[i], -LineX2[i], white());
        LineColor[i] = withDeletedFlag(LineColor[i]);
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangeLineDeleted)
                                            .values(static_cast<float>(i), runningNumber(group));
        return group.record(fields, more, rangeDeleteCapMessage());
    });
    painter.setDrawWidth(1);
}

void recolourLinesInRange(Plot& window, double x, double y)
{
    clearRubberRectangle(window);
    // Returns after the box is cleared, so the rubber rectangle never stays behind.
    const int colour = SelectedIndex(window.Option14);
    if (colour < 0)
        return;  // no colour chosen: nothing to give the lines
    // After a press that recoloured a picked line, numbering starts at 2, continuing that record's
    // group. The history is not aligned, so the group follows that record.
    RangeGroup group(PickedLine != 0 ? 2 : 1, false);
    // The picked line is forgotten, so the next drag starts at 1 again.
    PickedLine = 0;
    render::PlotPainter painter(window.Picture1.canvas());
    painter.setDrawWidth(kStrokeWidth);
    painter.setDrawMode(render::kCopyPen);
    scanLines(x, y, [&](int i, bool more) {
        const int old = LineColor[i];
        painter.setDrawWidth(widthOf(old));
        // First the old line is painted over at its old width, then it is drawn in the new colour
        // at the new colour's width.
        painter.line(LineY1[i], -LineX1[i], LineY2[i], -LineX2[i], white());
        LineColor[i] = static_cast<std::uint8_t>(colour);
        painter.setDrawWidth(widthOf(colour));
        painter.line(LineY1[i], -LineX1[i], LineY2[i], -LineX2[i], platform::QBColor(colour));
        painter.setDrawWidth(kStrokeWidth);
        const UndoRecordFields fields = UndoRecordFields(undo_kind::kRangeLineColor)
                                            .item(i)
                                            .values(static_cast<float>(old), static_cast<float>(colour))
                                            .texts(QLatin1Char(' ') + runningText(group));
        return group.record(fields, more, rangeChangeCapMessage());
    });
    painter.setDrawWidth(1);
}

void selectParcelsInRange(Plot& window, double x, double y)
{
    // Cleared whether or not parcels exist.
    ParcelRange = 0;
    if (KakuchiCount > 0) {
        // Uses LastClickX, LastClickY as the first corner, not the press corner the other
        // operations use.
        const Rect range(LastClickX, LastClickY, x, y);
        const int count = std::min<int>(KakuchiCount, kKakuchiTop);
        for (int p = 1; p <= count; ++p) {
            // Parcels already selected are skipped.
            if (KakuchiSel[p] != 0)
                continue;
            // The parcel's vertex list starts after KakuchiFirst, is clamped to
            // 0..kKakuchiVertexTop, and starts from the second vertex.
            const int first = std::max(KakuchiFirst[p] + 1, 0);
            const int last = std::min(KakuchiLast[p], kKakuchiVertexTop);
            bool all = true;
            // When first exceeds last, the loop does not run and all stays true, so the parcel is
            // selected.
            for (int v = first; v <= last && all; ++v) {
                const int j = KakuchiVertex[v];
                // A vertex index outside 0..kZahyoTop makes the parcel not selected.
                all = j >= 0 && j <= kZahyoTop && range.holds(ZahyoPX[j], ZahyoPY[j]);
            }
            if (all)
                KakuchiSel[p] = 1;
        }
        // A full redraw, run only when parcels exist.
        crtplot(plotFace());
    }
    // 範囲 is unticked in every case, including when no parcels exist.
    window.Check37.setValue(platform::check::Unchecked);
}

}  // namespace tavelcor
