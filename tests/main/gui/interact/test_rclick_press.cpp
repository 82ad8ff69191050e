// SPDX-License-Identifier: LicenseRef-Tavelcor
// The right press on the idle plot, driven through the main window: the
// radial, continuous and perpendicular calculations with their report lines,
// clipboard and picks, and the parcel information box. Every figure is a
// hand calculation to the millimetre.
#include "rclick_fixture.h"

#include "main/core/interact/rclick_calc.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/gui/survey/survey_marks.h"

namespace tavelcor::rclicktest {
namespace {

// --- radial inverse ------------------------------------------------------------

class RadialTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        coordinate(1, QStringLiteral("S1"), 0.0, 0.0);
        coordinate(2, QStringLiteral("B"), 100.0, 0.0);
        coordinate(3, QStringLiteral("F1"), 0.0, 123.456);
        // RclickTest's fixture must leave the right press in mode 1, the radial inverse; the
        // ASSERT stops the test before any press if it does not.
        ASSERT_EQ(RclickMode, 1);
    }

    // Each press lands exactly on a coordinate, so the three presses pick 1, 2 and 3 in the order
    // station, back-sight, foresight.
    void pickStationBackAndFore()
    {
        rightPress(0.0, 0.0);
        rightPress(100.0, 0.0);
        rightPress(0.0, 123.456);
    }
};

TEST_F(RadialTest, ForesightLineWithDirectionDistanceAndInteriorAngle)
{
    tick(plot().Check8, true);
    tick(plot().Check9, true);
    // The clipboard is filled first, so the check below shows that the press overwrites it rather
    // than appending.
    clipboard.setText(QStringLiteral("earlier text"));
    pickStationBackAndFore();
    const QString expected =
        QStringLiteral("TAVELCOR 放射状逆計算") + kCrLf
        + QStringLiteral("器械点     1 S1             X=      0.000 Y=      0.000") + kCrLf
        + QStringLiteral("バック     2 B              X=    100.000 Y=      0.000 S=   100.000") + kCrLf
        + QStringLiteral("    3 F1             X=      0.000 Y=    123.456  方向角= 90-00-00 S=   123.456 内角= 90-00-00")
        + kCrLf;
    EXPECT_EQ(reportText(), expected);
    // Only the foresight distance goes to the clipboard, right-aligned in 11 characters: four
    // blanks and then "123.456".
    EXPECT_EQ(clipboard.text(), QStringLiteral("    123.456")) << "replaces what the clipboard held";
    // CalcPick1 to CalcPick3 keep the picks in press order, while CalcPickList, counted from 1,
    // keeps them in drawing order.
    EXPECT_EQ(CalcPick1, 1);
    EXPECT_EQ(CalcPick2, 2);
    EXPECT_EQ(CalcPick3, 3);
    EXPECT_EQ(CalcPickCount, 3);
    EXPECT_EQ(CalcPickList[1], 2) << "the back-sight first: the construction lines run back, station, fore";
    EXPECT_EQ(CalcPickList[2], 1);
    EXPECT_EQ(CalcPickList[3], 3);
    // StationNo and BackNo are compared as floats.
    EXPECT_EQ(StationNo, 1.0F);
    EXPECT_EQ(BackNo, 2.0F);
    EXPECT_DOUBLE_EQ(BaseAzimuth, 0.0);
}

// With Check9 off, the direction angle and its label go. The S figure follows the coordinates
// after a single blank instead of two, and the interior angle stays at the end.
TEST_F(RadialTest, WithoutDirectionAnglesTheForesightKeepsItsInteriorAngle)
{
    tick(plot().Check8, true);
    tick(plot().Check9, false);
    pickStationBackAndFore();
    EXPECT_TRUE(reportText().endsWith(
        QStringLiteral("バック     2 B              X=    100.000 Y=      0.000 S=   100.000") + kCrLf
        + QStringLiteral("    3 F1             X=      0.000 Y=    123.456 S=   123.456 内角= 90-00-00") + kCrLf))
        << reportText().toStdString();
    EXPECT_FALSE(reportText().contains(QStringLiteral("方向角")));
}

