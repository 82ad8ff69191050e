// SPDX-License-Identifier: LicenseRef-Tavelcor
// The line panel with its route hand-over and the parcel line colour, and
// the hand-stroke panel, opened and closed through their buttons.
#include "panels_fixture.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/edit/line_panel.h"
#include "main/gui/edit/stroke_panel.h"
#include "main/gui/render/color_picker.h"

namespace tavelcor::edittest {
namespace {

using LinePanel = PanelsTest;

// Clicking Command21 shows Frame10 alone at top 2310, left 105. It also sets the add caption,
// marks Command21 with QBColor(11) and sets LineChanged.
TEST_F(LinePanel, OpensInTheIdlePanelsPlaceAndMarksTheLineButton)
{
    Plot& w = plot();
    click(w.Command21);
    EXPECT_TRUE(onlyShown(w.Frame10));
    EXPECT_EQ(w.Frame10.Top(), 2310);
    EXPECT_EQ(w.Frame10.Left(), 105);
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("LINE\r\n追加"));
    EXPECT_EQ(w.Command21.BackColor(), platform::QBColor(11));
    EXPECT_EQ(LineChanged, 1);
}

TEST_F(LinePanel, OpeningTheOpenPanelMovesNothingAndRepeatsItsSettings)
{
    Plot& w = plot();
    // This is the first opening, made by calling the handler directly. The assignments below then
    // leave state that a second opening of the already open panel must clear.
    Command21_Click(w);
    w.Frame10.setTop(3000);
    MovePoint = 4;
    MovedPoint = 4;
    CurPoint = 2;
    MoveLines(0, 1) = 7;
    MoveLines(1, 100) = 8;
    DiagonalArmed = 1;
    w.Command13.setBackColor(platform::QBColor(12));
    LineRubber = 1;
    TxtEdit = 3;
    TxtPick = 3;
    LineSubState = 1;  // an armed route survives the opening
    // The frame keeps the top it was moved to, 3000. The move and pick state, the rubber band, the
    // diagonal arming and the text state go back to 0, and Command13 and Command74 go back to
    // QBColor(15).
    Command21_Click(w);
    EXPECT_EQ(w.Frame10.Top(), 3000);
    EXPECT_TRUE(onlyShown(w.Frame10));
    EXPECT_EQ(MovePoint, 0);
    EXPECT_EQ(MovedPoint, 0);
    EXPECT_EQ(CurPoint, 0);
    EXPECT_EQ(MoveLines(0, 1), 0);
    EXPECT_EQ(MoveLines(1, 100), 0);
    EXPECT_EQ(DiagonalArmed, 0);
    EXPECT_EQ(w.Command13.BackColor(), platform::QBColor(15));
    EXPECT_EQ(w.Command74.BackColor(), platform::QBColor(15));
    EXPECT_EQ(LineRubber, 0);
    EXPECT_EQ(TxtEdit, 0);
    EXPECT_EQ(TxtPick, 0);
    EXPECT_EQ(LineSubState, 1);
}

TEST_F(LinePanel, ALayerSwitchedOffIsSwitchedOnAndTheSegmentsDrawn)
{
    Plot& w = plot();
    putLine(1, 20.0, -20.0, 20.0, 20.0, 12);
    // Check13 off hides the lines. inkNear then finds nothing within 1 of (20, 0), the midpoint of
    // the segment from (20, -20) to (20, 20).
    w.Check13.setValue(0);
    crtplot();
    ASSERT_EQ(inkNear(20.0, 0.0, 1.0), 0) << "lines are hidden";
    Command21_Click(w);
    // Opening the line panel switches Check13 back on and draws the segment without another
    // crtplot call.
    EXPECT_EQ(w.Check13.Value(), 1);
    EXPECT_GT(inkNear(20.0, 0.0, 1.0), 0) << "the segment is drawn";
}

TEST_F(LinePanel, BackToAddChoosesTheOperationTheOpeningKeeps)
{
    Plot& w = plot();
    // Each case gives a BackToAdd value, the option chosen before opening, the option expected
    // after it, and the caption Label28 must show.
    const struct {
        int backToAdd;
        platform::OptionButton* chosen;
        platform::OptionButton* expected;
        const char* caption;
    } cases[] = {
        {0, &w.Option21, &w.Option21, "LINE\r\n削除"},
        {0, &w.Option25, &w.Option25, "線色変更"},
        {2, &w.Option6, &w.Option6, "LINE\r\n移動"},
        {2, &w.Option21, &w.Option20, "LINE\r\n追加"},
        {1, &w.Option6, &w.Option20, "LINE\r\n追加"},
    };
    // The cases run one after another on the same window without a reset. Each one chooses its own
    // option before the click. With 0 the chosen operation stays. With 2, move stays but delete
    // goes back to add (Option20). With 1, move also goes back to add.
    for (const auto& c : cases) {
        BackToAdd = static_cast<std::uint8_t>(c.backToAdd);
        c.chosen->setValue(true);
        Command21_Click(w);
        EXPECT_TRUE(c.expected->Value()) << c.backToAdd << " " << c.chosen->Name().toStdString();
        EXPECT_EQ(w.Label28.Caption(), QString::fromUtf8(c.caption));
    }
}

TEST_F(LinePanel, EndInTheArmedStateBuildsNoProfile)
{
    Plot& w = plot();
    putLine(1, 0.0, 0.0, 5.0, 5.0);
    Command21_Click(w);
    // LineSubState 1 is the armed state. End (Command29) clears it without a profile: no redraw,
    // LineNext stays 2 after the one line, and the panel gives way to Frame2 with Command21
    // unmarked.
    LineSubState = 1;
    RouteFirst = 0;
    RouteLast = 0;
    redraws = 0;
    click(w.Command29);
    EXPECT_EQ(LineSubState, 0);
    EXPECT_EQ(LineNext, 2);
    EXPECT_EQ(RouteLast, 0);
    EXPECT_EQ(redraws, 0) << "no profile, no redraw";
    EXPECT_TRUE(onlyShown(w.Frame2));
    EXPECT_EQ(w.Command21.BackColor(), unmarkedButtonColor());
}

TEST_F(LinePanel, EndAfterTheFirstRouteClickHandsOverARouteOfNoSegment)
{
    Plot& w = plot();
    for (int j = 1; j <= 4; ++j)
        putLine(j, j, 0.0, j, 5.0);
    Command21_Click(w);
    LineSubState = 2;  // the first route click took RouteFirst = LineNext
    RouteFirst = LineNext;
    redraws = 0;
    // The builder asks for its files, then finds the route too short.
    script().expectMessage(platform::MsgResult::No, QStringLiteral("軌道を出力する= ok 出力しない= CANCEL"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("全長が短かすぎます"));
    Command29_Click(w);
    // Four lines make LineNext 5. The route took RouteFirst 5 and drew no segment, so RouteLast is
    // 4, one below RouteFirst.
    EXPECT_EQ(RouteFirst, 5);
    EXPECT_EQ(RouteLast, RouteFirst - 1);
    EXPECT_EQ(LineNext, 5);
    EXPECT_EQ(LineSubState, 0);
    EXPECT_EQ(redraws, 1) << "the plot is redrawn after the profile";
}

TEST_F(LinePanel, ARouteEndedWithEndLeavesLineNextWhereItWas)
{
    Plot& w = plot();
    putLine(1, 0.0, 0.0, 5.0, 5.0);
    putLine(2, 5.0, 5.0, 9.0, 5.0);
    Command21_Click(w);
    LineSubState = 2;
    RouteFirst = LineNext;  // 3
    putLine(3, 10.0, 0.0, 20.0, 0.0);
    putLine(4, 20.0, 0.0, 30.0, 5.0);
    putLine(5, 30.0, 5.0, 40.0, 5.0);
    ASSERT_EQ(LineNext, 6);
    // The builder asks for its files; no elevation service answers here.
    script().expectMessage(platform::MsgResult::No, QStringLiteral("軌道を出力する= ok 出力しない= CANCEL"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地理院から標高が取得できません"));
    Command29_Click(w);
    EXPECT_EQ(RouteFirst, 3);
    EXPECT_EQ(RouteLast, 5);
    EXPECT_EQ(LineNext, 3) << "the route's segments leave the table";
    EXPECT_EQ(LineX2[4], 30.0) << "their values stay for the builder";
    EXPECT_EQ(LineSubState, 0);
}

// The route's segments, recorded as completed segments while they were
// drawn, stay out of the site after 終了: the first Undo passes over their
// withdrawn records and takes back the segment drawn before the route.
TEST_F(LinePanel, UndoAfterARouteEndedWithEndDoesNotReviveTheRoute)
{
    Plot& w = plot();
    putLine(1, 0.0, 0.0, 5.0, 5.0);
    // Each line gets a completed-line undo record carrying its index as a float, as it would when
    // drawn by hand.
    pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(1.0F));
    putLine(2, 5.0, 5.0, 9.0, 5.0);
    pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(2.0F));
    Command21_Click(w);
    // The first route click.
    LineSubState = 2;
    RouteFirst = LineNext;  // 3
    // The history mark taken at the route's first click is where the route's own records begin.
    RouteHistoryMark = historyMark();
    for (int j = 3; j <= 5; ++j) {
        putLine(j, 10.0 * (j - 2), 0.0, 10.0 * (j - 1), 5.0);
        pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(float(j)));
    }
    script().expectMessage(platform::MsgResult::No, QStringLiteral("軌道を出力する= ok 出力しない= CANCEL"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地理院から標高が取得できません"));
    Command29_Click(w);
    ASSERT_EQ(LineNext, 3);
    crtplot();
    ASSERT_GT(inkNear(7.0, 5.0, 0.3), 0);
    press(w.Command60);
    EXPECT_EQ(LineNext, 2) << "the first Undo passes the route's records and takes back the segment before it";
    EXPECT_EQ(UndoPos, 1);
    EXPECT_EQ(inkNear(7.0, 5.0, 0.3), 0) << "that segment is painted over";
    while (UndoPos > 0)
        press(w.Command60);
    while (w.Command61.Visible())
        press(w.Command61);
    EXPECT_EQ(LineNext, 3) << "Redo brings back no route segment either";
}

// Undo while the route is drawn may take back lines older than the route;
// 終了 then takes out the route's own segments and nothing else. Line 2,
// which Undo took out, stays out, and Redo gives it back while no segment
// took its entry; a segment drawn into its entry after the Undo is the
// route's and leaves with it.
TEST_F(LinePanel, ARouteEndedWithEndTakesOutOnlyItsOwnSegments)
{
    // The two runs share one fixture, so LineNext and the undo positions are reset at the start of
    // each.
    for (const bool drawnAfterUndo : {false, true}) {
        SCOPED_TRACE(drawnAfterUndo ? "a segment drawn after the Undo" : "no segment after the Undo");
        LineNext = 1;
        UndoPos = UndoTop = 0;
        Plot& w = plot();
        putLine(1, 0.0, 0.0, 5.0, 5.0);
        pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(1.0F));
        putLine(2, 5.0, 5.0, 9.0, 5.0);
        pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(2.0F));
        Command21_Click(w);
        // The first route click.
        LineSubState = 2;
        RouteFirst = LineNext;
        RouteHistoryMark = historyMark();
        putLine(3, 10.0, 0.0, 40.0, 0.0);
        pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(3.0F));
        press(w.Command60);
        press(w.Command60);
        ASSERT_EQ(LineNext, 2) << "Undo took the segment and line 2 back";
        script().expectMessage(platform::MsgResult::No, QStringLiteral("軌道を出力する= ok 出力しない= CANCEL"));
        if (drawnAfterUndo) {
            // A segment drawn into entry 2 after the Undo belongs to the route. The builder then
            // has a segment and asks for elevations. Without that segment, the builder reports the
            // route as too short.
            putLine(2, 10.0, 0.0, 40.0, 10.0);
            pushUndoRecord(UndoRecordFields(undo_kind::kLineCompleted).values(2.0F));
            script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地理院から標高が取得できません"));
        } else {
            script().expectMessage(platform::MsgResult::Ok, QStringLiteral("全長が短かすぎます"));
        }
        Command29_Click(w);
        EXPECT_EQ(LineNext, 2) << "line 2 stays out";
        // RouteFirst is 2 in both runs. RouteLast is 2 when the segment took entry 2, and 1, an
        // empty route, when it did not.
        EXPECT_EQ(RouteFirst, 2);
        EXPECT_EQ(RouteLast, drawnAfterUndo ? 2 : 1);
        while (w.Command61.Visible())
            press(w.Command61);
        EXPECT_EQ(LineNext, drawnAfterUndo ? 2 : 3) << "Redo of everything";
        if (!drawnAfterUndo) {
            EXPECT_DOUBLE_EQ(LineX2[2], 9.0) << "line 2 as it was";
        }
        while (UndoPos > 0)
            press(w.Command60);
        // Undoing everything empties the table in both runs, giving LineNext 1.
        EXPECT_EQ(LineNext, 1) << "Undo of everything";
    }
}

