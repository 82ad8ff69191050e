// SPDX-License-Identifier: LicenseRef-Tavelcor
// The press on the plot through the main window: which branch a left or a
// right press takes for each panel and option, the common start (one-shot
// pan, undo compaction, copy pen), the middle button, the route start, the
// pan arm, the zoom-window arm, the range anchors and the right press on
// the idle plot.
#include "interact_fixture.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"

#include <functional>

namespace tavelcor::interacttest {
namespace {

// Each row names a set-up of the shown plot and the left-press branch it must lead to. The name
// also becomes the test's suffix through the name generator after the rows.
struct LeftRow {
    const char* name;
    std::function<void(Plot&)> setUp;
    LeftBranch branch;
};

class LeftBranches : public InteractTest, public ::testing::WithParamInterface<LeftRow> {};

TEST_P(LeftBranches, ThePanelAndOptionChooseTheBranch)
{
    // The row's set-up changes this window before leftBranchFor reads it, so every row starts from
    // the fixture's fresh, idle plot.
    Plot& w = shownPlot();
    GetParam().setUp(w);
    EXPECT_EQ(leftBranchFor(w), GetParam().branch);
}

// Opens `panel` with `option` chosen.
std::function<void(Plot&)> panel(platform::Frame Plot::*frame, platform::OptionButton Plot::*option)
{
    // The lambda captures member pointers, not a window, so one row can open its panel on
    // whichever Plot the test hands it.
    return [frame, option](Plot& w) { openPanel(w.*frame, &(w.*option)); };
}

// Some rows add state on top of an open panel. DiagonalArmed wins over AreaCount and the line
// panel, and AreaCount 2 wins over the point-delete panel, which fixes the order in which the
// branches are checked.
INSTANTIATE_TEST_SUITE_P(
    Panels, LeftBranches,
    ::testing::Values(
        LeftRow{"IdlePlot", [](Plot&) {}, LeftBranch::ZoomWindowArm},
        LeftRow{"StrokeAddEndsAsTheIdlePress", panel(&Plot::Frame9, &Plot::Option16), LeftBranch::ZoomWindowArm},
        LeftRow{"StrokeDelete", panel(&Plot::Frame9, &Plot::Option17), LeftBranch::StrokeDeleteAnchor},
        LeftRow{"LineMove", panel(&Plot::Frame10, &Plot::Option6), LeftBranch::LineMove},
        LeftRow{"LineAdd", panel(&Plot::Frame10, &Plot::Option20), LeftBranch::LineAdd},
        LeftRow{"LineDelete", panel(&Plot::Frame10, &Plot::Option21), LeftBranch::LineDeleteAnchor},
        LeftRow{"LineColour", panel(&Plot::Frame10, &Plot::Option25), LeftBranch::LineColour},
        LeftRow{"PointAdd", panel(&Plot::Frame4, &Plot::Option12), LeftBranch::PointAdd},
        LeftRow{"PointAddByDoubleClickArmsTheZoomWindow",
                [](Plot& w) {
                    openPanel(w.Frame4, &w.Option12);
                    // With double-click input, the point-add panel's single press adds nothing and
                    // ends as the idle press does.
                    DblClickInput = 1;
                },
                LeftBranch::ZoomWindowArm},
        LeftRow{"PointDelete", panel(&Plot::Frame4, &Plot::Option10), LeftBranch::PointDeleteAnchor},
        LeftRow{"PointAttribute", panel(&Plot::Frame4, &Plot::Option9), LeftBranch::PointAttribute},
        LeftRow{"PointMove", panel(&Plot::Frame4, &Plot::Option11), LeftBranch::PointMove},
        LeftRow{"TextAdd", panel(&Plot::Frame11, &Plot::Option22), LeftBranch::TextAdd},
        LeftRow{"TextDelete", panel(&Plot::Frame11, &Plot::Option19), LeftBranch::TextDeleteAnchor},
        LeftRow{"TextEdit", panel(&Plot::Frame11, &Plot::Option18), LeftBranch::TextEdit},
        LeftRow{"TextMoveFirstPicks", panel(&Plot::Frame11, &Plot::Option24), LeftBranch::TextPick},
        LeftRow{"TextMoveWithAPickedTextPlaces",
                [](Plot& w) {
                    openPanel(w.Frame11, &w.Option24);
                    // A nonzero TxtPick turns the text-move press from picking a text into placing
                    // the picked one.
                    TxtPick = 4;
                },
                LeftBranch::TextPlace},
        LeftRow{"StationFrame",
                [](Plot& w) {
                    // The station frame counts only when Frame2 is hidden and Frame13 is shown.
                    w.Frame2.setVisible(false);
                    w.Frame13.setVisible(true);
                },
                LeftBranch::StationDesignation},
        LeftRow{"DiagonalModeComesFirst",
                [](Plot& w) {
                    openPanel(w.Frame10, &w.Option20);
                    AreaCount = 2;
                    DiagonalArmed = 1;
                },
                LeftBranch::DiagonalRectangle},
        LeftRow{"AreaMeasurementComesBeforeThePanels",
                [](Plot& w) {
                    openPanel(w.Frame4, &w.Option10);
                    AreaCount = 2;
                },
                LeftBranch::AreaVertex}),
    [](const ::testing::TestParamInfo<LeftRow>& paramInfo) { return std::string(paramInfo.param.name); });

// Like LeftRow, plus the button code passed to rightBranchFor.
struct RightRow {
    const char* name;
    std::function<void(Plot&)> setUp;
    int button;
    RightBranch branch;
};

class RightBranches : public InteractTest, public ::testing::WithParamInterface<RightRow> {};

TEST_P(RightBranches, TheIdlePanelAndTheButtonChooseTheBranch)
{
    Plot& w = shownPlot();
    GetParam().setUp(w);
    EXPECT_EQ(rightBranchFor(w, GetParam().button), GetParam().branch);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RightBranches,
    ::testing::Values(
        RightRow{"IdleCalculates", [](Plot&) {}, 2, RightBranch::Calculation},
        RightRow{"CompactFrameIsIdle",
                 [](Plot& w) {
                     // Frame15 shown in place of Frame2 still leaves the plot idle, so the right
                     // press calculates.
                     w.Frame2.setVisible(false);
                     w.Frame15.setVisible(true);
                 },
                 2, RightBranch::Calculation},
        RightRow{"ParcelInformationNeedsParcels",
                 [](Plot& w) {
                     // ParcelInformation needs both Option5 and at least one parcel. The next row
                     // keeps Option5 with no parcels and falls back to Calculation.
                     w.Option5.setValue(true);
                     KakuchiCount = 1;
                 },
                 2, RightBranch::ParcelInformation},
        RightRow{"ParcelOptionWithoutParcelsCalculates", [](Plot& w) { w.Option5.setValue(true); }, 2,
                 RightBranch::Calculation},
        RightRow{"AreaMeasurementIsAbandoned",
                 [](Plot& w) {
                     // AreaCount 3 is abandoned even with the point panel open, so the area check
                     // comes before the panel menu.
                     openPanel(w.Frame4, &w.Option12);
                     AreaCount = 3;
                 },
                 2, RightBranch::AbandonArea},
        RightRow{"OpenPanelPopsUpTheMenu", [](Plot& w) { openPanel(w.Frame11, &w.Option22); }, 2,
                 RightBranch::PanelMenu},
        RightRow{"OtherButtonsOnAnOpenPanelDoNothing",
                 [](Plot& w) { openPanel(w.Frame11, &w.Option22); }, 8, RightBranch::Nothing}),
    [](const ::testing::TestParamInfo<RightRow>& paramInfo) { return std::string(paramInfo.param.name); });

class PressDispatch : public InteractTest {};

// pressAt(button, north, east) reaches the plot as x = east, y = -north, so pressAt(4, 7.0, 5.0)
// gives PanStartX 5 and PanStartY -7.
TEST_F(PressDispatch, AMiddlePressOnlyStoresWhereThePanStarts)
{
    Plot& w = shownPlot();
    // These readouts and earlier values are set first, so the checks below show that the middle
    // press leaves every one of them unchanged.
    w.Check30.setValue(1);
    w.Label5.setCaption(QStringLiteral("before"));
    w.Label18.setCaption(QStringLiteral("B before"));
    LastClickX = 1.0;
    LastClickY = 2.0;
    PressX = 3.0F;
    AreaCount = 2;
    pressAt(4, 7.0, 5.0);
    EXPECT_EQ(PanStartX, 5.0F);
    EXPECT_EQ(PanStartY, -7.0F);
    EXPECT_EQ(w.Label5.Caption(), QStringLiteral("before"));
    EXPECT_EQ(w.Label18.Caption(), QStringLiteral("B before"));
    EXPECT_EQ(LastClickX, 1.0);
    EXPECT_EQ(LastClickY, 2.0);
    EXPECT_EQ(PressX, 3.0F);
    EXPECT_EQ(AreaCount, 2);
    // The middle press stores only the pan start. It arms no drag-pan of its own.
    EXPECT_EQ(PanDrag, 0);
}

// With PanOnce set, the left and the right press both just store the pan start: pressAt(b, -4.0,
// 9.0) gives (9, 4). Neither touches AreaCount nor the site readout.
TEST_F(PressDispatch, AfterTheMenusPanOnceEveryButtonPans)
{
    Plot& w = shownPlot();
    w.Label5.setCaption(QStringLiteral("before"));
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button);
        PanOnce = 1;
        AreaCount = 3;  // a right or left press of its own would act on it
        pressAt(button, -4.0, 9.0);
        EXPECT_EQ(PanStartX, 9.0F);
        EXPECT_EQ(PanStartY, 4.0F);
        EXPECT_EQ(AreaCount, 3);
        EXPECT_EQ(w.Label5.Caption(), QStringLiteral("before"));
        EXPECT_EQ(PanOnce, 1) << "the release clears it";
    }
}

