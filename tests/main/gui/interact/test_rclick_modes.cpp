// SPDX-License-Identifier: LicenseRef-Tavelcor
// The right-click calculations that store what they find, driven through
// the main window: the four-point intersection (a new coordinate and its
// undo record), copy or point (the clipboard's number list or a new
// observation point) and the link mode (the photo viewer's candidates).
#include "rclick_fixture.h"
#include "tests/main/core/site/written_bytes.h"

#include "main/core/edit/coordinate_keyin.h"
#include "main/core/edit/undo_steps.h"
#include "main/core/state/background_state.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/undo_history.h"
#include "main/gui/background/photo_viewer.h"
#include "main/gui/edit/edit_dialogs_wiring.h"
#include "main/gui/edit/history_commands.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/interact/mode_options.h"
#include "main/gui/survey/redisplay.h"
#include "main/gui/survey/survey_marks.h"

#include <QFile>

#include <cmath>

namespace tavelcor::rclicktest {
namespace {

using platform::MsgResult;

// --- four-point intersection --------------------------------------------------------

class IntersectionTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        coordinate(1, QStringLiteral("A"), 0.0, 0.0);
        coordinate(2, QStringLiteral("B"), 10.0, 10.0);
        coordinate(3, QStringLiteral("C"), 0.0, 10.0);
        coordinate(4, QStringLiteral("D"), 10.0, 0.0);
        plot().Option34.setValue(true);
        ASSERT_EQ(RclickMode, 34);
    }

    static void pickAll(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            rightPress(ZahyoX[n], ZahyoY[n]);
    }

    // Coordinate n as "K9" at X 12.5: typed in XY入力 (Yes to the overwrite
    // question when one is named), or merged from the clipboard by 再表示.
    void writeK9(int n, bool typed, const QString& overwriteQuestion = QString())
    {
        if (!typed) {
            clipboard.setText(QStringLiteral("A01,%1,K9,12.5,0,0,\r\n").arg(n));
            Command6_Click(plot());
            return;
        }
        Command85_Click(plot());
        XYIN& f = xyin();
        f.Text1.setText(QString::number(n));
        f.Text2.setText(QStringLiteral("K9"));
        f.Text3.setText(QStringLiteral("12.5"));
        if (!overwriteQuestion.isEmpty())
            script().expectMessage(MsgResult::Yes, overwriteQuestion);
        f.Command1.setValue(true);
        platform::Unload(f);
    }
};

TEST_F(IntersectionTest, TheFirstOfARunIsNumberedAfterTheNextThousand)
{
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    ASSERT_EQ(ZahyoMax, 2001);
    EXPECT_EQ(ZahyoBaseMax, 1234);
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
    EXPECT_DOUBLE_EQ(ZahyoX[2001], 5.0);
    EXPECT_DOUBLE_EQ(ZahyoY[2001], 5.0);
    EXPECT_DOUBLE_EQ(ZahyoPX[2001], 5.0);
    EXPECT_DOUBLE_EQ(ZahyoH[2001], 0.0);
    EXPECT_EQ(ZahyoDirty, 1);
    EXPECT_EQ(UndoKind[UndoPos], undo_kind::kCoordinateAppended);
    EXPECT_EQ(UndoVal1[UndoPos], 2000.0F);
    EXPECT_EQ(CalcPick1, 0);
    EXPECT_EQ(CalcPickCount, 0);
    const QString report = reportText();
    EXPECT_TRUE(report.startsWith(QStringLiteral("TAVELCOR ４点交点") + kCrLf
                                  + QStringLiteral("1:    1 A              X=      0.000 Y=      0.000") + kCrLf));
    EXPECT_TRUE(report.endsWith(QStringLiteral("4:    4 D              X=     10.000 Y=      0.000") + kCrLf
                                + QStringLiteral("交点  2001 2001P          X=      5.000 Y=      5.000") + kCrLf + kCrLf))
        << report.toStdString();

    pickAll({1, 2, 3, 4});
    EXPECT_EQ(ZahyoMax, 2002) << "the next one follows on";
    EXPECT_EQ(ZahyoName[2002], QStringLiteral("2002P"));
}

TEST_F(IntersectionTest, UndoGivesTheNumberBack)
{
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    Command60_Click(plot());
    EXPECT_EQ(ZahyoMax, 2000);
}