TEST_F(LinePanel, EndWithAddRunsThePlotsDoubleClickHandling)
{
    Plot& w = plot();
    int doubleClicks = 0;
    // The plot's double-click handler is replaced with a counter, so End's call to it can be seen.
    w.Picture1.DblClick = [&doubleClicks] { ++doubleClicks; };
    Command21_Click(w);
    // Option20 is the add operation, which shows the "LINE 追加" caption. End calls the double-click
    // handling once and clears LineRubber.
    w.Option20.setValue(true);
    LineRubber = 1;
    Command29_Click(w);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(LineRubber, 0);

    Command21_Click(w);
    w.Option21.setValue(true);
    LineRubber = 1;
    LineDragging = 1;
    // With delete (Option21) chosen, End makes no double-click call but still clears LineRubber
    // and LineDragging.
    Command29_Click(w);
    EXPECT_EQ(doubleClicks, 1) << "only with 追加";
    EXPECT_EQ(LineRubber, 0);
    EXPECT_EQ(LineDragging, 0);
}

TEST_F(LinePanel, ParcelLineColourComesFromTheColourDialog)
{
    Plot& w = plot();
    KakuchiColor = 8;
    // The dialog opens with Option14(8), the stored colour, selected. The action picks 12 and
    // confirms with Command1.
    script().expectModal(platform::onForm<Color>([](Color& dialog) {
        EXPECT_TRUE(dialog.Option14(8).Value()) << "the parcel colour is preselected";
        dialog.Option14(12).setValue(true);
        dialog.Command1.Click();
    }));
    redraws = 0;
    // MouseDown shows the dialog, stores 12, paints Command38 in that colour and redraws once.
    // MouseUp adds a second redraw.
    Command38_MouseDown(w);
    EXPECT_EQ(KakuchiColor, 12);
    EXPECT_EQ(w.Command38.BackColor(), platform::QBColor(12));
    EXPECT_EQ(redraws, 1);
    Command38_MouseUp(w);
    EXPECT_EQ(redraws, 2);
}