// The three values are dirtied first, so each check proves the press resets it. The draw mode set
// here is simply another mode than the copy pen.
TEST_F(PressDispatch, EveryPressStartsOnTheCopyPenWithNothingMovedAndAPlainRedraw)
{
    Plot& w = shownPlot();
    PointerMoved = 1;
    RedrawCause = 9;
    w.Picture1.canvas().setDrawMode(10);
    pressAt(1, 0.0, 0.0);
    EXPECT_EQ(PointerMoved, 0);
    EXPECT_EQ(RedrawCause, 0);
    EXPECT_EQ(w.Picture1.canvas().DrawMode(), platform::PenMode::CopyPen);
}

// At position 15000 the press compacts the history: the record written there reappears at 10000,
// and both pointers drop to 10000. At 14999 nothing moves.
TEST_F(PressDispatch, AHistoryAbove14999IsCompactedBeforeThePress)
{
    shownPlot();
    for (const int position : {14999, 15000}) {
        SCOPED_TRACE(position);
        // UndoPos equal to UndoTop means there is nothing to redo above the position.
        UndoPos = UndoTop = static_cast<std::int16_t>(position);
        UndoKind[position] = 11;
        UndoItem[position] = 77;
        pressAt(4, 0.0, 0.0);  // even the middle button's press
        const int expected = position == 15000 ? 10000 : 14999;
        EXPECT_EQ(UndoPos, expected);
        EXPECT_EQ(UndoTop, expected);
        EXPECT_EQ(std::as_const(UndoKind)[expected], 11);
        EXPECT_EQ(std::as_const(UndoItem)[expected], 77);
    }
}