TEST_F(IntersectionTest, HeightsAreCarriedAlongTheFirstLine)
{
    ZahyoH[1] = 10.0;
    ZahyoH[2] = 30.0;
    pickAll({1, 2, 3, 4});
    EXPECT_DOUBLE_EQ(ZahyoH[ZahyoMax], 20.0);
}

TEST_F(IntersectionTest, RepeatedPicksAreIgnored)
{
    pickAll({1, 1, 2, 3, 3});
    EXPECT_EQ(CalcPick1, 1);
    EXPECT_EQ(CalcPick2, 2);
    EXPECT_EQ(CalcPick3, 3);
    EXPECT_EQ(CalcPickCount, 3);
}

TEST_F(IntersectionTest, ALineWhoseTwoPointsShareXIsRefused)
{
    coordinate(5, QStringLiteral("E"), 0.0, 20.0);  // shares X with A
    ZahyoMax = 1234;
    script().expectMessage(MsgResult::Ok, QStringLiteral("４点交点が求まりません"));
    pickAll({1, 5, 3, 4});
    EXPECT_EQ(ZahyoMax, 2001) << "the number stays taken, without a coordinate";
    EXPECT_NE(ZahyoName[2001], QStringLiteral("2001P"));
    for (int n : {0, 2001}) {
        EXPECT_TRUE(std::isfinite(ZahyoX[n]) && std::isfinite(ZahyoY[n]) && std::isfinite(ZahyoH[n])) << n;
        EXPECT_TRUE(std::isfinite(ZahyoPX[n]) && std::isfinite(ZahyoPY[n])) << n;
    }
    EXPECT_EQ(CalcPick1, 0);
    EXPECT_EQ(CalcPickList[4], 0);
    EXPECT_EQ(CalcPickCount, 0);
    EXPECT_NE(UndoKind[UndoPos], undo_kind::kCoordinateAppended);
}

// A refused intersection right after Undo of a computed coordinate takes
// that coordinate's number again: the number stays free, so the coordinate
// Undo took back stays out of the site (and of ZAHYO.SIM), and neither
// Redo nor Undo of everything brings it back. A refused intersection with
// nothing undone leaves the history alone.
TEST_F(IntersectionTest, ARefusedIntersectionAfterUndoDoesNotBringTheUndoneCoordinateBack)
{
    coordinate(5, QStringLiteral("E"), 0.0, 20.0);  // shares X with A
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    ASSERT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
    Command60_Click(plot());
    ASSERT_EQ(ZahyoMax, 2000);
    script().expectMessage(MsgResult::Ok, QStringLiteral("４点交点が求まりません"));
    pickAll({1, 5, 3, 4});
    EXPECT_EQ(ZahyoMax, 2001) << "the number stays taken";
    EXPECT_EQ(ZahyoName[2001], freeZahyoName()) << "without the coordinate Undo took back";
    Command61_Click(plot());
    EXPECT_EQ(ZahyoName[2001], freeZahyoName()) << "Redo does not bring it back";
    EXPECT_EQ(ZahyoMax, 2001);
    EXPECT_FALSE(plot().Command61.Visible());

    pickAll({1, 2, 3, 4});
    ASSERT_EQ(ZahyoName[2002], QStringLiteral("2002P"));
    const int pos = UndoPos;
    script().expectMessage(MsgResult::Ok, QStringLiteral("４点交点が求まりません"));
    pickAll({1, 5, 3, 4});
    EXPECT_EQ(ZahyoMax, 2003);
    EXPECT_EQ(UndoPos, pos);
    EXPECT_EQ(UndoKind[UndoPos], undo_kind::kCoordinateAppended) << "the standing record stays";
    Command60_Click(plot());
    EXPECT_EQ(ZahyoMax, 2001) << "Undo takes back the coordinate; the free number above holds nothing to keep";
}

// A right press that takes an observation point in as a coordinate right
// after Undo of a computed coordinate gives the point that coordinate's
// number: the coordinate Undo took back can no longer be redone, and
// neither Rdo nor Undo of everything acts on the point's coordinate.
TEST_F(IntersectionTest, APointTakenInAfterUndoEndsTheRedoOfTheComputedCoordinate)
{
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    Command60_Click(plot());
    ASSERT_EQ(ZahyoMax, 2000);
    interacttest::InteractTest::addPoint(1, QStringLiteral("PT"), 40.0, 40.0);
    plot().Option33.setValue(true);
    script().expectPopupMenu(std::nullopt);
    rightPress(40.3, 40.2);
    ASSERT_EQ(ZahyoMax, 2001);
    ASSERT_EQ(ZahyoName[2001], QStringLiteral("PT_?_"));
    EXPECT_FALSE(redoAvailable()) << "the computed coordinate's step is not redone over the point";
    Command61_Click(plot());
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("PT_?_"));
    Command60_Click(plot());
    EXPECT_EQ(ZahyoMax, 2001) << "Undo does not take the point's coordinate out";
}

