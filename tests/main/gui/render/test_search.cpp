// SPDX-License-Identifier: LicenseRef-Tavelcor
// The search of the main window, typed into its fields and started by a
// double click or a button: points and coordinates, texts, parcels and
// their attributes, parcel numbers, and the address command.
#include "view_fixture.h"

#include "geodesy/plane_rectangular.h"
#include "main/core/render/view_services.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/edit/edit_dialogs_wiring.h"
#include "main/gui/edit/mesgbox.h"
#include "main/gui/render/search.h"
#include "platform/gui/forms/modal_answer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace tavelcor::viewtest {
namespace {

using sitebuilders::addText;

// Wires the edit dialogs into the plot, so a question shown in MESGBOX can be answered by a
// scripted modal handler through expectQuestion.
class Search : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        addPlotWiring(wireEditDialogs);  // the yes/no window
    }

    void TearDown() override
    {
        // The geocoder is reset after each test, so a stub that one address test installs never
        // reaches the next.
        viewServices() = ViewServices{};
        ViewTest::TearDown();
    }

    // Types the text into Text1 with the kind chosen and double-clicks it.
    void search(Plot& w, const QString& text, platform::OptionButton& kind)
    {
        // The option button is set before the text, and the double click on Text1 starts the
        // search of that kind.
        kind.setValue(true);
        w.Text1.setText(text);
        doubleClick(w.Text1);
    }

    // Appends at ++PointCount, so points are numbered from 1 in the order they are added; the
    // tests pass mark 102 for a deleted point.
    static int addPoint(const QString& name, double px, double py, int mark = 2)
    {
        const int i = ++PointCount;
        PointName[i] = name;
        PointX[i] = px;
        PointY[i] = py;
        PointMark[i] = static_cast<std::uint8_t>(mark);
        return i;
    }

    // A parcel with a square outline of the given side around (px, py).
    static int addParcel(const QString& name, double px, double py, double side)
    {
        // The vertex slots continue from the previous parcel's KakuchiLast: the first parcel takes
        // slots 1 to 4, the second 5 to 8.
        const int p = ++KakuchiCount;
        const int first = p == 1 ? 1 : KakuchiLast[p - 1] + 1;
        const double h = side / 2;
        // For side 8 around (20, 10) the corners run (16, 6), (16, 14), (24, 14), (24, 6), one
        // ring around the centre.
        const double corners[4][2] = {{px - h, py - h}, {px - h, py + h}, {px + h, py + h}, {px + h, py - h}};
        for (int k = 0; k < 4; ++k) {
            // Each corner becomes a new coordinate numbered after ZahyoMax at the time it is
            // added, so no site coordinate is reused.
            const int n = ZahyoMax + 1;
            addCoordinate(n, QStringLiteral("V%1").arg(n), corners[k][0], corners[k][1]);
            KakuchiVertex[first + k] = n;
        }
        KakuchiFirst[p] = first;
        KakuchiLast[p] = first + 3;
        KakuchiName[p] = name;
        return p;
    }

    // The next question comes in the yes/no window MESGBOX, which answers
    // with the button of `answer`.
    void expectQuestion(platform::MsgResult answer, int total, int next)
    {
        const QString question =
            QStringLiteral("%1件のデータがあります\r\n%2番目のデータを表示しますか").arg(total).arg(next);
        // The handler checks the question's caption and then clicks Command1 for Yes and Command2
        // for any other answer.
        script().expectModal(platform::onForm<MESGBOX>([answer, question](MESGBOX& box) {
                                 EXPECT_EQ(box.Label1.Caption(), question);
                                 click(answer == platform::MsgResult::Yes ? box.Command1 : box.Command2);
                             }),
                             QStringLiteral("MsgBox"));
    }
};

// ------------------------------------------------------------- points, coordinates