TEST_F(PressDispatch, Label5ShowsTheSiteNorthAndEastOfThePress)
{
    Plot& w = shownPlot();
    w.Picture1.MouseDown(1, 0, 12.3456, -7.5);
    EXPECT_EQ(w.Label5.Caption(), QStringLiteral("X=   10007.500 Y=   20012.346"));
    EXPECT_EQ(LastClickX, 12.3456);
    EXPECT_EQ(LastClickY, -7.5);
    EXPECT_EQ(PressX, 12.3456F);
    EXPECT_EQ(PressY, -7.5F);
    // The next press is a right press and shows a popup menu. The script answers it with no item
    // chosen.
    script().expectPopupMenu(std::nullopt);  // the design's "MENU表示"
    w.Picture1.MouseDown(2, 0, -20000.25, 10000.5);
    EXPECT_EQ(w.Label5.Caption(), QStringLiteral("X=      -0.500 Y=      -0.250"));
}

// This drives real Qt mouse events into the child view rather than calling MouseDown. The release
// at the end lets the press finish.
TEST_F(PressDispatch, ARealPressOnThePlotReachesTheHandler)
{
    Plot& w = shownPlot();
    // The picture is drawn in a view inside the control's frame.
    QWidget* view = w.Picture1.widget()->childAt(QPoint(40, 30));
    ASSERT_NE(view, nullptr);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(40, 30));
    QCoreApplication::processEvents();
    // A caption starting with X= shows the handler ran, and DragZoomArmed 1 shows it took the idle
    // left branch.
    EXPECT_TRUE(w.Label5.Caption().startsWith(QStringLiteral("X="))) << w.Label5.Caption().toStdString();
    EXPECT_EQ(DragZoomArmed, 1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, 30));
}

