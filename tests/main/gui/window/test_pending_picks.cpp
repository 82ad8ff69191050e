// SPDX-License-Identifier: LicenseRef-Tavelcor
// The picks the panels hold between presses, with the buttons that act on
// them: all of them ended (as Undo and Redo end them), or those of items
// no longer in their tables (as the raster placement window's end does).
#include "tests/main/gui/edit/edit_window_fixture.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/site_tables.h"
#include "main/gui/window/pending_picks.h"

namespace tavelcor::edittest {
namespace {

class PendingPicksTest : public EditWindowTest {
protected:
    // Every pick held, on item 3 of its table, and the buttons that act on
    // them shown; the tables hold `points`, lines below `lineNext` and
    // `texts`.
    static void holdEveryPick(Plot& w, int points, int lineNext, int texts)
    {
        PointCount = points;
        LineNext = lineNext;
        TxtCount = texts;
        MovePoint = 3;
        MovedPoint = 3;
        MoveLines(0, 1) = 7;
        CurPoint = 3;
        TxtEdit = 3;
        TxtPick = 3;
        MoveLine = 3;
        LineDragging = 1;
        PickedLine = 3;
        for (platform::CommandButton* button : {&w.Command47, &w.Command31, &w.Command32, &w.Command34})
            button->setVisible(true);
    }
};

TEST_F(PendingPicksTest, EveryPickEndsWithTheButtonsThatActOnIt)
{
    const struct {
        const char* name;
        platform::OptionButton Plot::*option;  // the option chosen on the panels
        bool workbookButton;                    // Command31 is a workbook button in the attribute mode
    } rows[] = {
        {"point move", &Plot::Option11, false},
        {"attribute", &Plot::Option9, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Plot& w = shownPlot();
        (w.*row.option).setValue(true);
        w.Option18.setValue(true);
        holdEveryPick(w, 5, 6, 5);
        EXPECT_TRUE(endAllPicks(w)) << "marked picks ended";
        for (const int pick : {MovePoint, MovedPoint, CurPoint, TxtEdit, TxtPick, PickedLine})
            EXPECT_EQ(pick, 0);
        EXPECT_EQ(LineDragging, 0);
        EXPECT_EQ(MoveLines(0, 1), 0);
        EXPECT_FALSE(w.Command47.Visible());
        EXPECT_EQ(w.Command31.Visible(), row.workbookButton);
        EXPECT_EQ(w.Command32.Visible(), !row.workbookButton) << "確定 of the add mode is no pick's";
        EXPECT_FALSE(w.Command34.Visible());
        EXPECT_FALSE(endAllPicks(w)) << "nothing held any more";
    }
}

TEST_F(PendingPicksTest, PicksOfItemsOutsideTheirTablesEndAndTheOthersStay)
{
    const struct {
        const char* name;
        int points, lineNext, texts;
        bool pointsEnd, linesEnd, textsEnd;
    } rows[] = {
        {"all inside", 3, 4, 3, false, false, false},
        {"points out", 2, 4, 3, true, false, false},
        {"lines out", 3, 3, 3, false, true, false},
        {"texts out", 3, 4, 2, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Plot& w = shownPlot();
        w.Option11.setValue(true);
        w.Option18.setValue(true);
        holdEveryPick(w, row.points, row.lineNext, row.texts);
        endPicksOutsideTables(&w);
        EXPECT_EQ(MovePoint, row.pointsEnd ? 0 : 3);
        EXPECT_EQ(MovedPoint, row.pointsEnd ? 0 : 3);
        EXPECT_EQ(w.Command47.Visible(), !row.pointsEnd);
        EXPECT_EQ(w.Command31.Visible(), !row.pointsEnd);
        EXPECT_EQ(PickedLine, row.linesEnd ? 0 : 3);
        EXPECT_EQ(LineDragging, row.linesEnd ? 0 : 1);
        EXPECT_EQ(TxtEdit, row.textsEnd ? 0 : 3);
        EXPECT_EQ(TxtPick, row.textsEnd ? 0 : 3);
        EXPECT_EQ(w.Command34.Visible(), !row.textsEnd);
    }
}

}  // namespace
}  // namespace tavelcor::edittest