TEST_F(Search, ACoordinateNumberCentresTheViewMarksItAndLabelsItInBlue)
{
    addCoordinate(12, QStringLiteral("K12"), 30.0, -20.0);
    Plot& w = shownPlot();
    w.Check1.setValue(1);
    // Redraws are counted from zero here, so the 1 expected below is the search's redraw alone.
    redraws = 0;
    search(w, QStringLiteral("12"), w.Option7);
    EXPECT_DOUBLE_EQ(ViewCX, ZahyoX[12]);
    EXPECT_DOUBLE_EQ(ViewCY, ZahyoY[12]);
    EXPECT_DOUBLE_EQ(FitSpanX, 50.0) << "twice the half-size in Text3";
    EXPECT_DOUBLE_EQ(FitSpanY, 50.0);
    EXPECT_EQ(SearchHit, 12);
    EXPECT_EQ(redraws, 1);
    // With Check1 on, the hit's label is drawn in QBColor(9) at the coordinate itself.
    EXPECT_EQ(colorAt(30.0, -20.0), platform::QBColor(9));
    EXPECT_TRUE(w.Picture1.hasFocus());
}

// The field holds " 12" with its blank, and the search reaches coordinate 30, named " 12 ", rather
// than coordinate 12.
TEST_F(Search, ALeadingBlankMakesTheTextAName)
{
    addCoordinate(12, QStringLiteral("K12"), 30.0, -20.0);
    addCoordinate(30, QStringLiteral(" 12 "), -10.0, 5.0);
    Plot& w = shownPlot();
    search(w, QStringLiteral(" 12"), w.Option7);
    EXPECT_EQ(SearchHit, 30);
    EXPECT_DOUBLE_EQ(ViewCX, ZahyoX[30]);
}

TEST_F(Search, LineBreaksAreTakenOutOfTheSearchField)
{
    addCoordinate(12, QStringLiteral("K12"), 30.0, -20.0);
    Plot& w = shownPlot();
    // The field text is rewritten to "K12" before the search, and that text finds coordinate 12 by
    // name.
    search(w, QStringLiteral("K1\r\n2"), w.Option7);
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("K12"));
    EXPECT_EQ(SearchHit, 12);
}

// The scratch coordinate 0 is no coordinate of the site: "0", "00" and
// blanks find nothing, and a number is not looked for as a name.
TEST_F(Search, ZeroBlanksAndFreeNumbersFindNoCoordinate)
{
    addCoordinate(3, QStringLiteral("0"), 10.0, 10.0);
    ZahyoName[5] = QStringLiteral("_?>");
    addCoordinate(6, QStringLiteral("TMP_?_"), 5.0, 5.0);
    ZahyoName[0] = QStringLiteral("scratch");
    Plot& w = shownPlot();
    // Coordinate 3 is named "0" and 6 is added with a name, yet each of the five texts must show
    // the not-found message and leave SearchHit, the view and the redraw count as they were.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("   "),
                               QStringLiteral("5"), QStringLiteral("6")}) {
        SCOPED_TRACE(text.toStdString());
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("ポイント") + text + QStringLiteral("が見あたりません"));
        search(w, text, w.Option7);
        EXPECT_EQ(SearchHit, 0);
        EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
        EXPECT_EQ(redraws, 0);
    }
}

TEST_F(Search, WithoutAHalfSizeAHitDoesNotMoveTheView)
{
    addCoordinate(12, QStringLiteral("K12"), 30.0, -20.0);
    addPoint(QStringLiteral("P1"), 10.0, 10.0);
    Plot& w = shownPlot();
    // With Text3 empty, neither the coordinate number nor the point name moves the view, and
    // Command10 loses its default.
    w.Text3.setText(QString());
    w.Command10.setDefault(true);
    search(w, QStringLiteral("12"), w.Option7);
    search(w, QStringLiteral("P1"), w.Option7);
    EXPECT_EQ(SearchHit, 0);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(w.Command10.Default());
}