using StrokePanel = PanelsTest;

TEST_F(StrokePanel, OpeningEndsOnlyAStrokeLeftUnfinished)
{
    const struct {
        int count;
        std::uint8_t lastPen;
        std::uint8_t expected;
    } cases[] = {{3, 2, 3}, {3, 1, 1}, {3, 3, 3}, {3, 0, 0}, {0, 2, 2}};
    for (const auto& c : cases) {
        TegakiCount = c.count;
        TegakiPen[1] = 1;
        TegakiPen[2] = 2;
        // Index 3 gets the case's pen only when the count is 3, and index 0 only when it is 0.
        // Otherwise each keeps a fixed value.
        TegakiPen[3] = c.count == 3 ? c.lastPen : 3;
        TegakiPen[0] = c.count == 0 ? c.lastPen : 0;
        Command22_Click(plot());
        EXPECT_EQ(TegakiPen[c.count], c.expected) << "count " << c.count << ", pen " << int(c.lastPen);
        EXPECT_EQ(TegakiPen[2], 2) << "no other vertex is looked at";
    }
}

TEST_F(StrokePanel, OpeningGivesUpARouteAndKeepsItsSegments)
{
    Plot& w = plot();
    Command21_Click(w);
    putLine(1, 0.0, 0.0, 5.0, 5.0);
    LineSubState = 2;
    RouteFirst = 1;
    putLine(2, 5.0, 5.0, 9.0, 5.0);
    LineRubber = 1;
    LineDragging = 1;
    click(w.Command22);
    EXPECT_EQ(LineSubState, 0);
    EXPECT_EQ(LineNext, 3);
    EXPECT_EQ(LineRubber, 0);
    EXPECT_EQ(LineDragging, 0);
    EXPECT_TRUE(onlyShown(w.Frame9));
    EXPECT_EQ(w.Frame9.Top(), 2310);
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("手書追加"));
    EXPECT_EQ(TegakiChanged, 1);
}

