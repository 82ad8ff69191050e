// SPDX-License-Identifier: LicenseRef-Tavelcor
// The records of a change taken back outside Undo: the standing point
// addition the add-mode commit acts on, a line cut taken back with its
// point, the records written on a withdrawn point, a cancelled move, and
// withdrawn records leaving the top of the history.
#include "main/core/state/history_withdrawals.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/tables.h"
#include "main/core/state/undo_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavelcor {
namespace {

namespace kind = undo_kind;

class HistoryWithdrawals : public ::testing::Test {
protected:
    void SetUp() override { resetTables(); }

    static void push(std::uint8_t k, float val1 = 0.0F, int item = 0)
    {
        pushUndoRecord(UndoRecordFields(k).item(item).values(val1));
    }

    // The kinds of entries 1..UndoTop.
    static std::vector<int> kinds()
    {
        std::vector<int> out;
        for (int p = 1; p <= UndoTop; ++p)
            out.push_back(UndoKind[p]);
        return out;
    }

    // Line 1 from (0, -10) to (0, 10) cut at (0, 2.5) by a point added on it
    // as the plot cuts it: 125, 126 (piece 2) and 11 (the count was 4).
    static void pointAddedOnALine()
    {
        LineX1[1] = 0.0;
        LineY1[1] = -10.0;
        LineX2[1] = 0.0;
        LineY2[1] = 2.5;
        LineX1[2] = 0.0;
        LineY1[2] = 2.5;
        LineX2[2] = 0.0;
        LineY2[2] = 10.0;
        LineColor[1] = LineColor[2] = 5;
        LineNext = 3;
        pushUndoRecord(UndoRecordFields(kind::kLineSplit)
                           .item(1)
                           .values(0.0F, 10.0F)
                           .texts(undoCoordinateText(0.0), undoCoordinateText(2.5)));
        push(kind::kSplitPiece, 2.0F);
        push(kind::kPointAdded, 4.0F);
        PointCount = 5;
    }
};

TEST_F(HistoryWithdrawals, TheStandingAdditionIsTheNewestElevenNotTakenBackThatAddedThePoint)
{
    push(kind::kPointAdded, 2.0F);  // point 3
    push(kind::kPointMoved, 0.0F, 3);
    push(kind::kPointChanged, 0.0F, 2);
    EXPECT_EQ(standingPointAddition(3), 1) << "a move, or another point's names, do not matter";
    EXPECT_EQ(standingPointAddition(4), std::nullopt) << "the newest addition added point 3";
    push(kind::kPointAdded, 3.0F);  // point 4
    EXPECT_EQ(standingPointAddition(3), std::nullopt) << "only the newest addition counts";
    EXPECT_EQ(standingPointAddition(4), 4);
    UndoPos = 3;  // the addition of point 4 taken back
    EXPECT_EQ(standingPointAddition(4), std::nullopt);
    EXPECT_EQ(standingPointAddition(3), std::nullopt);
}

// The names or marker of the added point changed (in the attribute mode)
// or the point deleted since its addition: the commit, which writes no
// record, must leave it alone, standing or undone as that record is.
TEST_F(HistoryWithdrawals, AnAdditionWhosePointWasRenamedOrDeletedSinceIsNotTheCommits)
{
    const struct {
        const char* name;
        std::uint8_t kind;
        float val1;
        int item;
    } rows[] = {{"renamed", kind::kPointChanged, 0.0F, 3},
                {"deleted", kind::kPointDeleted, 3.0F, 0},
                {"deleted in a range", kind::kRangePointDeleted, 3.0F, 0}};
    for (const auto& row : rows) {
        for (const bool undone : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.name << (undone ? ", undone" : ""));
            resetTables();
            push(kind::kPointAdded, 2.0F);  // point 3
            push(row.kind, row.val1, row.item);
            if (undone)
                UndoPos = 1;
            EXPECT_EQ(standingPointAddition(3), std::nullopt);
        }
    }
}

// The addition withdrawn takes its cut with it: the line ends where it
// ended, LineNext is back at the piece, and the three records leave the top.
TEST_F(HistoryWithdrawals, AWithdrawnAdditionOnALineTakesBackTheCut)
{
    push(kind::kTextAdded, 0.0F);
    pointAddedOnALine();
    const std::optional<LineCut> cut = withdrawPointAddition(4);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->line, 1);
    EXPECT_EQ(cut->piece, 2);
    EXPECT_EQ(LineNext, 2);
    EXPECT_EQ(LineY2[1], 10.0);
    EXPECT_EQ(kinds(), std::vector<int>{kind::kTextAdded});
    EXPECT_EQ(UndoPos, 1);
    EXPECT_EQ(UndoKind[2], 0) << "the dropped entries are empty";
}