TEST_F(Search, AnObservationPointComesBeforeACoordinateOfTheSameName)
{
    addCoordinate(12, QStringLiteral("K1"), 30.0, -20.0);
    addPoint(QStringLiteral("K1"), -15.0, 8.0);
    // Mark 102 makes this point a deleted one, so only the point at (-15, 8) counts as a hit.
    addPoint(QStringLiteral("K1"), 40.0, 40.0, 102);  // deleted
    Plot& w = shownPlot();
    w.Text3.setText(QStringLiteral("10"));
    search(w, QStringLiteral("K1"), w.Option7);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX - 15.0);
    EXPECT_DOUBLE_EQ(ViewCY, OriginY + 8.0);
    // Text3 holds 10, and the extent is twice that, 20 m.
    EXPECT_DOUBLE_EQ(FitSpanX, 20.0);
    EXPECT_EQ(SearchHit, 0) << "a point is not a coordinate hit";
}

TEST_F(Search, TwoPointsOfOneNameShowBothJoinedInMagenta)
{
    addPoint(QStringLiteral("A"), 5.0, 5.0);
    addPoint(QStringLiteral("B"), 0.0, 0.0);
    // The two A points lie 0.02 m apart, so the centre falls midway at 5.01 and the extent is
    // raised to the least 0.1 m.
    addPoint(QStringLiteral("A"), 5.02, 5.0);
    Plot& w = shownPlot();
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("複数有り"));
    search(w, QStringLiteral("A"), w.Option7);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX + 5.01);
    EXPECT_DOUBLE_EQ(ViewCY, OriginY + 5.0);
    EXPECT_DOUBLE_EQ(FitSpanX, 0.1) << "2 x 0.02 m is below the least extent of 0.1 m";
    EXPECT_DOUBLE_EQ(FitSpanY, 0.1);
    // The joining line is drawn in magenta, and the draw width is left at 1 afterwards.
    EXPECT_EQ(colorAt(5.01, 5.0), platform::QBColor(13));
    EXPECT_EQ(w.Picture1.canvas().DrawWidth(), 1);
}

TEST_F(Search, TwoPointsFarApartTakeTheLargerDistanceForBothExtents)
{
    // The points lie 10 m apart one way and 40 m the other; the larger, 40, is doubled to 80 m for
    // both extents.
    addPoint(QStringLiteral("A"), 0.0, 0.0);
    addPoint(QStringLiteral("A"), 10.0, 40.0);
    Plot& w = shownPlot();
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("複数有り"));
    search(w, QStringLiteral("A"), w.Option7);
    EXPECT_DOUBLE_EQ(FitSpanX, 80.0);
    EXPECT_DOUBLE_EQ(FitSpanY, 80.0);
}

// ------------------------------------------------------------------------- texts

TEST_F(Search, TextsByContainedWordStartingWordOrWholeWord)
{
    // With Check33 alone both live texts are hits; with Check34 as well only "AB 12" is; with
    // Check34 alone also only "AB 12". The deleted text 3 is never selected.
    addText(QStringLiteral("xABy"), 10.0, 0.0);
    addText(QStringLiteral("AB 12"), -10.0, 0.0);
    addText(QStringLiteral("AB"), 0.0, 30.0, 112);  // deleted
    Plot& w = shownPlot();
    w.Check33.setValue(1);
    // Two hits, so the question offers the 2nd of 2; Yes moves the view to the second hit, which
    // makes the second redraw.
    expectQuestion(platform::MsgResult::Yes, 2, 2);
    search(w, QStringLiteral("AB"), w.Option15);
    EXPECT_EQ(TxtSel[1], 1);
    EXPECT_EQ(TxtSel[2], 1);
    EXPECT_EQ(TxtSel[3], 0);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX - 10.0) << "the view stays on the last hit";
    EXPECT_EQ(redraws, 2);

    TxtSel[1] = TxtSel[2] = 0;
    w.Check34.setValue(1);
    redraws = 0;
    search(w, QStringLiteral("AB"), w.Option15);
    EXPECT_EQ(TxtSel[1], 0);
    EXPECT_EQ(TxtSel[2], 1);
    EXPECT_EQ(redraws, 1);

    TxtSel[2] = 0;
    w.Check33.setValue(0);
    search(w, QStringLiteral("AB"), w.Option15);
    EXPECT_EQ(TxtSel[1], 0);
    EXPECT_EQ(TxtSel[2], 1);
}