// The key-in (SIMA編集) right after Undo of a computed coordinate: 新規
// offers the number Undo took back, which the form takes as free (no
// question about the coordinate the user took back), and the typed
// coordinate takes it. The redo of the computed coordinate ends there:
// neither Rdo nor Undo acts on the typed coordinate.
TEST_F(IntersectionTest, ACoordinateKeyedInAfterUndoIsNeitherRedoneOverNorTakenOut)
{
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    Command60_Click(plot());
    ASSERT_EQ(ZahyoMax, 2000);
    Command85_Click(plot());
    XYIN& f = xyin();
    f.Command3.setValue(true);
    ASSERT_EQ(f.Text1.Text(), QStringLiteral("2001"));
    f.Text2.setText(QStringLiteral("K2001"));
    f.Text3.setText(QStringLiteral("12.5"));
    f.Text4.setText(QStringLiteral("7.25"));
    f.Text5.setText(QStringLiteral("1.5"));
    f.Command1.setValue(true);  // no question: the script fails on any
    ASSERT_EQ(ZahyoMax, 2001);
    ASSERT_EQ(ZahyoName[2001], QStringLiteral("K2001"));
    EXPECT_FALSE(redoAvailable()) << "the computed coordinate's step is not redone over the typed one";
    Command61_Click(plot());
    Command60_Click(plot());
    EXPECT_EQ(ZahyoMax, 2001) << "Undo does not take the typed coordinate out";
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("K2001"));
    EXPECT_DOUBLE_EQ(ZahyoX[2001], 12.5);
    EXPECT_DOUBLE_EQ(ZahyoH[2001], 1.5);
    platform::Unload(f);
}

// A coordinate number Undo took back is free to the key-in's question:
// typed at once (without 新規), the number asks nothing, and a number
// within the count still asks before it is overwritten.
TEST_F(IntersectionTest, TheKeyInCallsNoUndoneCoordinateRegistered)
{
    ZahyoMax = 1234;
    pickAll({1, 2, 3, 4});
    Command60_Click(plot());
    EXPECT_FALSE(coordinateInUse(2001));
    EXPECT_TRUE(coordinateInUse(4));
    Command85_Click(plot());
    XYIN& f = xyin();
    f.Text1.setText(QStringLiteral("2001"));
    f.Text2.setText(QStringLiteral("T1"));
    f.Command1.setValue(true);
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("T1"));
    f.Text1.setText(QStringLiteral("4"));
    f.Text2.setText(QStringLiteral("T4"));
    script().expectMessage(MsgResult::No, QStringLiteral("すでに4:Dが登録されています。上書きしますか？"));
    f.Command1.setValue(true);
    EXPECT_EQ(ZahyoName[4], QStringLiteral("D"));
    platform::Unload(f);
}

// A coordinate typed (or merged) over a computed coordinate that stands is
// the user's: Undo no longer takes it out with the computed coordinate's
// step, and takes back the step before it instead.
TEST_F(IntersectionTest, ACoordinateWrittenOverAComputedOneIsNotTakenOutByUndo)
{
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "merged");
        ZahyoMax = 1234;
        ZahyoBaseMax = 0;
        pickAll({1, 2, 3, 4});
        pickAll({1, 2, 3, 4});
        ASSERT_EQ(ZahyoMax, 2002);
        writeK9(2001, typed, QStringLiteral("すでに2001:2001Pが登録されています。上書きしますか？"));
        ASSERT_EQ(ZahyoName[2001], QStringLiteral("K9"));
        Command60_Click(plot());
        EXPECT_EQ(ZahyoMax, 2001) << "the second intersection taken back";
        Command60_Click(plot());
        EXPECT_EQ(ZahyoMax, 2001) << "K9 stays in the site";
        EXPECT_EQ(ZahyoName[2001], QStringLiteral("K9"));
        Command61_Click(plot());
        EXPECT_EQ(ZahyoMax, 2002);
        EXPECT_EQ(ZahyoName[2001], QStringLiteral("K9"));
    }
}