// LineSubState 1 makes the next left press start the route at LineNext and move the state to 2.
// The second press, now in state 2, leaves RouteFirst at 37.
TEST_F(PressDispatch, TheRouteStartsAtTheNextLineAndThePanelsBranchStillRuns)
{
    Plot& w = shownPlot();
    openPanel(w.Frame10, &w.Option21);
    LineSubState = 1;  // the cross-section command armed the route
    LineNext = 37;
    pressAt(1, 3.0, 4.0);
    EXPECT_EQ(LineSubState, 2);
    EXPECT_EQ(RouteFirst, 37);
    EXPECT_EQ(RangeStartX, 4.0F) << "the line delete's range anchor";
    EXPECT_EQ(RangeStartY, -3.0F);
    LineNext = 40;
    pressAt(1, 3.0, 4.0);
    EXPECT_EQ(RouteFirst, 37) << "only the first press after the command starts the route";
}

// DiagZoom 2 on the idle plot arms both the pan and the zoom window. pressAt(1, -6.0, 8.0) gives a
// pan start of (8, 6) and clears the band.
TEST_F(PressDispatch, OnTheIdlePlotDiagZoomTwoArmsAPanAndTheZoomWindow)
{
    shownPlot();
    DiagZoom = 2;
    BandX = 5.0;
    pressAt(1, -6.0, 8.0);
    EXPECT_EQ(PanDrag, 2);
    EXPECT_EQ(PanStartX, 8.0F);
    EXPECT_EQ(PanStartY, 6.0F);
    EXPECT_EQ(DragZoomArmed, 1);
    EXPECT_EQ(DragZoomHeld, 1);
    EXPECT_EQ(BandX, 0.0);
    EXPECT_EQ(BandY, 0.0);
}

// DiagZoom 1 arms the zoom window but no pan.
TEST_F(PressDispatch, DiagZoomOneArmsOnlyTheZoomWindow)
{
    shownPlot();
    DiagZoom = 1;
    pressAt(1, -6.0, 8.0);
    EXPECT_EQ(PanDrag, 0);
    EXPECT_EQ(DragZoomArmed, 1);
}

// The stroke panel ends its press like the idle one but is not idle, so no pan is armed even with
// DiagZoom 2.
TEST_F(PressDispatch, AnOpenPanelArmsNoPan)
{
    Plot& w = shownPlot();
    DiagZoom = 2;
    openPanel(w.Frame9, &w.Option16);
    pressAt(1, 1.0, 1.0);
    EXPECT_EQ(PanDrag, 0) << "the hand-stroke panel is never idle";
    EXPECT_EQ(DragZoomArmed, 1) << "the stroke press ends as the idle press does";
}

// PointCount is kept so the check below can show the press added no point.
TEST_F(PressDispatch, WithDoubleClickInputThePointPanelsPressAddsNothingAndArmsTheZoomWindow)
{
    Plot& w = shownPlot();
    DiagZoom = 2;
    DblClickInput = 1;
    openPanel(w.Frame4, &w.Option12);
    const int points = PointCount;
    pressAt(1, 2.0, 2.0);
    EXPECT_EQ(PointCount, points);
    EXPECT_EQ(DragZoomArmed, 1);
    EXPECT_EQ(PanDrag, 2) << "the point panel adding by double click counts as idle";
}

