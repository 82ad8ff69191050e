// SPDX-License-Identifier: LicenseRef-Tavelcor
// The release on the plot: the pan end, the dispatch of the left release,
// the end of a hand stroke, the single deletes of the four panels and the
// zoom windows, checked in the view, the tables, the history and the
// pixels.
#include "pointer_fixture.h"

#include "main/core/interact/line_picks.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/edit/history_commands.h"
#include "main/gui/interact/text_boxes.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"

namespace tavelcor::interacttest {
namespace {

// Drives releases, after the presses and motions that lead to them, through the PointerTest
// fixture. It checks the view centre and extents, the point, line, text and stroke tables, the
// undo history and Picture1's pixels. releaseRowFor names the branch a left release would take, so
// the dispatch order is tested apart from its effects. ViewCX follows north and ViewCY follows
// east, and a pan moves the centre against the drag. The zoom tests read the asked-for extents
// from FitSpanX and FitSpanY, because the redraw refits the view.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
constexpr int kRed = 12;

using PointerRelease = PointerTest;

TEST_F(PointerRelease, APanWithinOneTenthBothWaysLeavesTheViewAndMoreMovesIt)
{
    // A drag of 0.1 north and 0.1 east stays within a tenth both ways, so it is no pan: the centre
    // is unchanged and nothing redraws.
    pressAt(kMiddle, 0.0, 0.0);
    releaseAt(kMiddle, 0.1, 0.1);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY);
    EXPECT_EQ(redraws, 0);

    pressAt(kMiddle, 0.0, 0.0);
    releaseAt(kMiddle, 0.0, 0.11);  // 0.11 east only
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    // 0.11 east alone passes the tenth, so the east centre moves back 0.11. The one redraw runs
    // with RedrawCause 9, which is 0 again afterwards, and the cursor is set to 2.
    EXPECT_NEAR(ViewCY, kOriginY - 0.11, 1e-6);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(causeDuringRedraw, 9);
    EXPECT_EQ(RedrawCause, 0);
    EXPECT_EQ(w().Picture1.MousePointer(), 2);
}

TEST_F(PointerRelease, TheLeftButtonPansAfterTheMenusPanOrAnArmedDrag)
{
    PanOnce = 1;
    pressAt(kLeft, 0.0, 0.0);  // the press takes it as the middle button
    // North 3 moves the north centre back 3 and uses up PanOnce.
    releaseAt(kLeft, 3.0, 0.0);
    EXPECT_EQ(PanOnce, 0);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX - 3.0);

    // An armed PanDrag with its start at the origin also pans on a left release and is then
    // cleared.
    PanDrag = 2;
    PanStartX = 0.0F;
    PanStartY = 0.0F;
    releaseAt(kLeft, 0.0, 2.0);
    EXPECT_EQ(PanDrag, 0);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY - 2.0);

    // A right release never pans, but it too ends the armed drag.
    PanDrag = 2;
    releaseAt(kRight, 0.0, 9.0);
    EXPECT_EQ(PanDrag, 0);
    EXPECT_DOUBLE_EQ(ViewCY, kOriginY - 2.0);
}