TEST_F(Search, ATextWithTwoMatchingWordsIsListedTwiceAndNoEndsTheStepping)
{
    // "AB AB" holds the word twice and is listed twice, so the question gives a total of 3.
    addText(QStringLiteral("AB AB"), 10.0, 0.0);
    addText(QStringLiteral("AB"), -10.0, 0.0);
    Plot& w = shownPlot();
    w.Text3.setText(QStringLiteral("5"));
    // The stale hit number 7 must be cleared to 0 by the text search.
    SearchHit = 7;
    expectQuestion(platform::MsgResult::No, 3, 2);
    search(w, QStringLiteral("AB"), w.Option15);
    EXPECT_EQ(SearchHit, 0);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX + 10.0);
    // Text3 holds 5, so the first hit is shown at an extent of 10 m before No ends the stepping.
    EXPECT_DOUBLE_EQ(FitSpanX, 10.0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(Search, ATextSearchThatFindsNothingSaysSo)
{
    addText(QStringLiteral("東"), 10.0, 0.0);
    Plot& w = shownPlot();
    w.Check33.setValue(1);
    for (const QString& text : {QStringLiteral("西"), QStringLiteral("  ")}) {
        // A text of blanks also ends in the not-found message and selects nothing.
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("テキスト") + text + QStringLiteral("が見あたりません"));
        search(w, text, w.Option15);
    }
    EXPECT_EQ(TxtSel[1], 0);
    EXPECT_EQ(redraws, 0);
}

// ------------------------------------------------------------------ parcels

TEST_F(Search, ParcelsByAllTermsInAnyColumnCentredOnTheirOutlines)
{
    // Only p1 and p2 hold both terms, 東 through 東町 and 田 in column 3 or in the info text; p3 lacks
    // 田, so there are two hits.
    const int p1 = addParcel(QStringLiteral("1-1"), 20.0, 10.0, 8.0);
    const int p2 = addParcel(QStringLiteral("1-2"), -20.0, 10.0, 4.0);
    const int p3 = addParcel(QStringLiteral("1-3"), 0.0, -30.0, 4.0);
    setKakuchiAttr(p1, 2, QStringLiteral("東町"));
    setKakuchiAttr(p1, 3, QStringLiteral("田"));
    setKakuchiAttr(p2, 2, QStringLiteral("東町"));
    KakuchiInfo[p2] = QStringLiteral("山田");
    setKakuchiAttr(p3, 2, QStringLiteral("東町"));
    Plot& w = shownPlot();
    w.Check33.setValue(1);
    expectQuestion(platform::MsgResult::Yes, 2, 2);
    // The full-width plus in the field is turned into "+" and splits the text into terms.
    search(w, QStringLiteral("東＋田"), w.Option29);
    EXPECT_EQ(w.Text1.Text(), QStringLiteral("東+田"));
    EXPECT_EQ(KakuchiSel[p1], 1);
    EXPECT_EQ(KakuchiSel[p2], 1) << "the info text is searched as column 40";
    EXPECT_EQ(KakuchiSel[p3], 0);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX - 20.0);
    EXPECT_DOUBLE_EQ(ViewCY, OriginY + 10.0);
    // The view ends on p2, centred at (-20, 10) with side 4, so its extent is 1.5 x 4 = 6 m.
    EXPECT_DOUBLE_EQ(FitSpanX, 6.0) << "1.5 times the outline's side";
    EXPECT_EQ(redraws, 2);
}

TEST_F(Search, AParcelSearchEndingInPlusFindsNothing)
{
    const int p = addParcel(QStringLiteral("1-1"), 20.0, 10.0, 8.0);
    setKakuchiAttr(p, 2, QStringLiteral("東町"));
    Plot& w = shownPlot();
    w.Check33.setValue(1);
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地番または属性 東+ が見あたりません"));
    // The trailing plus leaves an empty last term, so no parcel matches, and the message repeats
    // the text as typed.
    search(w, QStringLiteral("東+"), w.Option29);
    EXPECT_EQ(KakuchiSel[p], 0);
    EXPECT_EQ(redraws, 0);
}