// The SIMA text 再表示 takes from the clipboard (a copied merge, or the
// workbook's append) right after Undo of a computed coordinate, holding
// that coordinate's number: the text's coordinate takes the number, and
// neither Rdo nor Undo acts on it.
TEST_F(IntersectionTest, ACoordinateMergedAfterUndoIsNeitherRedoneOverNorTakenOut)
{
    for (const QString& head : {QString(), QStringLiteral("Z00,SIMA_TUIKA,\r\n")}) {
        SCOPED_TRACE(head.toStdString());
        ZahyoMax = 1234;
        ZahyoBaseMax = 0;
        pickAll({1, 2, 3, 4});
        Command60_Click(plot());
        ASSERT_EQ(ZahyoMax, 2000);
        clipboard.setText(head + QStringLiteral("A01,2001,M1,12.5,7.25,0,\r\n"));
        Command6_Click(plot());
        ASSERT_EQ(ZahyoMax, 2001);
        ASSERT_EQ(ZahyoName[2001], QStringLiteral("M1"));
        EXPECT_FALSE(redoAvailable());
        Command61_Click(plot());
        Command60_Click(plot());
        EXPECT_EQ(ZahyoMax, 2001) << "Undo does not take the merged coordinate out";
        EXPECT_EQ(ZahyoName[2001], QStringLiteral("M1"));
        EXPECT_DOUBLE_EQ(ZahyoX[2001], 12.5);
    }
}

// Fault mended: ＯＫ in XY入力 on a computed coordinate shown as it stands
// made it the user's, ending its step: Undo then no longer took it out.
// Nothing changed, nothing is stored, and Undo and Rdo act on it as before.
TEST_F(IntersectionTest, AnUnchangedKeyInLeavesTheComputedCoordinatesStep)
{
    ZahyoMax = 1234;
    ZahyoBaseMax = 0;
    pickAll({1, 2, 3, 4});
    ASSERT_EQ(ZahyoMax, 2001);
    ZahyoDirty = 0;
    Command85_Click(plot());
    XYIN& f = xyin();
    f.Text1.setText(QStringLiteral("2001"));
    f.Text1.LostFocus();
    ASSERT_EQ(f.Text2.Text(), QStringLiteral("2001P"));
    f.Command1.setValue(true);
    platform::Unload(f);
    EXPECT_EQ(ZahyoDirty, 0) << "nothing stored";
    EXPECT_EQ(UndoKind[UndoPos], undo_kind::kCoordinateAppended);
    Command60_Click(plot());
    EXPECT_EQ(ZahyoMax, 2000) << "Undo takes the computed coordinate out";
    Command61_Click(plot());
    EXPECT_EQ(ZahyoMax, 2001);
    EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
}

// Fault mended: the workbook's append sent back a parcel using the computed
// coordinate 2001 as a vertex; Undo took 2001 out of the site all the same,
// and a coordinate typed or merged above the count then freed it: the
// vertex went to the plot's origin, and the save wrote
// "A01,2001,,0.000,0.000,0.000," with the parcel on it. Undo of a computed
// coordinate that a parcel uses is spent as one with a coordinate above it:
// the parcel keeps its vertex through the Undo, the write above the count
// and Rdo.
TEST_F(IntersectionTest, AnUndoNeverTakesOutAComputedCoordinateThatAParcelUses)
{
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed above the count" : "merged above the count");
        ZahyoMax = 1234;
        ZahyoBaseMax = 0;
        KakuchiCount = 0;
        UndoPos = UndoTop = 0;
        pickAll({1, 2, 3, 4});
        ASSERT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
        clipboard.setText(QStringLiteral("Z00,SIMA_TUIKA,\r\nD00,1,LOT1,1,\r\nB01,1,A,\r\nB01,2001,2001P,\r\n"
                                         "B01,3,C,\r\n"));
        Command6_Click(plot());
        ASSERT_EQ(KakuchiCount, 1);
        ASSERT_EQ(KakuchiVertex[KakuchiFirst[1] + 1], 2001);
        Command60_Click(plot());
        EXPECT_EQ(ZahyoMax, 2001) << "the parcel's vertex stays in the site";
        writeK9(2005, typed);
        ASSERT_EQ(ZahyoName[2005], QStringLiteral("K9"));
        EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
        EXPECT_DOUBLE_EQ(ZahyoX[2001], 5.0);
        EXPECT_DOUBLE_EQ(ZahyoY[2001], 5.0);
        Command61_Click(plot());
        Command60_Click(plot());
        EXPECT_EQ(ZahyoName[2001], QStringLiteral("2001P"));
        const QByteArray file = testsupport::zahyoSimWritten();
        EXPECT_TRUE(file.contains("A01,2001,2001P,")) << file.toStdString();
        EXPECT_FALSE(file.contains("A01,2001,,")) << "no freed vertex in the file";
        freeZahyo(2001);
        freeZahyo(2005);
    }
}

