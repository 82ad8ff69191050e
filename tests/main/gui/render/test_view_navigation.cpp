// SPDX-License-Identifier: LicenseRef-Tavelcor
// The view buttons of the side panel and the compact frame, pressed as a
// user presses them: pan steps, zoom factors and the zoom floor, the whole
// site, the previous and the memorised view, the two-corner rectangle and
// the two layouts.
#include "view_fixture.h"

#include "main/core/state/background_state.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/view_navigation.h"

#include <cmath>
#include <vector>

namespace tavelcor::viewtest {
namespace {

// This is the absolute tolerance for pans, which add a step to the centre without any scaling.
constexpr double kTolerance = 1e-9;  // metres
// The displayed extents come from the plot's scale, which is kept in single
// precision: about seven digits.
constexpr double kSingle = 1e-6;  // relative

class ViewNavigation : public ViewTest {};

// The north and east fields are the signs, -1, 0 or 1, with which a button moves the centre in
// each direction.
struct PanRow {
    const char* name;
    platform::CommandButton Plot::*button;
    int north;
    int east;
};

TEST_F(ViewNavigation, EveryPanButtonMovesTheCentreByTheNorthExtentOver275)
{
    // The side panel's buttons (2 to 17) and the compact frame's buttons (70 to 78) are checked
    // against the same directions.
    const std::vector<PanRow> rows = {
        {"Command2 north-west", &Plot::Command2, 1, -1},  {"Command7 north", &Plot::Command7, 1, 0},
        {"Command8 north-east", &Plot::Command8, 1, 1},   {"Command12 west", &Plot::Command12, 0, -1},
        {"Command14 east", &Plot::Command14, 0, 1},       {"Command15 south-west", &Plot::Command15, -1, -1},
        {"Command16 south", &Plot::Command16, -1, 0},     {"Command17 south-east", &Plot::Command17, -1, 1},
        {"Command70 north-west", &Plot::Command70, 1, -1}, {"Command71 north", &Plot::Command71, 1, 0},
        {"Command72 north-east", &Plot::Command72, 1, 1},  {"Command73 west", &Plot::Command73, 0, -1},
        {"Command75 east", &Plot::Command75, 0, 1},        {"Command76 south-west", &Plot::Command76, -1, -1},
        {"Command77 south", &Plot::Command77, -1, 0},      {"Command78 south-east", &Plot::Command78, -1, 1},
    };
    Plot& w = shownPlot();
    // The plot is wider than high, so the east extent exceeds the north one:
    // the step still comes from the north extent.
    ASSERT_GT(ViewSpanY, ViewSpanX * 1.2);
    for (const PanRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Both arm flags are set before each press to show that panning leaves them armed.
        DragZoomArmed = 1;
        DiagonalArmed = 1;
        const double cx = ViewCX;
        const double cy = ViewCY;
        const double spanX = ViewSpanX;
        const double spanY = ViewSpanY;
        redraws = 0;
        click(w.*row.button);
        // ViewCX is the north coordinate and ViewCY the east one. Both steps use the north extent:
        // with a north extent of 275, each press moves the centre by 100.
        EXPECT_NEAR(ViewCX - cx, row.north * spanX / 2.75, kTolerance);
        EXPECT_NEAR(ViewCY - cy, row.east * spanX / 2.75, kTolerance);
        EXPECT_NEAR(ViewSpanX, spanX, kTolerance);
        EXPECT_NEAR(ViewSpanY, spanY, kTolerance);
        EXPECT_EQ(redraws, 1) << "one press, one step and one redraw";
        EXPECT_EQ(DragZoomArmed, 1);
        EXPECT_EQ(DiagonalArmed, 1);
    }
}

TEST_F(ViewNavigation, ArrowKeyOperationsOfTheStraightPanButtonsStepOnce)
{
    Plot& w = shownPlot();
    const double step = ViewSpanX / 2.75;
    const double cx = ViewCX;
    const double cy = ViewCY;
    // Setting the button's value runs its Click, which is what an arrow key does. The following
    // handler calls pan east, south and west, returning to the start after four redraws.
    w.Command7.setValue(true);  // the button's Click, as the up arrow reaches it
    EXPECT_NEAR(ViewCX, cx + step, kTolerance);
    Command14_Click(w);
    EXPECT_NEAR(ViewCY, cy + step, kTolerance);
    Command16_Click(w);
    Command12_Click(w);
    EXPECT_NEAR(ViewCX, cx, kTolerance);
    EXPECT_NEAR(ViewCY, cy, kTolerance);
    EXPECT_EQ(redraws, 4);
}

TEST_F(ViewNavigation, ZoomInTakesTwoThirdsOfTheDisplayedExtentsAboutTheSameCentre)
{
    Plot& w = shownPlot();
    DragZoomArmed = 1;
    const double spanX = ViewSpanX;
    const double spanY = ViewSpanY;
    const double cx = ViewCX;
    click(w.Command4);
    // 0.66 is applied to extents kept in single precision, so the tolerance is relative.
    EXPECT_NEAR(ViewSpanX, spanX * 0.66, spanX * kSingle);
    EXPECT_NEAR(ViewSpanY, spanY * 0.66, spanY * kSingle);
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_EQ(DragZoomArmed, 0);
    EXPECT_EQ(redraws, 1) << "the button's Click only gives the plot the focus";
}

TEST_F(ViewNavigation, ZoomInAndOutDoNotRestoreTheExtents)
{
    Plot& w = shownPlot();
    const double spanX = ViewSpanX;
    click(w.Command68);
    click(w.Command69);
    // Zooming in by 0.66 and out by 2.25 gives 1.485 times the extent, not 1. A second zoom out
    // gives 3.34125 times, with ten times the tolerance for the two roundings.
    EXPECT_NEAR(ViewSpanX, spanX * 0.66 * 2.25, spanX * kSingle);
    click(w.Command5);
    EXPECT_NEAR(ViewSpanX, spanX * 0.66 * 2.25 * 2.25, 10 * spanX * kSingle);
    EXPECT_EQ(redraws, 3);
}

TEST_F(ViewNavigation, ZoomInBelowTheFloorStopsAtTwelveCentimetresWithTheMessage)
{
    Plot& w = shownPlot();
    ViewSpanX = 0.15;
    ViewSpanY = 0.15;
    // Redrawing applies the 0.15 extents, so the redraw count is reset afterwards.
    crtplot();
    const double cx = ViewCX;
    const double cy = ViewCY;
    redraws = 0;
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("これ以上拡大できません"));
    // 0.15 × 0.66 = 0.099 is below the 0.12 floor, so the extent stops at 0.12 after the message,
    // and the centre stays.
    click(w.Command4);
    EXPECT_DOUBLE_EQ(FitSpanX, 0.12);
    EXPECT_DOUBLE_EQ(ViewSpanX, 0.12);
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_DOUBLE_EQ(ViewCY, cy);
    EXPECT_EQ(redraws, 1) << "the command still redraws after the message";
}

TEST_F(ViewNavigation, WholeViewKeepsTheNorthExtentTightAndWidensTheEastOne)
{
    Plot& w = shownPlot();
    // The data span 400 north by 100 east. The fit keeps the 400 and widens the east extent to
    // 120, centred at (9200, 21050).
    DataXMin = 9000.0;
    DataXMax = 9400.0;
    DataYMin = 21000.0;
    DataYMax = 21100.0;
    DragZoomArmed = 1;
    RasterSize = 3.0F;
    click(w.Command3);
    EXPECT_DOUBLE_EQ(FitSpanX, 400.0);
    EXPECT_DOUBLE_EQ(FitSpanY, 120.0);
    EXPECT_DOUBLE_EQ(ViewCX, 9200.0);
    EXPECT_DOUBLE_EQ(ViewCY, 21050.0);
    EXPECT_EQ(DragZoomArmed, 0);
    // Whole view also clears the raster size and disarms drag zoom.
    EXPECT_EQ(RasterSize, 0.0F);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ViewNavigation, WholeViewOfManyPointsLeavesOutPointsTextsAndStrokesForOneRedraw)
{
    struct Row {
        int points;
        std::uint8_t skipDuringRedraw;
    };
    Plot& w = shownPlot();
    DataXMin = 9000.0;
    DataXMax = 9400.0;
    DataYMin = 21000.0;
    DataYMax = 21100.0;
    std::uint8_t seen[3] = {};
    // The hook records the three skip flags while the redraw is in progress.
    render::renderState().hooks.stblueplot = [&seen](render::PlotFace&) {
        seen[0] = SkipPointview;
        seen[1] = SkipTxtview;
        seen[2] = SkipTegakidraw;
    };
    // 500 points still draw everything. At 501 points, points, texts and strokes are left out of
    // that one redraw.
    for (const Row& row : {Row{500, 0}, Row{501, 1}}) {
        SCOPED_TRACE(row.points);
        PointCount = row.points;
        click(w.Command3);
        EXPECT_EQ(seen[0], row.skipDuringRedraw);
        EXPECT_EQ(seen[1], row.skipDuringRedraw);
        EXPECT_EQ(seen[2], row.skipDuringRedraw);
        EXPECT_EQ(SkipPointview + SkipTxtview + SkipTegakidraw, 0) << "the flags go back at once";
    }
}

// A zero divisor: data without any extent give no view; the view stays.
TEST_F(ViewNavigation, WholeViewOfDataWithoutExtentLeavesTheView)
{
    Plot& w = shownPlot();
    DataXMin = DataXMax = 9000.0;
    DataYMin = DataYMax = 21000.0;
    const double cx = ViewCX;
    const double spanX = ViewSpanX;
    click(w.Command3);
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_DOUBLE_EQ(ViewSpanX, spanX);
    EXPECT_EQ(redraws, 0);
}

TEST_F(ViewNavigation, PreviousViewAlternatesBetweenTheLastTwoViews)
{
    Plot& w = shownPlot();
    const double firstCX = ViewCX;
    click(w.Command7);
    const double secondCX = ViewCX;
    ASSERT_NE(firstCX, secondCX);
    // Kept views pass through the single-precision scale, so the tolerance is relative. Each press
    // of Command39 swaps the current and the previous view and redraws.
    const double tolerance = ViewSpanX * kSingle;
    click(w.Command39);
    EXPECT_NEAR(ViewCX, firstCX, tolerance);
    click(w.Command39);
    EXPECT_NEAR(ViewCX, secondCX, tolerance);
    click(w.Command39);
    EXPECT_NEAR(ViewCX, firstCX, tolerance);
    EXPECT_EQ(redraws, 4);
}

// Before any redraw has kept a view, the previous view has no size: it is
// not shown (a zero divisor of the fit).
TEST_F(ViewNavigation, PreviousViewBeforeAnyKeptViewChangesNothing)
{
    // Showing the plot without shownPlot gives no redraw, so no view has been kept yet.
    Plot& w = plot();
    w.Show();
    ASSERT_EQ(PrevSpanX, 0.0);
    Command39_MouseDown(w);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    EXPECT_DOUBLE_EQ(ViewSpanX, 100.0);
    EXPECT_EQ(redraws, 0);
}

TEST_F(ViewNavigation, RestoreBeforeMemoriseOnlyFocusesThenReturnsToTheMemorisedView)
{
    Plot& w = shownPlot();
    const double cx = ViewCX;
    // Restore before any memorise only moves focus to the picture.
    click(w.Command40);
    EXPECT_EQ(redraws, 0);
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_TRUE(w.Picture1.hasFocus());

    // Memorise copies the view into the Memo fields and redraws. Zoom, pan and restore then add
    // one redraw each, for four in all.
    click(w.Command41);
    EXPECT_EQ(redraws, 1);
    EXPECT_DOUBLE_EQ(MemoCX, cx);
    EXPECT_DOUBLE_EQ(MemoSpanX, ViewSpanX);
    click(w.Command4);
    click(w.Command16);
    ASSERT_NE(ViewCX, cx);
    click(w.Command40);
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_DOUBLE_EQ(ViewSpanX, MemoSpanX);
    EXPECT_EQ(redraws, 4);
}

TEST_F(ViewNavigation, DiagonalButtonsShareOneFlagButEachColoursOnlyItself)
{
    Plot& w = shownPlot();
    w.Label28.setVisible(true);
    const double cx = ViewCX;
    // Command13 and Command74 share DiagonalArmed: a press of either one flips it. Arming hides
    // Label28 and records in DiagonalLabelHidden that it was visible. Each button colours only
    // itself, red when armed and white when disarmed.
    click(w.Command13);
    EXPECT_EQ(DiagonalArmed, 1);
    EXPECT_EQ(DiagonalLabelHidden, 1);
    EXPECT_FALSE(w.Label28.Visible());
    EXPECT_EQ(w.Command13.BackColor(), platform::QBColor(12));

    click(w.Command74);
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_TRUE(w.Label28.Visible());
    EXPECT_EQ(w.Command74.BackColor(), platform::QBColor(15));
    EXPECT_EQ(w.Command13.BackColor(), platform::QBColor(12)) << "stays red until the plot repaints both";
    EXPECT_DOUBLE_EQ(ViewCX, cx);
    EXPECT_EQ(redraws, 0);
}

TEST_F(ViewNavigation, ArmingWithTheStatusLabelHiddenDoesNotShowItOnDisarming)
{
    Plot& w = shownPlot();
    w.Label28.setVisible(false);
    click(w.Command74);
    // The label was already hidden when arming, so nothing is recorded and disarming leaves it
    // hidden.
    EXPECT_EQ(DiagonalLabelHidden, 0);
    click(w.Command74);
    EXPECT_FALSE(w.Label28.Visible());
}

TEST_F(ViewNavigation, CompactLayoutAndBack)
{
    Plot& w = shownPlot();
    int layouts = 0;
    w.Resize = [&layouts] { ++layouts; };
    // Option29 is ticked before switching so that its copy to the compact twin Option30 can be
    // checked.
    w.Option29.setValue(true);
    click(w.Command66);
    EXPECT_FALSE(w.protprp.Visible());
    EXPECT_EQ(FullLayout, 0);
    // In the compact layout the picture fills the width and the height less 360 twips. Frame15
    // sits 1800 twips from the right edge and 200 twips from the top.
    EXPECT_NEAR(w.Picture1.Width(), w.Width(), 15.0);
    EXPECT_NEAR(w.Picture1.Height(), w.Height() - 360.0, 15.0);
    EXPECT_TRUE(w.Frame15.Visible());
    EXPECT_NEAR(w.Frame15.Left(), w.Width() - 1800.0, 15.0);
    EXPECT_NEAR(w.Frame15.Top(), 200.0, 15.0);
    EXPECT_TRUE(w.Option30.Value()) << "地 copied to the compact twin";
    EXPECT_FALSE(w.Option31.Value());
    EXPECT_EQ(redraws, 1);

    layouts = 0;
    // Going back to the full layout hides Frame15, shows protprp again, runs the window's Resize
    // layout once and focuses the picture.
    click(w.Command67);
    EXPECT_EQ(FullLayout, 1);
    EXPECT_FALSE(w.Frame15.Visible());
    EXPECT_TRUE(w.protprp.Visible());
    EXPECT_EQ(layouts, 1) << "the window's resize layout runs";
    EXPECT_TRUE(w.Picture1.hasFocus());
}

}  // namespace
}  // namespace tavelcor::viewtest
