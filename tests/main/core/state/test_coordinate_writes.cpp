// SPDX-License-Identifier: LicenseRef-Tavelcor
// Coordinates written while the edit history holds computed coordinates
// that Undo took back: which numbers a writer may take without ending the
// redo, which it may not, and what becomes of the coordinates whose redo
// ends (withdrawn records, compaction).
#include "main/core/state/coordinate_writes.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/tables.h"
#include "main/core/state/undo_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavelcor {
namespace {

class CoordinateWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetTables();
        for (int n = 1; n <= 2000; n += 333)
            named(n, QStringLiteral("K%1").arg(n));
        ZahyoMax = 2000;
    }

    static void named(int n, const QString& name)
    {
        ZahyoName[n] = name;
        ZahyoX[n] = 100.0 + n;
        ZahyoY[n] = 200.0 + n;
        ZahyoH[n] = 3.5;
        ZahyoPX[n] = 1.0 + n;
        ZahyoPY[n] = 2.0 + n;
        ZahyoUsed[n] = 1;
        ZahyoLink[n] = QStringLiteral("photo.jpg");
    }

    // A computed coordinate at the next number, as the intersection writes
    // it: the count raised, the coordinate stored, its record written.
    static void computed()
    {
        const int n = ZahyoMax + 1;
        ZahyoMax = n;
        named(n, QStringLiteral("%1P").arg(n));
        pushUndoRecord(UndoRecordFields(undo_kind::kCoordinateAppended).values(static_cast<float>(n - 1)));
    }

    // Undo of the newest records, as the history buttons take a computed
    // coordinate back: the count lowered, the coordinate left in its slot.
    static void undo(int times)
    {
        for (int k = 0; k < times; ++k) {
            if (UndoKind[UndoPos] == undo_kind::kCoordinateAppended)
                ZahyoMax = static_cast<std::int32_t>(UndoVal1[UndoPos]);
            UndoPos = static_cast<std::int16_t>(UndoPos - 1);
        }
    }

    static bool isFree(int n)
    {
        return ZahyoName[n] == freeZahyoName() && ZahyoX[n] == 0.0 && ZahyoY[n] == 0.0 && ZahyoH[n] == 0.0
               && ZahyoPX[n] == 0.0 && ZahyoPY[n] == 0.0 && ZahyoUsed[n] == 0 && ZahyoLink[n].isEmpty();
    }

    static bool redoOpen() { return UndoPos < UndoTop; }
};

// Two computed coordinates, 2001 and 2002, both taken back by Undo: a
// number above the count (at one of theirs, between, or above them both)
// ends their redo and frees them, whatever the writer then writes there;
// a number within the count leaves them to Redo.
TEST_F(CoordinateWritesTest, ANumberAboveTheCountEndsTheRedoOfUndoneCoordinates)
{
    struct Case {
        int number;
        bool redoEnds;
        std::int32_t countAfter;
    };
    for (const Case& c : std::vector<Case>{
             {2001, true, 2001}, {2002, true, 2002}, {2005, true, 2005}, {1500, false, 2000}, {2000, false, 2000}}) {
        SCOPED_TRACE(c.number);
        resetTables();
        SetUp();
        computed();
        computed();
        undo(2);
        ASSERT_EQ(ZahyoMax, 2000);
        takeCoordinateNumber(c.number);
        EXPECT_EQ(ZahyoMax, c.countAfter);
        EXPECT_EQ(redoOpen(), !c.redoEnds);
        for (const int n : {2001, 2002}) {
            if (c.redoEnds) {
                EXPECT_EQ(UndoKind[n - 2000], undo_kind::kWithdrawn) << n;
                EXPECT_TRUE(isFree(n)) << n << " holds " << ZahyoName[n].toStdString();
            } else {
                EXPECT_EQ(UndoKind[n - 2000], undo_kind::kCoordinateAppended) << n;
                EXPECT_EQ(ZahyoName[n], QStringLiteral("%1P").arg(n)) << "Redo brings it back from its slot";
            }
        }
    }
}

// Undone steps that added no coordinate stay open to Redo: a coordinate
// written above the count does not clash with them.
TEST_F(CoordinateWritesTest, UndoneStepsOfOtherTablesStayOpenToRedo)
{
    pushUndoRecord(UndoRecordFields(undo_kind::kPointAdded).values(0.0F));
    pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(0.0F));
    undo(2);
    takeCoordinateNumber(2001);
    EXPECT_EQ(ZahyoMax, 2001);
    EXPECT_TRUE(redoOpen());
    EXPECT_EQ(UndoKind[1], undo_kind::kPointAdded);
    EXPECT_EQ(UndoKind[2], undo_kind::kTextAdded);
}