// What was done after the cut decides: a record that builds on the cut
// (standing, or undone and open to Redo) keeps the cut in the tables and
// its records in the history, where Undo takes it back after that record; a
// cut Undo took back already loses its records alone; a record that leaves
// the cut's lines alone lets it go with the point.
TEST_F(HistoryWithdrawals, ACutStaysWithItsRecordsWhenLaterRecordsBuildOnIt)
{
    enum class Outcome { Kept, RecordsGo, TakenBack };
    const struct {
        const char* name;
        void (*change)();
        Outcome outcome;
    } rows[] = {
        {"a line drawn after the piece",
         [] {
             push(kind::kLineCompleted, 3.0F);
             LineNext = 4;
         },
         Outcome::Kept},
        {"a line drawn after the piece and undone",
         [] {
             push(kind::kLineCompleted, 3.0F);
             UndoPos = 3;
         },
         Outcome::Kept},
        {"the piece deleted", [] {
             push(kind::kLineDeleted, 2.0F);
             LineColor[2] = 105;
         },
         Outcome::Kept},
        {"the split end moved", [] {
             push(kind::kLineEndMoved, 0.0F, 1);
             LineY2[1] = 3.0;
         },
         Outcome::Kept},
        {"the piece's far end moved", [] {
             push(kind::kLineEndMoved, 0.0F, 2);
             LineY2[2] = 12.0;
         },
         Outcome::Kept},
        {"the piece recoloured", [] { push(kind::kLineColor, 5.0F, 2); }, Outcome::Kept},
        {"the split line recoloured in a range", [] { push(kind::kRangeLineColor, 5.0F, 1); }, Outcome::Kept},
        {"the split line carried by a point move", [] {
             push(kind::kCarriedLineEnd, 0.0F, -1);
             push(kind::kPointMoved, 0.0F, 1);
         },
         Outcome::Kept},
        {"the split end moved with no record", [] { LineY2[1] = 3.0; }, Outcome::Kept},
        {"the cut taken back by Undo", [] {
             LineNext = 2;
             LineY2[1] = 10.0;
             UndoPos = 0;
         },
         Outcome::RecordsGo},
        {"another line recoloured and a point moved", [] {
             push(kind::kLineColor, 5.0F, 7);
             push(kind::kPointMoved, 0.0F, 1);
         },
         Outcome::TakenBack},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        resetTables();
        pointAddedOnALine();
        row.change();
        const int next = LineNext;
        const double end = LineY2[1];
        const int above = UndoTop - 3;  // records written after the point
        const std::optional<LineCut> cut = withdrawPointAddition(3);
        EXPECT_EQ(cut.has_value(), row.outcome == Outcome::TakenBack);
        if (row.outcome == Outcome::TakenBack) {
            EXPECT_EQ(LineNext, 2);
            EXPECT_EQ(LineY2[1], 10.0);
        } else {
            EXPECT_EQ(LineNext, next) << "the tables stay as they are";
            EXPECT_EQ(LineY2[1], end);
        }
        std::vector<int> expected;
        if (row.outcome == Outcome::Kept)
            expected = {kind::kLineSplit, kind::kSplitPiece};
        else if (above > 0)
            expected = {kind::kWithdrawn, kind::kWithdrawn};
        if (above > 0) {
            expected.push_back(kind::kWithdrawn);  // the point's addition
            for (int p = 4; p <= UndoTop; ++p)
                expected.push_back(UndoKind[p]);
        }
        EXPECT_EQ(kinds(), expected) << "the point's addition withdrawn, dropped when on top";
    }
}

// 取消 of a move: its 13 and the 123 records below it are withdrawn; a
// newer record keeps the withdrawn ones inside the history.
TEST_F(HistoryWithdrawals, ACancelledMoveWithdrawsItsThirteenAndItsCarriedEnds)
{
    push(kind::kPointMoved, 0.0F, 2);  // an earlier move of the point
    push(kind::kCarriedLineEnd, 0.0F, -4);
    push(kind::kCarriedLineEnd, 0.0F, 5);
    push(kind::kPointMoved, 0.0F, 2);
    push(kind::kTextAdded, 0.0F);
    EXPECT_TRUE(withdrawPointMove(2));
    EXPECT_EQ(kinds(), (std::vector<int>{kind::kPointMoved, kind::kWithdrawn, kind::kWithdrawn, kind::kWithdrawn,
                                         kind::kTextAdded}));
    EXPECT_FALSE(withdrawPointMove(3)) << "no move of point 3";
    EXPECT_EQ(UndoTop, 5);
}