// The diagonal press puts the band's first corner at (east, -north) = (3, 2) and arms neither pan
// nor zoom. ParcelRange is set only when Option5 and Check37 are both on.
TEST_F(PressDispatch, TheDiagonalModesPressSetsTheFirstCornerAndNoPan)
{
    Plot& w = shownPlot();
    DiagZoom = 2;
    DiagonalArmed = 1;
    pressAt(1, -2.0, 3.0);
    EXPECT_EQ(DiagonalDrag, 1);
    EXPECT_EQ(BandX, 3.0);
    EXPECT_EQ(BandY, 2.0);
    EXPECT_EQ(ParcelRange, 0);
    EXPECT_EQ(PanDrag, 0);
    EXPECT_EQ(DragZoomArmed, 0);

    w.Option5.setValue(true);
    pressAt(1, 0.0, 0.0);
    EXPECT_EQ(ParcelRange, 0) << "画地 without 範囲";
    w.Check37.setValue(1);
    pressAt(1, 0.0, 0.0);
    EXPECT_EQ(ParcelRange, 1);
}

// Each row hides all four frames before opening its own, so only one panel is shown per press.
// East grows by 1 each row, so pressAt(1, -east, east) leaves an anchor (east, east) that differs
// from the previous row's.
TEST_F(PressDispatch, TheFourDeletesRecordTheFirstCornerOfTheirRange)
{
    Plot& w = shownPlot();
    const struct {
        platform::Frame* panel;
        platform::OptionButton* option;
    } deletes[] = {{&w.Frame9, &w.Option17}, {&w.Frame10, &w.Option21}, {&w.Frame4, &w.Option10},
                   {&w.Frame11, &w.Option19}};
    double east = 1.0;
    for (const auto& row : deletes) {
        SCOPED_TRACE(row.option->Name().toStdString());
        for (platform::Frame* frame : {&w.Frame9, &w.Frame10, &w.Frame4, &w.Frame11})
            frame->setVisible(false);
        openPanel(*row.panel, row.option);
        pressAt(1, -east, east);
        EXPECT_EQ(RangeStartX, static_cast<float>(east));
        EXPECT_EQ(RangeStartY, static_cast<float>(east));
        EXPECT_EQ(LastClickX, east);
        EXPECT_EQ(DragZoomArmed, 0);
        east += 1.0;
    }
}

// A right press with AreaCount 4 resets it to 0, abandoning the measurement.
TEST_F(PressDispatch, ARightPressAbandonsTheAreaMeasurement)
{
    shownPlot();
    AreaCount = 4;
    pressAt(2, 1.0, 1.0);
    EXPECT_EQ(AreaCount, 0);
}

// Option33 is selected and RclickMode is 1 at start-up. The right press near KUI at (10, 10) adds
// one entry named KUI_?_ before setting the mode to 0.
TEST_F(PressDispatch, ARightPressWithTheMenuChosenSetsModeZeroAfterTheHitTest)
{
    Plot& w = shownPlot();
    ASSERT_TRUE(w.Option33.Value());
    ASSERT_EQ(RclickMode, 1) << "the value at start-up";
    addPoint(1, QStringLiteral("KUI"), 10.0, 10.0);
    const int last = ZahyoMax;
    script().expectPopupMenu(std::nullopt);
    pressAt(2, 10.2, 9.9);
    EXPECT_EQ(RclickMode, 0);
    EXPECT_EQ(ZahyoMax, last + 1) << "the point near the press is taken in first";
    EXPECT_EQ(ZahyoName[last + 1], QStringLiteral("KUI_?_"));
    EXPECT_EQ(BandX, 0.0);
}

// On an open panel the right press shows that panel's menu. The last script record names the
// point-add item, and RclickMode stays 1.
TEST_F(PressDispatch, ARightPressOnAnOpenPanelChangesNoMode)
{
    Plot& w = shownPlot();
    openPanel(w.Frame4, &w.Option12);
    script().expectPopupMenu(std::nullopt);
    pressAt(2, 1.0, 1.0);
    EXPECT_TRUE(script().records().back().text.contains(QStringLiteral("ポイント追加"))) << "the point panel's menu";
    EXPECT_EQ(RclickMode, 1);
    EXPECT_EQ(DragZoomArmed, 0);
}

}  // namespace
}  // namespace tavelcor::interacttest