TEST_F(PointerRelease, TheDispatchTakesTheFirstRowThatHolds)
{
    struct Row {
        platform::Frame Plot::*panel;
        platform::OptionButton Plot::*option;
        int moved;
        int boxDrawn;
        ReleaseRow row;
    };
    // The rows follow the panels' cases in order. Each row sets PointerMoved and RangeBoxDrawn as
    // a press and its motions would, and expects the first branch that matches. A point panel with
    // the rectangle drawn but no motion still gives a single delete, while motion without the
    // rectangle gives nothing. The line panel with Option20 has no release branch.
    const Row rows[] = {
        {&Plot::Frame9, &Plot::Option16, 1, 1, ReleaseRow::StrokeEnd},
        {&Plot::Frame9, &Plot::Option17, 0, 0, ReleaseRow::StrokeDelete},
        {&Plot::Frame9, &Plot::Option17, 1, 0, ReleaseRow::StrokeRangeDelete},
        {&Plot::Frame4, &Plot::Option10, 0, 1, ReleaseRow::PointDelete},
        {&Plot::Frame4, &Plot::Option10, 1, 0, ReleaseRow::Nothing},
        {&Plot::Frame4, &Plot::Option10, 1, 1, ReleaseRow::PointRangeDelete},
        {&Plot::Frame11, &Plot::Option19, 0, 0, ReleaseRow::TextDelete},
        {&Plot::Frame11, &Plot::Option19, 1, 1, ReleaseRow::TextRangeDelete},
        {&Plot::Frame11, &Plot::Option18, 0, 1, ReleaseRow::TextRangeRecolour},
        {&Plot::Frame10, &Plot::Option21, 0, 0, ReleaseRow::LineDelete},
        {&Plot::Frame10, &Plot::Option21, 1, 1, ReleaseRow::LineRangeDelete},
        {&Plot::Frame10, &Plot::Option25, 1, 1, ReleaseRow::LineRangeRecolour},
        {&Plot::Frame10, &Plot::Option20, 1, 1, ReleaseRow::Nothing},
    };
    for (const Row& row : rows) {
        for (platform::Frame* f : {&w().Frame4, &w().Frame9, &w().Frame10, &w().Frame11})
            f->setVisible(false);
        openPanel(w().*row.panel, &(w().*row.option));
        PointerMoved = static_cast<std::uint8_t>(row.moved);
        RangeBoxDrawn = static_cast<std::uint8_t>(row.boxDrawn);
        EXPECT_EQ(releaseRowFor(w()), row.row) << int(row.row);
    }
    // The label hidden by the 対角 button keeps every panel row but the
    // stroke end away; the 対角 mode keeps them all away.
    DiagonalLabelHidden = 1;
    // The hidden label masks the line panel still open from the last row. The stroke panel still
    // ends its stroke, and an armed diagonal takes precedence over even that.
    EXPECT_EQ(releaseRowFor(w()), ReleaseRow::Nothing);
    openPanel(w().Frame9, &w().Option16);
    EXPECT_EQ(releaseRowFor(w()), ReleaseRow::StrokeEnd);
    DiagonalArmed = 1;
    EXPECT_EQ(releaseRowFor(w()), ReleaseRow::DiagonalWindow);
    DiagonalArmed = 0;
    w().Frame9.setVisible(false);
    // With every panel closed, an armed and held drag zoom under DiagZoom 1 gives its window.
    DiagZoom = 1;
    DragZoomArmed = 1;
    DragZoomHeld = 1;
    EXPECT_EQ(releaseRowFor(w()), ReleaseRow::DragZoomWindow);
}

TEST_F(PointerRelease, ARangeDragReachesItsRangeOperation)
{
    openPanel(w().Frame4, &w().Option10);
    // Point 1 lies inside the drag from the origin to north 10, east 10, and point 2 lies outside
    // it. Only point 1 gets mark 101, the top undo record is of kind 112, and RangeBoxDrawn is
    // cleared.
    addPoint(1, QStringLiteral("IN"), 5.0, 5.0);
    addPoint(2, QStringLiteral("OUT"), 50.0, 5.0);
    pressAt(kLeft, 0.0, 0.0);
    moveTo(kLeft, 10.0, 10.0);
    ASSERT_EQ(RangeBoxDrawn, 1);
    releaseAt(kLeft, 10.0, 10.0);
    EXPECT_EQ(PointMark[1], 101);
    EXPECT_EQ(PointMark[2], 1);
    EXPECT_EQ(UndoKind[UndoPos], 112);
    EXPECT_EQ(RangeBoxDrawn, 0);
}