TEST_F(HistoryWithdrawals, WithdrawnRecordsOnTopLeaveTheHistoryAndUndoPosFollows)
{
    push(kind::kTextAdded, 0.0F);
    push(kind::kPointMoved, 0.0F, 1);
    push(kind::kPointMoved, 0.0F, 2);
    UndoPos = 2;  // the move of point 2 undone
    EXPECT_TRUE(withdrawPointMove(2));
    EXPECT_EQ(UndoTop, 2);
    EXPECT_EQ(UndoPos, 2);
    EXPECT_TRUE(withdrawPointMove(1));
    EXPECT_EQ(UndoTop, 1);
    EXPECT_EQ(UndoPos, 1);
    EXPECT_EQ(kinds(), std::vector<int>{kind::kTextAdded});
}

// The raster placement's withdrawal of its picks takes back the cuts they
// made, the newest first, and keeps the withdrawn records in the history.
TEST_F(HistoryWithdrawals, WithdrawingPointAdditionsTakesBackTheirCuts)
{
    const std::uint32_t mark = historyMark();
    pointAddedOnALine();  // entries 1..3, piece 2, count before 4
    // A second pick cuts the piece again at (0, 6): 125, 126 (piece 3), 11.
    LineY2[2] = 6.0;
    LineX1[3] = 0.0;
    LineY1[3] = 6.0;
    LineX2[3] = 0.0;
    LineY2[3] = 10.0;
    LineColor[3] = 5;
    LineNext = 4;
    pushUndoRecord(UndoRecordFields(kind::kLineSplit)
                       .item(2)
                       .values(0.0F, 10.0F)
                       .texts(undoCoordinateText(0.0), undoCoordinateText(6.0)));
    push(kind::kSplitPiece, 3.0F);
    push(kind::kPointAdded, 5.0F);
    PointCount = 4;
    EXPECT_EQ(withdrawPointAdditionsSince(mark), 4);
    EXPECT_EQ(LineNext, 2);
    EXPECT_EQ(LineY2[1], 10.0);
    EXPECT_EQ(kinds(), std::vector<int>(6, kind::kWithdrawn));
}

// The points added after a mark are withdrawn with what was recorded on
// them since: their deletions, renames and moves go, standing or undone
// (a deletion that stands is taken back in the table as well), while
// records on other points, and a record on a point's entry written before
// its addition, stay. Point 3 and point 4 are added after the mark; points
// 1 and 2 stood before it.
TEST_F(HistoryWithdrawals, TheRecordsOnAWithdrawnPointGoWithIt)
{
    PointCount = 2;
    push(kind::kPointMoved, 0.0F, 1);  // 1: before the mark
    const std::uint32_t mark = historyMark();
    push(kind::kPointDeleted, 3.0F);    // 2: on entry 3 before its addition
    push(kind::kPointAdded, 2.0F);      // 3: point 3
    push(kind::kPointChanged, 0.0F, 2);  // 4: point 2 renamed
    push(kind::kPointChanged, 0.0F, 3);  // 5: point 3 renamed
    push(kind::kPointMoved, 0.0F, 3);    // 6: point 3 moved, no line end on it
    push(kind::kPointDeleted, 3.0F);     // 7: point 3 deleted
    push(kind::kPointAdded, 3.0F);       // 8: point 4
    push(kind::kPointMoved, 0.0F, 1);    // 9: point 1 moved
    push(kind::kPointChanged, 0.0F, 4);  // 10: point 4 renamed, then undone
    UndoPos = 9;
    PointCount = 4;
    PointMark[3] = 103;
    PointMark[4] = 5;
    EXPECT_TRUE(pointAddedSince(mark));
    EXPECT_EQ(withdrawPointAdditionsSince(mark), 2);
    EXPECT_FALSE(pointAddedSince(mark)) << "both additions withdrawn";
    EXPECT_FALSE(pointAddedSince(historyMark()));
    EXPECT_EQ(PointMark[3], 3) << "the deletion taken back with the point";
    EXPECT_EQ(PointMark[4], 5);
    const int w = kind::kWithdrawn;
    EXPECT_EQ(kinds(), (std::vector<int>{kind::kPointMoved, kind::kPointDeleted, w, kind::kPointChanged, w, w, w, w,
                                         kind::kPointMoved, w}));
    EXPECT_EQ(UndoPos, 9) << "the positions stay";
    EXPECT_EQ(UndoTop, 10);
}