TEST_F(RadialTest, APressBesideEveryCoordinateAddsNoPick)
{
    // (40, 40) is more than 40 m from each of the three coordinates, so the second press picks
    // nothing and leaves the first pick in place.
    rightPress(0.0, 0.0);
    rightPress(40.0, 40.0);
    EXPECT_EQ(CalcPick1, 1);
    EXPECT_EQ(CalcPick2, 0);
}

// --- continuous inverse ----------------------------------------------------------

class ContinuousTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        // The four corners of a 10 m square, A(0,0), B(0,10), C(10,10) and D(10,0), so the
        // traverse A-B-C-D-A closes.
        coordinate(1, QStringLiteral("A"), 0.0, 0.0);
        coordinate(2, QStringLiteral("B"), 0.0, 10.0);
        coordinate(3, QStringLiteral("C"), 10.0, 10.0);
        coordinate(4, QStringLiteral("D"), 10.0, 0.0);
        // Choosing Option2 switches the right press to mode 2, the continuous inverse, which the
        // ASSERT confirms.
        plot().Option2.setValue(true);
        ASSERT_EQ(RclickMode, 2);
    }

    // Each press reads its position from ZahyoX/ZahyoY, so it falls exactly on the numbered
    // coordinate and picks it.
    static void pickInOrder(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            rightPress(ZahyoX[n], ZahyoY[n]);
    }
};

TEST_F(ContinuousTest, ClosingTheSquareReportsItsAreaAndStartsAnew)
{
    // Pressing A again closes the traverse. The report then gives the enclosed area, 10 x 10 =
    // 100.000 m², followed by a blank line.
    tick(plot().Check8, true);
    tick(plot().Check9, true);
    pickInOrder({1, 2, 3, 4, 1});
    const QString report = reportText();
    EXPECT_TRUE(report.startsWith(QStringLiteral("TAVELCOR 連続逆計算") + kCrLf + QStringLiteral("1:    1 A")));
    // Legs: A-B 90 degrees 10 m; B-C 0 degrees, turning 90 from the back
    // direction 270; C-D 270, D-A 180.
    EXPECT_TRUE(report.contains(QStringLiteral("2:    2 B              X=      0.000 Y=     10.000  方向角= 90-00-00 S=    10.000")
                                + kCrLf));
    EXPECT_TRUE(report.contains(
        QStringLiteral("3:    3 C              X=     10.000 Y=     10.000  方向角=  0-00-00 S=    10.000 内角= 90-00-00")));
    EXPECT_TRUE(report.endsWith(
        QStringLiteral("1:    1 A              X=      0.000 Y=      0.000  方向角=180-00-00 S=    10.000 内角= 90-00-00")
        + kCrLf + QStringLiteral("  面積=              100.000㎡") + kCrLf + kCrLf))
        << report.toStdString();
    // Closing clears all three picks, so nothing carries over into the next traverse.
    EXPECT_EQ(CalcPick1, 0);
    EXPECT_EQ(CalcPick2, 0);
    EXPECT_EQ(CalcPick3, 0);
    // The next press starts a new traverse.
    rightPress(10.0, 10.0);
    // The first press after the close starts a new list: pick 1 is C (3), the count is 1, and the
    // report line is numbered "1:" again.
    EXPECT_EQ(CalcPick1, 3);
    EXPECT_EQ(CalcPickCount, 1);
    EXPECT_TRUE(reportText().endsWith(QStringLiteral("1:    3 C              X=     10.000 Y=     10.000") + kCrLf));
}