TEST_F(StrokePanel, OpeningFromThePointPanelResetsIt)
{
    Plot& w = plot();
    // This puts the point panel Frame4 in place with Frame6 shown and Command32 captioned "観測".
    // Opening the stroke panel must hide both, restore "確定" and clear CurPoint.
    openPanelInPlace(w, w.Frame4);
    w.Frame6.setVisible(true);
    w.Command32.setCaption(QStringLiteral("観測"));
    CurPoint = 7;
    Command22_Click(w);
    EXPECT_FALSE(w.Frame4.Visible());
    EXPECT_FALSE(w.Frame6.Visible());
    EXPECT_EQ(w.Command32.Caption(), QStringLiteral("確定"));
    EXPECT_EQ(CurPoint, 0);
    EXPECT_TRUE(onlyShown(w.Frame9));
}

TEST_F(StrokePanel, OpeningFromTheTextPanelHidesThePhraseList)
{
    Plot& w = plot();
    openPanelInPlace(w, w.Frame11);
    // The phrase list with one phrase is shown first. Opening the stroke panel hides it but keeps
    // it loaded.
    phraseList({QStringLiteral("墓地")}).Show();
    ASSERT_TRUE(plist().Visible());
    Command22_Click(w);
    EXPECT_FALSE(plist().Visible());
    EXPECT_TRUE(plistForm().isLoaded()) << "hidden, not unloaded";
    EXPECT_TRUE(onlyShown(w.Frame9));
}