// A computed coordinate whose Undo changed nothing (a coordinate stood
// above it) is still in the site: writing above the count neither ends its
// redo nor frees it.
TEST_F(CoordinateWritesTest, AnUndoneCoordinateWithinTheCountStays)
{
    computed();
    named(2003, QStringLiteral("KEYED"));
    ZahyoMax = 2003;
    UndoPos = 0;  // Undo pressed; the count stayed, as a coordinate stands above
    takeCoordinateNumber(2004);
    EXPECT_EQ(ZahyoMax, 2004);
    EXPECT_TRUE(redoOpen());
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
}

// A writer of many coordinates looks at the history once: the first number
// above the count settles it, and later numbers only raise the count.
TEST_F(CoordinateWritesTest, OneCommandLooksAtTheHistoryOnce)
{
    computed();
    undo(1);
    CoordinateWrites numbers;
    numbers.take(1200);
    EXPECT_TRUE(redoOpen()) << "within the count: the redo stays";
    numbers.take(2003);
    EXPECT_FALSE(redoOpen());
    EXPECT_TRUE(isFree(2001));
    named(2003, QStringLiteral("M3"));
    numbers.take(2010);
    EXPECT_EQ(ZahyoMax, 2010);
    EXPECT_EQ(ZahyoName[2003], QStringLiteral("M3"));
    numbers.take(kZahyoTop + 1);
    numbers.take(0);
    EXPECT_EQ(ZahyoMax, 2010) << "a number outside the table changes nothing";
}

// Whatever ends the redo (a new record of any kind) frees the computed
// coordinates Undo left above the count, so that a count raised later over
// their numbers never brings them back; a computed coordinate at or below
// the count stays.
TEST_F(CoordinateWritesTest, WithdrawnComputedCoordinatesAboveTheCountAreFreed)
{
    computed();
    computed();
    undo(1);
    ASSERT_EQ(ZahyoMax, 2001);
    pushUndoRecord(UndoRecordFields(undo_kind::kPointAdded).values(0.0F));
    EXPECT_TRUE(isFree(2002));
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
    takeCoordinateNumber(2003);
    EXPECT_EQ(ZahyoName[2002], freeZahyoName()) << "raised over, it stays out of the site";
}

// Compaction drops the undone records it finds above the position: their
// computed coordinates are freed as when they are withdrawn.
TEST_F(CoordinateWritesTest, CompactionFreesTheUndoneCoordinatesItDrops)
{
    for (int p = 1; p <= kUndoCompactFrom; ++p)
        pushUndoRecord(UndoRecordFields(undo_kind::kTextAdded).values(0.0F));
    computed();
    undo(1);
    ASSERT_EQ(UndoPos, kUndoCompactFrom);
    ASSERT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
    U_compact();
    EXPECT_EQ(UndoTop, kUndoCompactKeep);
    EXPECT_TRUE(isFree(2001));
    takeCoordinateNumber(2002);
    EXPECT_EQ(ZahyoName[2001], freeZahyoName()) << "raised over, it stays out of the site";
}

// A coordinate written over a computed coordinate that stands is the
// user's: the computed coordinate's record is withdrawn (and leaves the top
// of the history), so that no Undo lowers the count below the written one.
// Other numbers within the count leave the history alone.
TEST_F(CoordinateWritesTest, ACoordinateWrittenOverAStandingComputedOneWithdrawsItsRecord)
{
    computed();
    computed();
    pushUndoRecord(UndoRecordFields(undo_kind::kPointAdded).values(0.0F));
    CoordinateWrites numbers;
    numbers.take(1500);
    numbers.take(2001);
    EXPECT_EQ(UndoKind[1], undo_kind::kWithdrawn);
    EXPECT_EQ(UndoKind[2], undo_kind::kCoordinateAppended);
    EXPECT_EQ(UndoTop, 3);
    EXPECT_EQ(ZahyoMax, 2002);

    undo(1);  // the point
    takeCoordinateNumber(2002);
    EXPECT_EQ(UndoKind[2], undo_kind::kWithdrawn);
    EXPECT_EQ(UndoKind[3], undo_kind::kPointAdded) << "the undone point stays open to Redo";
    EXPECT_EQ(UndoPos, 2);

    resetTables();
    SetUp();
    computed();
    takeCoordinateNumber(2001);
    EXPECT_EQ(UndoTop, 0) << "a withdrawn record at the top leaves the history";
    EXPECT_EQ(UndoPos, 0);
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P")) << "the writer writes; the number keeps its slot";
}

TEST_F(CoordinateWritesTest, OnlyNumbersWithinTheCountAreTheSites)
{
    for (const auto& [n, within] : std::vector<std::pair<int, bool>>{
             {-1, false}, {0, false}, {1, true}, {2000, true}, {2001, false}, {kZahyoTop, false}}) {
        EXPECT_EQ(withinZahyoCount(n), within) << n;
    }
    ZahyoMax = kZahyoTop + 5;
    EXPECT_TRUE(withinZahyoCount(kZahyoTop));
    EXPECT_FALSE(withinZahyoCount(kZahyoTop + 1));
}

}  // namespace
}  // namespace tavelcor