// A-B-A encloses nothing, so the area is 0.000. The third line still gives S = 10.000 for the leg
// from B back to A, with no angles because both checks are off.
TEST_F(ContinuousTest, TheFirstPointAsThirdPickClosesWithNoArea)
{
    tick(plot().Check8, false);
    tick(plot().Check9, false);
    pickInOrder({1, 2, 1});
    EXPECT_TRUE(reportText().endsWith(QStringLiteral("3:    1 A              X=      0.000 Y=      0.000 S=    10.000")
                                      + kCrLf + QStringLiteral("  面積=                0.000㎡") + kCrLf + kCrLf))
        << reportText().toStdString();
    EXPECT_EQ(CalcPick1, 0);
}

TEST_F(ContinuousTest, ATraversePastAHundredPicksIsRefused)
{
    // Worked: after A and B, an odd k picks C (3) and an even k picks D (4), up to k = kMaxPicks.
    // The ASSERT pins that limit at 100, and since k = 100 is even, the last accepted pick is D.
    // That is why CalcPick3 is still 4 after the refused press.
    pickInOrder({1, 2});
    for (int k = 3; k <= rclick::kMaxPicks; ++k)
        pickInOrder({k % 2 == 1 ? 3 : 4});
    ASSERT_EQ(CalcPickCount, 100);
    // The refusal message is scripted before the 101st press; the script answers it with Ok.
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("連続逆計算の点は100点までです"));
    pickInOrder({3});
    EXPECT_EQ(CalcPickCount, 100) << "the list is not written past its end";
    EXPECT_EQ(CalcPick3, 4);
}

// --- perpendicular check -------------------------------------------------------------

class PerpendicularTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        // The base runs from P1 to P2 along X and is 10 m long. Q stands 3 m off it at X = 5, ON
        // lies on it at X = 7, and BEHIND lies before P1 at X = -2, 1 m off.
        coordinate(1, QStringLiteral("P1"), 0.0, 0.0);
        coordinate(2, QStringLiteral("P2"), 10.0, 0.0);
        coordinate(3, QStringLiteral("Q"), 5.0, 3.0);
        coordinate(4, QStringLiteral("ON"), 7.0, 0.0);
        coordinate(5, QStringLiteral("BEHIND"), -2.0, 1.0);
        // Option3 switches the right press to mode 3, the perpendicular check.
        plot().Option3.setValue(true);
        ASSERT_EQ(RclickMode, 3);
    }
};

// Worked: Q(5,3) has its foot at (5,0), 5.000 along the base from [1] and 3.000 off it. ON gives a
// zero offset. BEHIND gives the signed distance -2.000, because its foot falls before P1.
TEST_F(PerpendicularTest, FootDistanceAndOffsetOfTestedPoints)
{
    rightPress(0.0, 0.0);
    rightPress(10.0, 0.0);
    EXPECT_DOUBLE_EQ(BaseLength, 10.0);
    struct Row {
        double north, east;
        const char* line;
    };
    const Row rows[] = {
        {5.0, 3.0, "直交点  X=      5.000 Y=      0.000 [1]-交点間 =      5.000 垂線長=     3.000"},
        {7.0, 0.0, "直交点  X=      7.000 Y=      0.000 [1]-交点間 =      7.000 垂線長=     0.000"},
        {-2.0, 1.0, "直交点  X=     -2.000 Y=      0.000 [1]-交点間 =     -2.000 垂線長=     1.000"},
    };
    for (const Row& row : rows) {
        rightPress(row.north, row.east);
        EXPECT_TRUE(reportText().endsWith(QString::fromUtf8(row.line) + kCrLf)) << reportText().toStdString();
        // Every tested point leaves the count at 4 and slot 3 at 0, so tested points do not pile
        // up in the pick list.
        EXPECT_EQ(CalcPickCount, 4);
        EXPECT_EQ(CalcPickList[3], 0);
        EXPECT_NEAR(ZahyoX[0], row.north, 1e-9) << "the foot in the scratch slot";
        EXPECT_NEAR(ZahyoY[0], 0.0, 1e-9);
    }
    // The 指定点 line for Q stays in the report after the later tested points.
    EXPECT_TRUE(reportText().contains(QStringLiteral("指定点     3 Q              X=      5.000 Y=      3.000") + kCrLf));
}