TEST_F(IntersectionTest, ParallelLinesAreRefused)
{
    coordinate(5, QStringLiteral("E"), 0.0, 5.0);
    coordinate(6, QStringLiteral("F"), 10.0, 15.0);  // parallel to A-B
    script().expectMessage(MsgResult::Ok, QStringLiteral("４点交点が求まりません"));
    pickAll({1, 2, 5, 6});
    EXPECT_TRUE(std::isfinite(ZahyoX[0]));
    EXPECT_FALSE(ZahyoName[ZahyoMax].endsWith(QLatin1Char('P')));
}

// --- copy or point ---------------------------------------------------------------------

class CopyTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        coordinate(5, QStringLiteral("K5"), 0.0, 0.0);
        coordinate(6, QStringLiteral("K6"), 10.0, 0.0);
        coordinate(7, QStringLiteral("P9_?_"), 20.0, 0.0);
        for (int n = 1; n <= 4; ++n)
            ZahyoName[n] = freeZahyoName();
        script().expectMessage(platform::MsgResult::Ok, copyPointHint());
        plot().Option4.setValue(true);
        ASSERT_EQ(RclickMode, 4);
    }

    void ticks(bool numbers, bool names)
    {
        tick(plot().Check1, numbers);
        tick(plot().Check2, names);
    }
};

TEST_F(CopyTest, AnObservationPointsCoordinateDoesNothing)
{
    ticks(true, true);
    clipboard.setText(QStringLiteral("kept"));
    const int points = PointCount;
    const std::size_t prompts = script().records().size();
    rightPress(20.0, 0.0);
    EXPECT_EQ(script().records().size(), prompts) << "nothing asked";
    EXPECT_EQ(clipboard.text(), QStringLiteral("kept"));
    EXPECT_EQ(PointCount, points);
    EXPECT_EQ(CalcPick1, 0);
}

TEST_F(CopyTest, ASingleLineOnTheClipboardIsReplacedWithoutAQuestion)
{
    ticks(true, true);
    clipboard.setText(QStringLiteral("12"));
    const std::size_t prompts = script().records().size();
    script().expectMessage(MsgResult::Ok, QStringLiteral(" 5  K5をコピーしました"));
    rightPress(0.0, 0.0);
    EXPECT_EQ(clipboard.text(), QStringLiteral("5\r\n"));
    ASSERT_EQ(script().records().size(), prompts + 1) << "no Yes/No question";
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::OkOnly);
}

TEST_F(CopyTest, AWaitingListGrowsOnYesAndRestartsOnNo)
{
    ticks(true, true);
    clipboard.setText(QStringLiteral("1\r\n2\r\n"));
    const QString question = QStringLiteral("すでにクリップボードには\r\n1\r\n2\r\nがコピーされています。\r\n\r\n5\tK5\t0\t0\r\n"
                                            "を追加する場合[はい]を、この点のみをコピーする場合は、[いいえ] を選んで下さい");
    script().expectMessage(MsgResult::Yes, question);
    rightPress(0.0, 0.0);
    EXPECT_EQ(clipboard.text(), QStringLiteral("1\r\n2\r\n5\r\n"));
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::YesNo);

    script().expectMessage(MsgResult::No);
    rightPress(10.0, 0.0);
    EXPECT_EQ(clipboard.text(), QStringLiteral("6\r\n")) << "only this point";
    EXPECT_EQ(CalcPick1, 6);
}