// The attribute search reads the name and the info text as columns 0 and
// 40; the attributes that the site keeps stay as they were.
TEST_F(Search, TheParcelSearchLeavesTheAttributeColumnsAsTheyWere)
{
    // The blanks around " 7-2 " must not stop the search, and column 40's own value must survive
    // the info text being read as that column.
    const int p = addParcel(QStringLiteral(" 7-2 "), 20.0, 10.0, 8.0);
    setKakuchiAttr(p, 40, QStringLiteral("備考"));
    KakuchiInfo[p] = QStringLiteral("北町");
    Plot& w = shownPlot();
    search(w, QStringLiteral("7-2"), w.Option29);
    EXPECT_EQ(KakuchiSel[p], 1) << "the trimmed name is column 0";
    KakuchiSel[p] = 0;
    search(w, QStringLiteral("北町"), w.Option29);
    EXPECT_EQ(KakuchiSel[p], 1);
    EXPECT_EQ(KakuchiAttr(p, 40), QStringLiteral("備考"));
    EXPECT_TRUE(KakuchiAttr(p, 0).isEmpty());
}

TEST_F(Search, TenThousandParcelHitsAreTheMost)
{
    // Each of the 10001 parcels has KakuchiLast below KakuchiFirst, so none has a vertex and the
    // view never moves.
    KakuchiCount = 10001;
    for (int p = 1; p <= KakuchiCount; ++p) {
        KakuchiName[p] = QStringLiteral("A");
        KakuchiFirst[p] = 1;
        KakuchiLast[p] = 0;  // no vertices: the view stays
    }
    Plot& w = shownPlot();
    script().expectMessage(platform::MsgResult::Ok,
                           QStringLiteral("対象地番が10000以上あるで、10000データまで表示します"));
    expectQuestion(platform::MsgResult::No, 10000, 2);
    search(w, QStringLiteral("A"), w.Option29);
    // All 10000 kept hits are selected before the stepping begins, so No at the 2nd still leaves
    // parcel 10000 selected, and parcel 10001 lies beyond the limit.
    EXPECT_EQ(KakuchiSel[10000], 1);
    EXPECT_EQ(KakuchiSel[10001], 0);
    EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
}

TEST_F(Search, AnOutlineWithoutSizeCentresAndKeepsTheExtents)
{
    // Both vertex slots name coordinate 3, so the outline has no size: the view centres on (12, 7)
    // and keeps the extent it had.
    addCoordinate(3, QStringLiteral("C"), 12.0, 7.0);
    KakuchiCount = 1;
    KakuchiName[1] = QStringLiteral("P");
    KakuchiFirst[1] = 1;
    KakuchiLast[1] = 2;
    KakuchiVertex[1] = 3;
    KakuchiVertex[2] = 3;
    Plot& w = shownPlot();
    const double spanX = ViewSpanX;
    search(w, QStringLiteral("P"), w.Option29);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX + 12.0);
    EXPECT_DOUBLE_EQ(FitSpanX, spanX);
}

// --------------------------------------------------------------- parcel numbers

TEST_F(Search, ElevenParcelsOfOneNumberAreCutToTen)
{
    // Eleven parcels named " 5 " stand 10 m apart from x = 0 to 100; the text "5" matches each,
    // and the name's blanks do not stop the match.
    for (int k = 0; k < 11; ++k)
        addParcel(QStringLiteral(" 5 "), k * 10.0, 0.0, 2.0);
    Plot& w = shownPlot();
    w.Command18.setDefault(true);
    w.Text4.setText(QStringLiteral("5"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("対象地番が１０以上あります"));
    // After the over-ten notice, nine Yes answers step from the 1st hit to the 10th at x = 90,
    // which makes ten redraws; the 11th parcel is never selected.
    for (int k = 0; k < 9; ++k)
        script().expectMessage(platform::MsgResult::Yes, QStringLiteral("次データを表示しますか"));
    click(w.Command18);
    EXPECT_EQ(KakuchiSel[10], 1);
    EXPECT_EQ(KakuchiSel[11], 0);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX + 90.0);
    EXPECT_EQ(redraws, 10);
    EXPECT_FALSE(w.Command18.Default());
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::YesNo);
}