TEST_F(PerpendicularTest, AFirstPressBesideAParcelEdgePicksBothEnds)
{
    coordinate(6, QStringLiteral("C"), 10.0, 10.0);
    coordinate(7, QStringLiteral("D"), 0.0, 10.0);
    tick(plot().Check9, false);
    // Parcel "1" runs over P1, P2, C and D, a 10 m square whose edges the press can fall beside.
    sitebuilders::addParcel(QStringLiteral("1"), {1, 2, 6, 7});
    // Beside the edge D(0, 10) - P1(0, 0), nearer D: more than 4 t0 from
    // every coordinate.
    rightPress(0.2, 7.0);
    // Worked: (0.2, 7) is 0.2 m off the edge D-P1, 3 m from D along it and 7 m from P1, so D
    // becomes pick 1 and P1 pick 2. The direction from D to P1 is along -Y, which gives the base
    // azimuth 270 and the length 10.
    EXPECT_EQ(CalcPick1, 7);
    EXPECT_EQ(CalcPick2, 1);
    EXPECT_EQ(CalcPickCount, 2);
    EXPECT_DOUBLE_EQ(BaseLength, 10.0);
    EXPECT_DOUBLE_EQ(BaseAzimuth, 270.0);
    // Both ends are listed, and the base distance follows on a line of its own.
    EXPECT_TRUE(reportText().endsWith(QStringLiteral("1:    7 D              X=      0.000 Y=     10.000") + kCrLf
                                      + QStringLiteral("2:    1 P1             X=      0.000 Y=      0.000") + kCrLf
                                      + QStringLiteral(" S=    10.000") + kCrLf))
        << reportText().toStdString();
}

TEST_F(PerpendicularTest, OnAnEdgeTwoParcelsShareTheLowerParcelWins)
{
    // Parcel 1 west of the edge P1(0, 0) - P2(10, 0) ... over its own
    // coordinates; parcel 2 east of it over coordinates 8 and 9 lying on
    // P1 and P2 (a shared edge kept twice, as two surveys leave it).
    coordinate(6, QStringLiteral("W1"), 10.0, -10.0);
    coordinate(7, QStringLiteral("W2"), 0.0, -10.0);
    coordinate(8, QStringLiteral("E1"), 10.0, 0.0);
    coordinate(9, QStringLiteral("E2"), 0.0, 0.0);
    coordinate(10, QStringLiteral("E3"), 0.0, 10.0);
    coordinate(11, QStringLiteral("E4"), 10.0, 10.0);
    sitebuilders::addParcel(QStringLiteral("WEST"), {1, 2, 6, 7});
    sitebuilders::addParcel(QStringLiteral("EAST"), {9, 10, 11, 8});
    tick(plot().Check9, false);
    // (3, 0.1) lies inside EAST, 0.1 m from the edge both parcels keep. Its foot (3,0) is 3 m from
    // P1 and 7 m from P2, and WEST's ends are still taken.
    rightPress(3.0, 0.1);
    EXPECT_EQ(CalcPick1, 1) << "parcel 1's end nearer the foot, not coordinate 9 of parcel 2";
    EXPECT_EQ(CalcPick2, 2);
}

TEST_F(PerpendicularTest, APressOffTheCoordinatesAfterPointOneDoesNothing)
{
    rightPress(0.0, 0.0);
    const QString before = reportText();
    // In mode 3, once point 1 is picked, a press far from every coordinate changes neither pick 2
    // nor the report.
    rightPress(40.0, 40.0);
    EXPECT_EQ(CalcPick2, 0);
    EXPECT_EQ(reportText(), before);
}

// --- parcel information ------------------------------------------------------------------