// A range drag that catches nothing leaves the plot as it was in each of
// the four delete modes: the rubber rectangles drawn while dragging all go
// again, its first corner included.
TEST_F(PointerRelease, AnEmptyRangeDragLeavesNoMarkOnThePlot)
{
    struct Row {
        platform::Frame Plot::*panel;
        platform::OptionButton Plot::*option;
        const char* name;
    };
    const Row rows[] = {
        {&Plot::Frame4, &Plot::Option10, "points"},
        {&Plot::Frame10, &Plot::Option21, "lines"},
        {&Plot::Frame11, &Plot::Option19, "texts"},
        {&Plot::Frame9, &Plot::Option17, "strokes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (platform::Frame* f : {&w().Frame4, &w().Frame9, &w().Frame10, &w().Frame11})
            f->setVisible(false);
        openPanel(w().*row.panel, &(w().*row.option));
        // The picture is copied before each row so the check is exact pixel equality. The corners
        // and steps are off the pixel grid, and the box checked for pixels surrounds the whole
        // drag with a margin.
        const QImage before = w().Picture1.canvas().image().copy();
        pressAt(kLeft, 2.3, 3.7);
        moveTo(kLeft, 5.1, 6.2);
        moveTo(kLeft, 9.6, 12.9);
        releaseAt(kLeft, 9.6, 12.9);
        EXPECT_EQ(RangeBoxDrawn, 0);
        EXPECT_EQ(nonWhitePixels(1.0, 2.0, 11.0, 14.0), 0);
        EXPECT_TRUE(w().Picture1.canvas().image() == before);
    }
}

// A range delete taken back and done again leaves the picture of each step
// exactly as the redraw shows it.
TEST_F(PointerRelease, ARangeDeleteUndoneAndRedoneLeavesNoMarkAtItsFirstCorner)
{
    // The point is drawn by a full redraw, and that image is the reference undo must restore
    // exactly. After the delete and after the redo, the box around the drag must hold no pixel.
    addPoint(1, QStringLiteral("IN"), 6.0, 6.0);
    crtplot();
    const QImage withPoint = w().Picture1.canvas().image().copy();
    openPanel(w().Frame4, &w().Option10);
    pressAt(kLeft, 2.3, 3.7);
    moveTo(kLeft, 5.1, 6.2);
    moveTo(kLeft, 9.6, 12.9);
    releaseAt(kLeft, 9.6, 12.9);
    ASSERT_EQ(PointMark[1], 101);
    EXPECT_EQ(nonWhitePixels(1.0, 2.0, 11.0, 14.0), 0) << "after the delete";
    // Command60 takes the delete back and Command61 does it again, as the marks show.
    Command60_Click(w());
    ASSERT_EQ(PointMark[1], 1);
    EXPECT_TRUE(w().Picture1.canvas().image() == withPoint) << "after Undo";
    Command61_Click(w());
    ASSERT_EQ(PointMark[1], 101);
    EXPECT_EQ(nonWhitePixels(1.0, 2.0, 11.0, 14.0), 0) << "after Redo";
}

// Opens the stroke panel with colour kRed selected.
class StrokeRelease : public PointerTest {
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        openPanel(w().Frame9, &w().Option16);
        w().Option8[kRed].setValue(true);
    }
};

TEST_F(StrokeRelease, AStrokeOfOneVertexIsDroppedAndARecordlessReleaseChangesNothing)
{
    // The motion after the press records one vertex. Releasing with only that vertex clears its
    // pen to 0, leaves the count at 1 and pushes no undo record.
    pressAt(kLeft, 1.0, 1.0);
    moveTo(kLeft, 1.0, 2.0);
    ASSERT_EQ(TegakiCount, 1);
    const int before = UndoPos;
    releaseAt(kLeft, 1.0, 3.0);
    EXPECT_EQ(TegakiPen[1], 0);
    EXPECT_EQ(TegakiCount, 1);
    EXPECT_EQ(UndoPos, before);

    // An ended stroke, then a press and release without motion.
    TegakiCount = 4;
    TegakiPen[4] = 3;
    pressAt(kLeft, 5.0, 5.0);
    // With no motion since the press there is no open stroke, so the ended stroke in slot 4 and
    // the history stay as they were.
    releaseAt(kLeft, 5.0, 5.0);
    EXPECT_EQ(TegakiCount, 4);
    EXPECT_EQ(TegakiPen[4], 3);
    EXPECT_EQ(UndoPos, before);
}

TEST_F(StrokeRelease, AStrokeEndedNormallyPushesOneRecordAndDrawsItsLastSegment)
{
    // Slots 1 to 3 hold one ended stroke, so the motions open a new stroke at slot 4 and continue
    // it at slot 5.
    TegakiCount = 3;
    TegakiPen[1] = 1;
    TegakiPen[2] = 2;
    TegakiPen[3] = 3;
    pressAt(kLeft, 2.0, 0.0);
    moveTo(kLeft, 2.0, 1.0);   // vertex 4 starts the stroke
    moveTo(kLeft, 2.0, 5.0);   // vertex 5 goes on
    const int before = UndoPos;
    // The release adds vertex 6 at north 2, east 9 with pen 3 and the colour. It draws the segment
    // from vertex 5, red at east 7, pushes one undo record spanning 4 to 6 and leaves the pen
    // width at 1.
    releaseAt(kLeft, 2.0, 9.0);
    ASSERT_EQ(TegakiCount, 6);
    EXPECT_EQ(TegakiPen[6], 3);
    EXPECT_EQ(TegakiColor[6], kRed);
    EXPECT_FLOAT_EQ(TegakiY[6], 9.0F);
    EXPECT_FLOAT_EQ(TegakiX[6], 2.0F);
    ASSERT_EQ(UndoPos, before + 1);
    EXPECT_EQ(UndoKind[UndoPos], 41);
    EXPECT_FLOAT_EQ(UndoVal1[UndoPos], 4.0F);
    EXPECT_FLOAT_EQ(UndoVal2[UndoPos], 6.0F);
    EXPECT_EQ(colorAt(2.0, 7.0), platform::QBColor(kRed));
    EXPECT_EQ(w().Picture1.canvas().DrawWidth(), 1);
}