TEST_F(CopyTest, NeitherTickMakesAnObservationPointNamedByTheNumber)
{
    ticks(false, false);
    Plot& w = plot();
    w.Option13[7].setValue(true);
    const int before = PointCount;
    clipboard.setText(QStringLiteral("text"));
    script().expectMessage(MsgResult::Ok, QStringLiteral(" 5  K5をコピーしました"));
    rightPress(0.0, 0.0);
    ASSERT_EQ(PointCount, before + 1);
    EXPECT_EQ(PointName[PointCount], QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(PointX[PointCount], 0.0);
    EXPECT_DOUBLE_EQ(PointY[PointCount], 0.0);
    EXPECT_EQ(PointMark[PointCount], 7);
    EXPECT_EQ(UndoKind[UndoPos], undo_kind::kPointAdded);
    EXPECT_EQ(UndoVal1[UndoPos], static_cast<float>(before));
    EXPECT_TRUE(clipboard.text().isEmpty());
    EXPECT_TRUE(w.Label28.Caption().isEmpty());
}

TEST_F(CopyTest, TheNameTickAloneNamesThePointAfterTheCoordinate)
{
    ticks(false, true);
    script().expectMessage(MsgResult::Ok, QStringLiteral("K6をポイント化しました"));
    rightPress(10.0, 0.0);
    EXPECT_EQ(PointName[PointCount], QStringLiteral("K6"));
    EXPECT_DOUBLE_EQ(PointX[PointCount], 10.0);
}

TEST_F(CopyTest, ACopyListPastAHundredRowsIsRefused)
{
    ticks(true, true);
    CalcPick1 = 5;
    CalcPickCount = 100;
    clipboard.setText(QStringLiteral("1\r\n2\r\n"));
    script().expectMessage(MsgResult::Ok, QStringLiteral("コピーできる点は100点までです"));
    rightPress(10.0, 0.0);
    EXPECT_EQ(CalcPickCount, 100);
    EXPECT_EQ(clipboard.text(), QStringLiteral("1\r\n2\r\n")) << "the list stays as it was";
}

TEST_F(CopyTest, InMenuModeTheHitTestStillTakesAnObservationPoint)
{
    Plot& w = plot();
    interacttest::InteractTest::addPoint(1, QStringLiteral("PT"), 40.0, 40.0);
    w.Option33.setValue(true);
    const int before = ZahyoMax;
    script().expectPopupMenu(std::nullopt);
    rightPress(40.3, 40.2);
    ASSERT_EQ(ZahyoMax, before + 1);
    EXPECT_EQ(ZahyoName[ZahyoMax], QStringLiteral("PT_?_"));
    EXPECT_EQ(RclickMode, 0);
}

// --- link mode ----------------------------------------------------------------------------

class LinkTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        for (const char* name : {"a.jpg", "b.jpg", "d.jpg"}) {
            QFile file(SiteFolder + QString::fromLatin1(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        link(1, 0.0, 0.0, "a.jpg");
        link(2, 0.3, 0.0, "b.jpg");
        link(3, 0.0, 0.2, "missing.jpg");
        link(4, 5.0, 0.0, "a.jpg");
        link(5, 20.0, 20.0, "d.jpg");
        plot().Option32.setValue(true);
        ASSERT_EQ(RclickMode, 32);
    }

    static void link(int n, double x, double y, const char* file)
    {
        coordinate(n, QStringLiteral("L%1").arg(n), x, y);
        ZahyoLink[n] = QString::fromLatin1(file);
    }
};

TEST_F(LinkTest, TheCoordinatesNearTheHitWithExistingFilesOpenTheViewer)
{
    rightPress(0.0, 0.0);
    EXPECT_EQ(LinkCand[0], 2);
    EXPECT_EQ(LinkCand[1], 1);
    EXPECT_EQ(LinkCand[2], 2);
    EXPECT_EQ(LinkCandCount, 1);
    const Jpegdisp* viewer = jpegdispForm().ifLoaded();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Visible());
}

TEST_F(LinkTest, APressWithNoCoordinateHitShowsNothing)
{
    // Regression: the scratch slot 0 holds a computed point beside coordinate
    // 5, whose photo was shown for a press far from every coordinate.
    ZahyoX[0] = ZahyoPX[0] = 20.0;
    ZahyoY[0] = ZahyoPY[0] = 20.0;
    rightPress(-40.0, -40.0);
    EXPECT_EQ(LinkCand[0], 0);
    EXPECT_EQ(jpegdispForm().ifLoaded(), nullptr);
}

}  // namespace
}  // namespace tavelcor::rclicktest