class ParcelInformationTest : public RclickTest {
protected:
    void SetUp() override
    {
        RclickTest::SetUp();
        // A-1 covers 0..10 and B-2 covers 5..15, so they overlap over 5..10. "type open" is a 40 m
        // square around both. The attribute 山林 set on parcel 2 appears in B-2's block.
        sitebuilders::addSquare(1, 0.0, 0.0, 10.0, 10.0, QStringLiteral("A-1"));
        sitebuilders::addSquare(11, 5.0, 5.0, 15.0, 15.0, QStringLiteral("B-2"));
        sitebuilders::addSquare(21, -20.0, -20.0, 20.0, 20.0, QStringLiteral("type open"));
        setKakuchiAttr(2, 3, QStringLiteral("山林"));
        plot().Option5.setValue(true);
    }
};

TEST_F(ParcelInformationTest, APressInsideTwoParcelsTogglesAndListsBothInOrder)
{
    Plot& w = plot();
    // (7,7) lies inside A-1, B-2 and "type open". Each listed parcel gives a block made of its
    // name, its area (10 x 10 = 100 to seven decimals), any attribute and a blank line.
    rightPress(7.0, 7.0);
    EXPECT_EQ(KakuchiSel[1], 1);
    EXPECT_EQ(KakuchiSel[2], 1);
    EXPECT_EQ(KakuchiSel[3], 0) << "\"type open\" is skipped";
    const QString blocks = QStringLiteral("画地　　　A-1") + kCrLf + QStringLiteral("座標面積　100.0000000㎡") + kCrLf
                           + kCrLf + QStringLiteral("画地　　　B-2") + kCrLf + QStringLiteral("座標面積　100.0000000㎡")
                           + kCrLf + QStringLiteral("山林") + kCrLf + kCrLf;
    EXPECT_EQ(w.Text18.Text(), blocks);
    EXPECT_TRUE(w.Frame16.Visible());
    EXPECT_NEAR(w.Frame16.Top(), 4250.0, 15.0) << "within a pixel";
    EXPECT_DOUBLE_EQ(w.Frame16.Left(), 0.0);
    // The text ends with two kCrLf, each two characters long, so size() - 2 puts the caret just
    // before the closing blank line.
    EXPECT_EQ(w.Text18.SelStart(), blocks.size() - 2) << "the caret at the end of the last block";
    // The same press toggles both selections off, yet it appends the two blocks again rather than
    // clearing the box.
    rightPress(7.0, 7.0);
    EXPECT_EQ(KakuchiSel[1], 0) << "a second press toggles back";
    EXPECT_EQ(KakuchiSel[2], 0);
    EXPECT_EQ(w.Text18.Text(), blocks + blocks) << "the box only grows";
}

TEST_F(ParcelInformationTest, DetailsListTheVertices)
{
    // Check35 adds a vertex table. (2,2) lies in A-1 but not in B-2, so only A-1's block appears,
    // with its corners C1 to C4 running (0,0), (10,0), (10,10), (0,10).
    tick(plot().Check35, true);
    rightPress(2.0, 2.0);
    EXPECT_EQ(plot().Text18.Text(),
              QStringLiteral("画地　　　A-1") + kCrLf + QStringLiteral("座標面積　100.0000000㎡") + kCrLf
                  + QStringLiteral("    NO  NAME                 X            Y") + kCrLf
                  + QStringLiteral("      1 C1                   0.000        0.000") + kCrLf
                  + QStringLiteral("      2 C2                  10.000        0.000") + kCrLf
                  + QStringLiteral("      3 C3                  10.000       10.000") + kCrLf
                  + QStringLiteral("      4 C4                   0.000       10.000") + kCrLf + kCrLf);
}

TEST_F(ParcelInformationTest, APressOutsideEveryParcelListsNothing)
{
    // (30,30) lies beyond the largest square, which ends at 20, so the box stays empty and the
    // frame stays hidden.
    rightPress(30.0, 30.0);
    EXPECT_TRUE(plot().Text18.Text().isEmpty());
    EXPECT_FALSE(plot().Frame16.Visible());
}

}  // namespace
}  // namespace tavelcor::rclicktest