// Each click is a left release with no motion since the press, so the dispatch takes the open
// panel's single delete.
class SingleDeletes : public PointerTest {
protected:
    // A click: the press's PointerMoved stays 0 up to the release.
    void clickAt(double north, double east)
    {
        PointerMoved = 0;
        releaseAt(kLeft, north, east);
    }
};

TEST_F(SingleDeletes, OfTwoPointsInTheRadiusTheHigherIndexGoesEvenWhenFarther)
{
    openPanel(w().Frame4, &w().Option10);
    // r0 is the snap radius the hit search starts from for the current view. Point 1 lies 0.1 r0
    // east of the click and point 2 lies 0.9 r0 west, both inside it.
    const double r0 = snapBaseRadius(HitRadius, ViewSpanX);
    addPoint(1, QStringLiteral("NEAR"), 20.0, 20.0 + 0.1 * r0);
    addPoint(2, QStringLiteral("FAR"), 20.0, 20.0 - 0.9 * r0);
    crtplot();
    ASSERT_GT(nonWhitePixels(22.0, 18.0, 18.0, 26.0), 0);
    const int before = UndoPos;
    // The higher index wins even though it is farther. Point 2 gets mark 101, becomes CurPoint and
    // DelPending, and the single undo record names it.
    clickAt(20.0, 20.0);
    EXPECT_EQ(PointMark[2], 101);
    EXPECT_EQ(PointMark[1], 1);
    EXPECT_EQ(CurPoint, 2);
    EXPECT_EQ(DelPending, 2);
    ASSERT_EQ(UndoPos, before + 1);
    EXPECT_EQ(UndoKind[UndoPos], 12);
    EXPECT_FLOAT_EQ(UndoVal1[UndoPos], 2.0F);
}

TEST_F(SingleDeletes, APointOnlyWithinThreeRadiiIsFoundInTheThirdPass)
{
    openPanel(w().Frame4, &w().Option10);
    const double r0 = snapBaseRadius(HitRadius, ViewSpanX);
    // Point 1, at 2.5 r0, is caught by the pass that reaches three radii. Point 2, at 4.2 r0, is
    // beyond every pass and stays unmarked.
    addPoint(1, QStringLiteral("THREE"), 20.0, 20.0 + 2.5 * r0);
    addPoint(2, QStringLiteral("BEYOND"), -20.0, -20.0 + 4.2 * r0);
    clickAt(-20.0, -20.0);
    EXPECT_EQ(PointMark[2], 1);  // farther than four radii
    clickAt(20.0, 20.0);
    EXPECT_EQ(PointMark[1], 101);
}

TEST_F(SingleDeletes, ADeletedPointIsPaintedWhite)
{
    openPanel(w().Frame4, &w().Option10);
    addPoint(1, QStringLiteral("WHITE"), 20.0, 20.0);
    crtplot();
    // The box around the point counts its drawn pixels after the redraw, and the delete must leave
    // none.
    const int drawn = nonWhitePixels(25.0, 15.0, 15.0, 35.0);
    ASSERT_GT(drawn, 0);
    clickAt(20.0, 20.0);
    EXPECT_EQ(nonWhitePixels(25.0, 15.0, 15.0, 35.0), 0);
}