TEST_F(StrokePanel, BackToAddReturnsToAddOnlyFromDelete)
{
    Plot& w = plot();
    // Option17 is delete, which has the "手書削除" caption. BackToAdd 2 returns it to add (Option16),
    // while BackToAdd 0 keeps delete.
    BackToAdd = 2;
    w.Option17.setValue(true);
    Command22_Click(w);
    EXPECT_TRUE(w.Option16.Value());
    BackToAdd = 0;
    w.Option17.setValue(true);
    Command22_Click(w);
    EXPECT_TRUE(w.Option17.Value());
    EXPECT_EQ(w.Label28.Caption(), QStringLiteral("手書削除"));
}

TEST_F(StrokePanel, ClosingLeavesAnUnfinishedStrokeUnfinished)
{
    Plot& w = plot();
    Command22_Click(w);
    TegakiCount = 2;
    TegakiPen[1] = 1;
    TegakiPen[2] = 2;
    // The stroke frame is moved to 2400. Closing with Command28 puts Frame2 at that top and,
    // unlike opening, leaves the pen of 2 unchanged.
    w.Frame9.setTop(2400);
    click(w.Command28);
    EXPECT_EQ(TegakiPen[2], 2);
    EXPECT_TRUE(onlyShown(w.Frame2));
    EXPECT_EQ(w.Frame2.Top(), 2400);
    EXPECT_EQ(w.Command22.BackColor(), unmarkedButtonColor());
}

}  // namespace
}  // namespace tavelcor::edittest