// A move of a withdrawn point with line ends on it: the ends it carried
// are lines of the site. While the move stands they stay where it put them,
// and so do its records, as a move of no point (item 0); a move Undo took
// back goes with its records, and so does one that carried no line end.
TEST_F(HistoryWithdrawals, AStandingMoveOfAWithdrawnPointKeepsTheLineEndsItCarried)
{
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "move undone" : "move standing");
        resetTables();
        const std::uint32_t mark = historyMark();
        push(kind::kPointAdded, 0.0F);  // point 1
        push(kind::kCarriedLineEnd, 0.0F, -4);
        push(kind::kCarriedLineEnd, 0.0F, 5);
        push(kind::kPointMoved, 0.0F, 1);
        push(kind::kPointMoved, 0.0F, 1);  // moved again, carrying nothing
        if (undone)
            UndoPos = 1;
        PointCount = 1;
        EXPECT_EQ(withdrawPointAdditionsSince(mark), 0);
        const int w = kind::kWithdrawn;
        if (undone) {
            EXPECT_EQ(kinds(), std::vector<int>(5, w));
        } else {
            EXPECT_EQ(kinds(), (std::vector<int>{w, kind::kCarriedLineEnd, kind::kCarriedLineEnd,
                                                 kind::kPointMoved, w}));
            EXPECT_EQ(UndoItem[4], 0) << "the kept move names no point";
            EXPECT_EQ(UndoItem[2], -4);
            EXPECT_EQ(UndoItem[3], 5);
        }
    }
}

// A range deletion that took a withdrawn point with others loses that
// point's record alone; the records of the step above it are numbered down,
// so that the step's numbers still rise by one from record to record (the
// withdrawn records between them left out), for Undo and Redo to take it as
// one step. A range step written after it starts again at 1 and is left alone.
TEST_F(HistoryWithdrawals, ARangeDeletionLosesTheWithdrawnPointsRecordsAndStaysOneRun)
{
    PointCount = 3;
    const std::uint32_t mark = historyMark();
    push(kind::kPointAdded, 3.0F);  // point 4
    push(kind::kPointAdded, 4.0F);  // point 5
    const auto rangeRecord = [](int point, int number) {
        pushUndoRecord(UndoRecordFields(kind::kRangePointDeleted).values(float(point), float(number)));
    };
    const int points[] = {4, 1, 5, 2, 3};  // 3..7, numbered 1..5
    for (int k = 0; k < 5; ++k)
        rangeRecord(points[k], k + 1);
    rangeRecord(1, 1);  // 8, 9: a second range step
    rangeRecord(2, 2);
    PointCount = 5;
    EXPECT_EQ(withdrawPointAdditionsSince(mark), 3);
    const int w = kind::kWithdrawn;
    const int r = kind::kRangePointDeleted;
    EXPECT_EQ(kinds(), (std::vector<int>{w, w, w, r, w, r, r, r, r}));
    std::vector<float> numbers;
    for (int p = 3; p <= 9; ++p)
        numbers.push_back(UndoVal2[p]);
    EXPECT_EQ(numbers, (std::vector<float>{1.0F, 1.0F, 2.0F, 2.0F, 3.0F, 1.0F, 2.0F}))
        << "the standing records of the first step read 1, 2, 3";
    EXPECT_EQ(UndoVal1[4], 1.0F) << "each record keeps its point";
}

// The duplicate check's withdrawal of a point added follows the same rule:
// a move recorded on the point since goes with it.
TEST_F(HistoryWithdrawals, AWithdrawnAdditionTakesTheMoveOfItsPoint)
{
    push(kind::kTextAdded, 0.0F);
    push(kind::kPointAdded, 4.0F);      // point 5
    push(kind::kPointMoved, 0.0F, 5);
    EXPECT_EQ(withdrawPointAddition(2), std::nullopt);
    EXPECT_EQ(kinds(), std::vector<int>{kind::kTextAdded});
    EXPECT_EQ(UndoPos, 1);
}

}  // namespace
}  // namespace tavelcor