TEST_F(SingleDeletes, AStrokeDeleteNeedsTheStrokeLayerAndPaintsTheStrokeWhite)
{
    // The layer switch is unticked before the panel opens: an open panel
    // ticks its layer again.
    w().Check14.setValue(0);
    openPanel(w().Frame9, &w().Option17);
    // One stroke of three vertices at north 10 and east 0, 10 and 20. The click at north 10.2,
    // east 15 lies 0.2 off its second segment.
    TegakiCount = 3;
    TegakiPen[1] = 1;
    TegakiPen[2] = 2;
    TegakiPen[3] = 3;
    const float xs[] = {0.0F, 10.0F, 10.0F, 10.0F};
    const float ys[] = {0.0F, 0.0F, 10.0F, 20.0F};
    for (int v = 1; v <= 3; ++v) {
        TegakiX[v] = xs[v];
        TegakiY[v] = ys[v];
        TegakiColor[v] = 0;
    }
    const int before = UndoPos;
    clickAt(10.2, 15.0);
    EXPECT_EQ(TegakiPen[2], 2);
    EXPECT_EQ(UndoPos, before);

    // Once Check14 is ticked and the stroke is drawn, the click clears every pen of the stroke to
    // 0. It pushes one record spanning vertices 1 to 3 and paints the stroke white.
    w().Check14.setValue(1);
    crtplot();
    ASSERT_NE(colorAt(10.0, 15.0), white());
    clickAt(10.2, 15.0);
    EXPECT_EQ(TegakiPen[1], 0);
    EXPECT_EQ(TegakiPen[2], 0);
    EXPECT_EQ(TegakiPen[3], 0);
    ASSERT_EQ(UndoPos, before + 1);
    EXPECT_EQ(UndoKind[UndoPos], 42);
    EXPECT_FLOAT_EQ(UndoVal1[UndoPos], 1.0F);
    EXPECT_FLOAT_EQ(UndoVal2[UndoPos], 3.0F);
    EXPECT_EQ(colorAt(10.0, 15.0), white());
}

TEST_F(SingleDeletes, ATextDeleteTakesTheLowestIndexAndNothingOnAnEdge)
{
    openPanel(w().Frame11, &w().Option19);
    for (int i : {1, 2}) {
        // Two equal texts at the same place, with their top at north 10 and their west edge at
        // east 0, overlap fully.
        TxtString[i] = QStringLiteral("ABCD");
        TxtX[i] = 10.0F;
        TxtY[i] = 0.0F;
        TxtColor[i] = 0;
    }
    TxtCount = 2;
    crtplot();
    // textBoxScale gives the box's line height and width per byte at the current font size and
    // text scale; the click points below come from these.
    const TextBoxScale scale = textBoxScale(plotFace(), FontSize * static_cast<double>(TextScale));
    ASSERT_GT(scale.lineHeight, 0.0);
    const double midNorth = 10.0 - scale.lineHeight / 2.0;
    const int before = UndoPos;
    clickAt(midNorth, 0.0);  // on the west edge
    EXPECT_EQ(UndoPos, before);
    EXPECT_FLOAT_EQ(RangeStartX, 0.0F);
    clickAt(10.0, scale.widthPerByte);  // on the top edge
    EXPECT_EQ(UndoPos, before);

    // Inside the box both texts are hit and the lowest index, 1, is deleted. Its colour becomes
    // 100, its string goes to TxtEditOld and one undo record names it.
    clickAt(midNorth, scale.widthPerByte);
    EXPECT_EQ(TxtColor[1], 100);
    EXPECT_EQ(TxtColor[2], 0);
    EXPECT_EQ(TxtEditOld, QStringLiteral("ABCD"));
    ASSERT_EQ(UndoPos, before + 1);
    EXPECT_EQ(UndoKind[UndoPos], 32);
    EXPECT_FLOAT_EQ(UndoVal1[UndoPos], 1.0F);
}

TEST_F(SingleDeletes, ALineDeleteWithoutLinesOnlyStoresTheAnchors)
{
    openPanel(w().Frame10, &w().Option21);
    const int before = UndoPos;
    const QImage picture = w().Picture1.canvas().image().copy();
    // With no lines, the click only stores the anchor in LastClick and RangeStart as X 4, Y -3. It
    // pushes nothing and leaves the picture as it was.
    clickAt(3.0, 4.0);
    EXPECT_DOUBLE_EQ(LastClickX, 4.0);
    EXPECT_DOUBLE_EQ(LastClickY, -3.0);
    EXPECT_FLOAT_EQ(RangeStartX, 4.0F);
    EXPECT_FLOAT_EQ(RangeStartY, -3.0F);
    EXPECT_EQ(UndoPos, before);
    EXPECT_EQ(LineNext, 1);
    EXPECT_EQ(w().Picture1.canvas().image(), picture);
}