TEST_F(Search, AParcelNumberSearchStopsAtNoAndReportsAMiss)
{
    // No at the first question leaves the view on the first parcel at x = 0, after one redraw.
    addParcel(QStringLiteral("5"), 0.0, 0.0, 2.0);
    addParcel(QStringLiteral("5"), 40.0, 0.0, 2.0);
    Plot& w = shownPlot();
    w.Text4.setText(QStringLiteral("5"));
    script().expectMessage(platform::MsgResult::No, QStringLiteral("次データを表示しますか"));
    click(w.Command18);
    EXPECT_DOUBLE_EQ(ViewCX, OriginX);
    EXPECT_EQ(redraws, 1);

    w.Text4.setText(QStringLiteral("7 "));
    // The trailing blank in "7 " stays in the miss message.
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("地番7 が見あたりません"));
    click(w.Command18);
    w.Text4.setText(QStringLiteral("   "));
    // Blanks alone show no message and draw nothing, so the count stays at 1.
    click(w.Command18);  // nothing at all
    EXPECT_EQ(redraws, 1);
}

// ------------------------------------------------------------------- addresses

TEST_F(Search, AnAddressFoundCentresTheViewOnItsPlaneCoordinates)
{
    ZoneNo = 9;
    QStringList asked;
    Plot& w = shownPlot();
    // The stub records each place asked for and answers 35.681 degrees north and 139.767 degrees
    // east.
    viewServices().geocode = [&asked](const QString& place) {
        asked.append(place);
        return GeocodeAnswer{35.681, 139.767};
    };
    script().expectInput(QStringLiteral("東京駅"), QStringLiteral("住所、またはランドマークを入力してください"));
    click(w.Command27);
    EXPECT_EQ(asked, QStringList{QStringLiteral("東京駅")});
    // BLtoXY is given the degrees times 10000 (35.681 becomes 356810.0) with zone 9; 0 asks for X
    // and 1 for Y.
    const float x = static_cast<float>(geodesy::BLtoXY(356810.0, 1397670.0, 9, 0));
    const float y = static_cast<float>(geodesy::BLtoXY(356810.0, 1397670.0, 9, 1));
    EXPECT_EQ(render::renderState().GeocodeX, x);
    EXPECT_EQ(render::renderState().GeocodeY, y);
    // The centre is compared through float, because it is taken from the single-precision GeocodeX
    // and GeocodeY.
    EXPECT_DOUBLE_EQ(ViewCX, static_cast<double>(x)) << "the centre carries single precision";
    EXPECT_DOUBLE_EQ(ViewCY, static_cast<double>(y));
    EXPECT_DOUBLE_EQ(FitSpanX, 100.0) << "the extents stay";
    EXPECT_EQ(redraws, 1);

    // The second prompt is cancelled, which must start no redraw; the previous address is offered
    // as its default text.
    script().expectInput(std::nullopt);
    click(w.Command27);
    EXPECT_EQ(script().records().back().defaultText, QStringLiteral("東京駅")) << "the last address is offered";
    EXPECT_EQ(redraws, 1);
}