TEST_F(SingleDeletes, ALineDeleteTakesTheFirstLineBesideTheClickAndPaintsItWhite)
{
    openPanel(w().Frame10, &w().Option21);
    for (int i : {1, 2}) {
        LineX1[i] = 5.0 * i;
        LineY1[i] = 0.0;
        LineX2[i] = 5.0 * i;
        LineY2[i] = 20.0;
        LineColor[i] = 0;
    }
    LineNext = 3;
    crtplot();
    ASSERT_NE(colorAt(10.0, 10.0), white());
    clickAt(10.1, 10.0);
    EXPECT_EQ(LineColor[2], 100);
    EXPECT_EQ(LineColor[1], 0);
    EXPECT_EQ(PickedLine, 2);
    EXPECT_EQ(UndoKind[UndoPos], 22);
    EXPECT_FLOAT_EQ(UndoVal1[UndoPos], 2.0F);
    EXPECT_EQ(colorAt(10.0, 10.0), white());
    EXPECT_NE(colorAt(5.0, 10.0), white());
}

// Starts from a 2 by 2 view. crtplot widens the east extent to the plot's shape, and spanX0 and
// spanY0 keep the fitted extents that expectViewUnchanged compares against.
class ZoomWindows : public PointerTest {
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        ViewSpanX = 2.0;
        ViewSpanY = 2.0;
        crtplot();  // the east extent grows to the plot's shape
        spanX0 = ViewSpanX;
        spanY0 = ViewSpanY;
        redraws = 0;
        LastClickX = 0.0;
        LastClickY = 0.0;
    }

    // The view a zoom window asked for: the redraw fits it to the plot's
    // shape and keeps the wanted extents in FitSpanX, FitSpanY.
    static double wantedSpanX() { return FitSpanX; }
    static double wantedSpanY() { return FitSpanY; }

    void expectViewUnchanged(const char* what) const
    {
        EXPECT_DOUBLE_EQ(ViewSpanX, spanX0) << what;
        EXPECT_DOUBLE_EQ(ViewSpanY, spanY0) << what;
        EXPECT_DOUBLE_EQ(ViewCX, kOriginX) << what;
        EXPECT_DOUBLE_EQ(ViewCY, kOriginY) << what;
    }

    double spanX0 = 0.0;
    double spanY0 = 0.0;

    // Sets the diagonal mode as its press would leave it, including the hidden label.
    static void armDiagonal()
    {
        DiagonalArmed = 1;
        DiagonalDrag = 1;
        DiagonalLabelHidden = 1;
    }

    // Arms the drag zoom as its press under DiagZoom 1 would.
    static void armDragZoom()
    {
        DiagZoom = 1;
        DragZoomArmed = 1;
        DragZoomHeld = 1;
    }
};

TEST_F(ZoomWindows, ATinyDiagonalWindowIsHeldAtTheSmallestViewWithItsMessage)
{
    armDiagonal();
    script().expectMessage(platform::MsgResult::Ok, zoomFloorMessage());
    // The drag runs from the origin to north -0.1, east 0.1. The diagonal widens the east extent
    // by 1.3 to 0.13 and holds the north extent of 0.1 at the smallest, 0.12, with one message.
    // The north centre stays at the drag's middle, -0.05, while the east centre sits 0.065 from
    // the press.
    releaseAt(kLeft, -0.1, 0.1);
    EXPECT_DOUBLE_EQ(wantedSpanX(), 0.12);
    EXPECT_NEAR(wantedSpanY(), 0.13, 1e-9);
    EXPECT_NEAR(ViewCY, kOriginY + 0.065, 1e-9);
    EXPECT_NEAR(ViewCX, kOriginX - 0.05, 1e-9);
    // The release disarms the diagonal, clears its flags and turns Command13 and Command74 back to
    // white.
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_EQ(DiagonalDrag, 0);
    EXPECT_EQ(DiagonalLabelHidden, 0);
    EXPECT_EQ(w().Command13.BackColor(), white());
    EXPECT_EQ(w().Command74.BackColor(), white());
    EXPECT_EQ(redraws, 1);
}

TEST_F(ZoomWindows, TheSameDragAsADragZoomKeepsItsEastExtent)
{
    armDragZoom();
    script().expectMessage(platform::MsgResult::Ok, zoomFloorMessage());
    // The drag zoom keeps the dragged east extent of 0.1 and floors only the north extent, to
    // 0.12.
    releaseAt(kLeft, -0.1, 0.1);
    EXPECT_DOUBLE_EQ(wantedSpanX(), 0.12);
    EXPECT_DOUBLE_EQ(wantedSpanY(), 0.1);
    EXPECT_EQ(DragZoomArmed, 0);
    EXPECT_EQ(DragZoomHeld, 0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ZoomWindows, AWideDragZoomIsHeldEvenWhenTheDiagonalWouldNotBe)
{
    armDragZoom();
    script().expectMessage(platform::MsgResult::Ok, zoomFloorMessage());
    // An east extent of 0.5 does not spare the drag zoom the north floor and its message.
    releaseAt(kLeft, -0.1, 0.5);
    EXPECT_DOUBLE_EQ(wantedSpanX(), 0.12);
    EXPECT_DOUBLE_EQ(wantedSpanY(), 0.5);

    LastClickX = 0.0;
    LastClickY = 0.0;
    armDiagonal();
    releaseAt(kLeft, -0.1, 0.5);  // east 0.65: no floor, no message
    // The diagonal, with east 0.5 × 1.3 = 0.65, keeps the north extent of 0.1 unfloored.
    EXPECT_DOUBLE_EQ(wantedSpanX(), 0.1);
    EXPECT_NEAR(wantedSpanY(), 0.65, 1e-9);
}

TEST_F(ZoomWindows, ADragWithinAFiftiethOfTheViewIsAClick)
{
    armDiagonal();
    releaseAt(kLeft, -0.03, 0.03);  // widened to 0.039 east, both within a fiftieth
    expectViewUnchanged("diagonal");
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_EQ(redraws, 0);

    armDragZoom();
    LastClickX = LastClickY = 0.0;
    // For the drag zoom, 0.04 each way still counts as within the fiftieth, so the release only
    // disarms it.
    releaseAt(kLeft, -0.04, 0.04);
    expectViewUnchanged("drag zoom");
    EXPECT_EQ(DragZoomArmed, 0);
}

TEST_F(ZoomWindows, ADragWithoutWidthOrHeightLeavesTheView)
{
    struct Row {
        bool diagonal;
        double north;
        double east;
    };
    // Each row has one extent of zero, north only or east only. In both modes such a release
    // leaves the view and triggers no redraw.
    const Row rows[] = {{false, -1.0, 0.0}, {false, 0.0, 1.0}, {true, -1.0, 0.0}, {true, 0.0, 1.0}};
    for (const Row& row : rows) {
        LastClickX = LastClickY = 0.0;
        if (row.diagonal)
            armDiagonal();
        else
            armDragZoom();
        releaseAt(kLeft, row.north, row.east);
        expectViewUnchanged(row.diagonal ? "diagonal" : "drag zoom");
    }
    EXPECT_EQ(redraws, 0);
}

TEST_F(ZoomWindows, TheDiagonalWindowWidensTowardsItsEasternSide)
{
    armDiagonal();
    LastClickX = 1.0;  // the press lies east of the release
    LastClickY = 0.0;
    // The release is at north 0.5, east 0, after a press at east 1. The east extent of 1 is
    // widened on its eastern side to run from 0 to 1.3, so the east centre lands 0.65 from the
    // origin. The north extent is the 0.5 dragged.
    releaseAt(kLeft, 0.5, 0.0);
    EXPECT_NEAR(wantedSpanY(), 1.3, 1e-9);
    EXPECT_DOUBLE_EQ(wantedSpanX(), 0.5);
    EXPECT_NEAR(ViewCY, kOriginY + 0.65, 1e-9);
}

TEST_F(ZoomWindows, TheDiagonalWindowSelectsParcelsInsteadWhenArmedSo)
{
    armDiagonal();
    // With ParcelRange and Check37 set, the diagonal window selects parcels instead of zooming.
    // The view stays, and ParcelRange, Check37 and the diagonal are all cleared.
    ParcelRange = 1;
    w().Check37.setValue(1);
    releaseAt(kLeft, -1.0, 1.0);
    expectViewUnchanged("parcels");
    EXPECT_EQ(ParcelRange, 0);
    EXPECT_EQ(w().Check37.Value(), 0);
    EXPECT_EQ(DiagonalArmed, 0);
}

}  // namespace
}  // namespace tavelcor::interacttest