TEST_F(Search, AnAddressNotFoundOrFailedLeavesNoPlace)
{
    struct Row {
        const char* name;
        double latitude;
        bool message;
    };
    Plot& w = shownPlot();
    // Latitude 0 reads as not found and shows the message; -1 and -9998 show none. Each row clears
    // the place to 0 and leaves the view where it was.
    for (const Row row : {Row{"not found", 0.0, true}, Row{"request failed", -1.0, false},
                          Row{"no request object", -9998.0, false}}) {
        SCOPED_TRACE(row.name);
        render::renderState().GeocodeX = 1.0F;
        render::renderState().GeocodeY = 1.0F;
        viewServices().geocode = [lat = row.latitude](const QString&) { return GeocodeAnswer{lat, 139.0}; };
        script().expectInput(QStringLiteral("どこか"));
        if (row.message)
            script().expectMessage(platform::MsgResult::Ok, QStringLiteral("住所が見つかりません"));
        click(w.Command27);
        EXPECT_EQ(render::renderState().GeocodeX, 0.0F);
        EXPECT_EQ(render::renderState().GeocodeY, 0.0F);
        EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
        EXPECT_EQ(redraws, 0);
    }
}

// A reply can hold any number: a position off the earth is reported as not
// found, never made the view's centre (1E90° gave an infinite X, 1E30° of
// longitude a plane coordinate beyond single precision).
TEST_F(Search, AnAddressOffTheEarthIsNotFound)
{
    struct Row {
        double latitude;
        double longitude;
    };
    Plot& w = shownPlot();
    // Each row lies beyond 90 degrees of latitude or 180 of longitude, or far outside both, and
    // each must end in the not-found message with the place cleared.
    for (const Row row : {Row{1e90, 139.0}, Row{35.0, 1e30}, Row{90.5, 139.0}, Row{-91.0, 139.0},
                          Row{35.0, 180.5}, Row{35.0, -200.0}}) {
        SCOPED_TRACE(testing::Message() << row.latitude << " " << row.longitude);
        render::renderState().GeocodeX = 1.0F;
        render::renderState().GeocodeY = 1.0F;
        viewServices().geocode = [row](const QString&) { return GeocodeAnswer{row.latitude, row.longitude}; };
        script().expectInput(QStringLiteral("どこか"));
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("住所が見つかりません"));
        click(w.Command27);
        EXPECT_EQ(render::renderState().GeocodeX, 0.0F);
        EXPECT_EQ(render::renderState().GeocodeY, 0.0F);
        EXPECT_DOUBLE_EQ(ViewCX, kOriginX);
        EXPECT_DOUBLE_EQ(ViewCY, kOriginY);
        EXPECT_EQ(redraws, 0);
    }
    // The edges of the earth are places.
    viewServices().geocode = [](const QString&) { return GeocodeAnswer{-90.0, 180.0}; };
    script().expectInput(QStringLiteral("どこか"));
    click(w.Command27);
    EXPECT_TRUE(std::isfinite(ViewCX));
    EXPECT_EQ(redraws, 1);
}

TEST_F(Search, WithoutAGeocoderNoAddressIsFound)
{
    Plot& w = shownPlot();
    // With no geocoder set, the entered address ends in the not-found message and no redraw.
    viewServices().geocode = nullptr;
    script().expectInput(QStringLiteral("大阪城"));
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("住所が見つかりません"));
    click(w.Command27);
    EXPECT_EQ(redraws, 0);
}

TEST_F(Search, AnErrorInTheAddressCommandEndsItQuietly)
{
    Plot& w = shownPlot();
    // The throwing geocoder must show no message: the place is cleared to 0 and focus goes back to
    // Picture1.
    viewServices().geocode = [](const QString&) -> GeocodeAnswer { throw std::runtime_error("offline"); };
    render::renderState().GeocodeX = 5.0F;
    script().expectInput(QStringLiteral("東京駅"));
    click(w.Command27);
    EXPECT_EQ(render::renderState().GeocodeX, 0.0F);
    EXPECT_TRUE(w.Picture1.hasFocus());
}

TEST_F(Search, NoAddressPromptWhileTheMapServiceIsOff)
{
    // With GsiOffline set to 1, the address command asks nothing and draws nothing.
    GsiOffline = 1;
    Plot& w = shownPlot();
    click(w.Command27);  // the scripted prompter fails the test on any prompt
    EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace tavelcor::viewtest
