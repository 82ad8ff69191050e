// SPDX-License-Identifier: LicenseRef-Tavelcor
// 再表示 driven through the main window's buttons: the resets of every call,
// the SIMA reload, append and merge from the clipboard with ZAHYO.SIM and
// the backup, the refusal of a text outside the tables, the release of
// every selection (解除) and the offer of the kept instrument station.
#include "survey_fixture.h"

#include "main/core/site/files_of_run.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/render_state.h"

#include <QDir>

#include <cmath>

namespace tavelcor::surveytest {
namespace {

// SIMA text is taken from the clipboard as CR LF lines.
const QString kCrLf = QStringLiteral("\r\n");

QString crlf(const QStringList& lines)
{
    // The last line also ends in CR LF, as the kept text is compared whole.
    return lines.join(kCrLf) + kCrLf;
}

// The site before the clipboard text comes: coordinates 1, 2 (far away), 5
// and 40, and parcel 1 over 5 and 40 in slots 1 and 2, selected.
class Redisplay : public SurveyTest {
protected:
    // Coordinate 1, named FAR1 in expectSiteUnchanged, comes from SurveyTest. Vertex slots 1 and 2
    // hold the old parcel, so any new vertex list starts at slot 3.
    void SetUp() override
    {
        SurveyTest::SetUp();
        addCoordinate(5, QStringLiteral("OLD5"), 10.0, 10.0);
        addCoordinate(40, QStringLiteral("OLD40"), -10.0, 10.0);
        // A height on 5 shows whether a reload clears heights along with positions.
        ZahyoH[5] = 2.5;
        KakuchiCount = 1;
        KakuchiName[1] = QStringLiteral("OLDLOT");
        KakuchiFirst[1] = 1;
        KakuchiVertex[1] = 5;
        KakuchiVertex[2] = 40;
        KakuchiLast[1] = 2;
        KakuchiSel[1] = 1;
    }

    // The tables as the site left them.
    static void expectSiteUnchanged()
    {
        // Used after a refused or failed call to show that no table moved. ZahyoMax stays at 40.
        EXPECT_EQ(ZahyoName[1], QStringLiteral("FAR1"));
        EXPECT_EQ(ZahyoName[5], QStringLiteral("OLD5"));
        EXPECT_EQ(ZahyoX[5], kOriginX + 10.0);
        EXPECT_EQ(ZahyoMax, 40);
        EXPECT_EQ(KakuchiCount, 1);
        EXPECT_EQ(KakuchiName[1], QStringLiteral("OLDLOT"));
        EXPECT_EQ(KakuchiLast[1], 2);
        EXPECT_EQ(KakuchiSel[1], 1);
    }

    // Queues an OK answer for the message about a parcel vertex with no coordinate. The text must
    // match exactly, and the message has no title.
    static void expectMissingVertex(platform::ScriptedPrompter& s, const QString& parcel, const QString& number)
    {
        s.expectMessage(platform::MsgResult::Ok,
                        parcel + QStringLiteral("画地データに、座標ナンバー ") + number
                            + QStringLiteral(" を含んでいますが、座標データが有りませんので、このポイントを無視しました_?>"));
    }
};

TEST_F(Redisplay, TheReloadReplacesCoordinatesAndParcelsAndKeepsThePreviousText)
{
    // The previous kept text is written to ZAHYO.SIM before the reload replaces it, hence
    // "OLD\r\n".
    KeptSima = QStringLiteral("OLD");
    const QString text = crlf({QStringLiteral("Z00,SIMA_RELOAD,"), QStringLiteral("A01,1,P1,100,200,0,"),
                               QStringLiteral("A01,2,P2,110,210,0,"), QStringLiteral("D00,1,LOT1,1,,"),
                               QStringLiteral("B01,1,P1,"), QStringLiteral("B01,9,P9,")});
    clipboard.setText(text);
    Plot& w = shownPlot();
    expectMissingVertex(script(), QStringLiteral("LOT1"), QStringLiteral("9"));
    press(w.Command6);
    EXPECT_EQ(zahyoSim(), QByteArray("OLD\r\n"));
    EXPECT_TRUE(script().records().back().title.isEmpty()) << "the message has no title";
    EXPECT_EQ(KeptSima, text);
    EXPECT_EQ(SiteMode, 1);
    EXPECT_EQ(ZahyoName[1], QStringLiteral("P1"));
    EXPECT_EQ(ZahyoX[1], 100.0);
    // ZahyoPY holds Y less the site origin, while ZahyoX keeps the value as given.
    EXPECT_EQ(ZahyoPY[2], 210.0 - kOriginY);
    EXPECT_EQ(ZahyoName[5], QStringLiteral("_?>")) << "the old coordinates are gone";
    EXPECT_EQ(ZahyoX[5], 0.0);
    EXPECT_EQ(ZahyoH[5], 0.0) << "the old heights are gone too";
    ASSERT_EQ(KakuchiCount, 1);
    EXPECT_EQ(KakuchiName[1], QStringLiteral("LOT1"));
    EXPECT_EQ(KakuchiSel[1], 0);
    // The slots of the old parcel are not reused, and vertex 9 was dropped, so First and Last are
    // both 3.
    EXPECT_EQ(KakuchiFirst[1], 3) << "the vertex list goes on after the old slots";
    EXPECT_EQ(KakuchiLast[1], 3);
    EXPECT_EQ(KakuchiVertex[3], 1);
    EXPECT_TRUE(clipboard.text().isEmpty());
}

// The reloaded parcel's number stands inside its square, where the plot
// prints it and the exports write it, not where the old parcel's stood.
TEST_F(Redisplay, TheReloadedParcelsNumberStandsInsideIt)
{
    // A stale label outside the new square, so a label left over from OLDLOT would show.
    KakuchiLabelX[1] = 115.0F;
    KakuchiLabelY[1] = 3.0F;
    // Builds an A01 record at the origin plus the given offsets, to three decimals.
    const auto corner = [](int n, double north, double east) {
        return QStringLiteral("A01,%1,P%1,%2,%3,0,").arg(n).arg(kOriginX + north, 0, 'f', 3).arg(kOriginY + east, 0, 'f', 3);
    };
    clipboard.setText(crlf({QStringLiteral("Z00,SIMA_RELOAD,"), corner(1, 0.0, 0.0), corner(2, 0.0, 20.0),
                            corner(3, 20.0, 20.0), corner(4, 20.0, 0.0), QStringLiteral("D00,1,R1,1,"),
                            QStringLiteral("B01,1,P1,"), QStringLiteral("B01,2,P2,"), QStringLiteral("B01,3,P3,"),
                            QStringLiteral("B01,4,P4,")}));
    Plot& w = shownPlot();
    press(w.Command6);
    ASSERT_EQ(KakuchiCount, 1);
    // The corners (0,0), (0,20), (20,20) and (20,0) put the label at the square's centre, 10 and
    // 10 from the origin.
    EXPECT_FLOAT_EQ(KakuchiLabelX[1], 10.0F);
    EXPECT_FLOAT_EQ(KakuchiLabelY[1], 10.0F);
}

TEST_F(Redisplay, TheKeptTextIsWrittenInCp932OverTheOldFile)
{
    // A lower-case file marked as a file of this run: the write must go to it rather than create
    // ZAHYO.SIM beside it.
    ASSERT_TRUE(writeFile(SiteFolder + QStringLiteral("zahyo.sim"), "A01,1,X,0,0,0,\r\n"));
    // The site's own file: the run read its coordinates from it.
    noteFileOfRun(SiteFolder + QStringLiteral("zahyo.sim"), RunFile::Rows);
    // The non-ASCII name checks the CP932 encoding, and the missing final CR LF checks that one is
    // added.
    KeptSima = QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,境界①,1,2,0,");
    clipboard.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,K1,1,2,0,\r\n"));
    press(shownPlot().Command6);
    EXPECT_EQ(fileBytes(SiteFolder + QStringLiteral("zahyo.sim")), platform::toCp932(QStringLiteral(
                                                                        "Z00,SIMA_RELOAD,\r\nA01,1,境界①,1,2,0,\r\n")))
        << "the site's own file, found without regard to case";
    EXPECT_FALSE(QFile::exists(SiteFolder + QStringLiteral("ZAHYO.SIM")));
}

TEST_F(Redisplay, AnEmptyKeptTextWritesNoFile)
{
    clipboard.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,K1,1,2,0,\r\n"));
    // The fixture starts with an empty kept text: the reload still loads K1 but writes no file.
    press(shownPlot().Command6);
    EXPECT_FALSE(QFile::exists(SiteFolder + QStringLiteral("ZAHYO.SIM")));
    EXPECT_EQ(ZahyoName[1], QStringLiteral("K1"));
    ASSERT_TRUE(writeFile(SiteFolder + QStringLiteral("ZAHYO.SIM"), "SITE\r\n"));
    KeptSima.clear();
    clipboard.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\n"));
    // With the kept text cleared, a reload leaves an existing site file as it was.
    press(plot().Command6);
    EXPECT_EQ(zahyoSim(), QByteArray("SITE\r\n"));
}

TEST_F(Redisplay, AReloadToFewerCoordinatesKeepsTheHighestNumber)
{
    clipboard.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,A,1,1,0,\r\nA01,3,C,3,3,0,\r\n"));
    press(shownPlot().Command6);
    // The highest number stays at 40 although the new data reach only 3, so numbers 4 to 40 read
    // as free.
    EXPECT_EQ(ZahyoMax, 40);
    EXPECT_EQ(ZahyoName[3], QStringLiteral("C"));
    EXPECT_EQ(ZahyoName[2], QStringLiteral("_?>"));
    EXPECT_EQ(ZahyoName[40], QStringLiteral("_?>")) << "numbers above the new data read as free";
}

TEST_F(Redisplay, WithBackupsOnTheBackupWindowBacksUpTheSiteBeforeTheReload)
{
    ASSERT_TRUE(writeFile(SiteFolder + QStringLiteral("TAVELCOR.TVX"), "0,0,100,100\r\n"));
    // With backup minutes above 0, a reload opens the window titled バックアップ. It is accepted
    // unscripted, and the backup folder must then hold coordinate 5 as it stood.
    BackupMinutes = 10;
    KeptSima = QStringLiteral("OLD");
    clipboard.setText(QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,K1,1,2,0,\r\n"));
    Plot& w = shownPlot();
    script().expectModal(nullptr, QStringLiteral("バックアップ"));
    press(w.Command6);
    EXPECT_TRUE(fileBytes(SiteFolder + QStringLiteral("TVXBAK20240506/10/ZAHYO.SIM")).contains("\r\nA01,5,OLD5,"))
        << "the backup holds the coordinates as they stood before the reload";
    EXPECT_EQ(ZahyoName[1], QStringLiteral("K1"));
}

TEST_F(Redisplay, TheBackupComesAfterTheKeptTextIsWrittenAndBeforeTheTablesAreCleared)
{
    BackupMinutes = 1;
    KeptSima = QStringLiteral("OLD");
    const QString text = QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,K1,1,2,0,\r\n");
    clipboard.setText(text);
    Plot& w = shownPlot();
    int backups = 0;
    // Stands in for the backup window to check the order of steps at the moment it is called:
    // ZAHYO.SIM already written, the new text already kept, the tables still old.
    surveyServices().showBackupWindow = [&backups, &text] {
        ++backups;
        EXPECT_EQ(zahyoSim(), QByteArray("OLD\r\n")) << "written first";
        EXPECT_EQ(KeptSima, text);
        EXPECT_EQ(ZahyoName[5], QStringLiteral("OLD5")) << "not cleared yet";
    };
    press(w.Command6);
    EXPECT_EQ(backups, 1);
    BackupMinutes = 0;
    clipboard.setText(text);
    press(w.Command6);
    EXPECT_EQ(backups, 1) << "no backup while backups are off";
    // An append with backups on opens no backup window.
    clipboard.setText(QStringLiteral("Z00,SIMA_TUIKA,\r\n"));
    BackupMinutes = 1;
    press(w.Command6);
    EXPECT_EQ(backups, 1) << "only a reload backs up";
}

TEST_F(Redisplay, AppendAddsAndSelectsTheNewParcels)
{
    KeptSima = QStringLiteral("OLD");
    // B01,5 refers to an existing coordinate, so the new parcel takes both vertices, in slots 3
    // and 4.
    clipboard.setText(crlf({QStringLiteral("Z00,SIMA_TUIKA,"), QStringLiteral("A01,7,K7,1,2,0,"),
                            QStringLiteral("D00,1,NEW,1,,"), QStringLiteral("B01,7,K7,"), QStringLiteral("B01,5,OLD5,")}));
    press(shownPlot().Command6);
    EXPECT_EQ(ZahyoName[5], QStringLiteral("OLD5"));
    EXPECT_EQ(ZahyoName[7], QStringLiteral("K7"));
    ASSERT_EQ(KakuchiCount, 2);
    EXPECT_EQ(KakuchiSel[1], 1);
    EXPECT_EQ(KakuchiSel[2], 1);
    EXPECT_EQ(KakuchiFirst[2], 3);
    EXPECT_EQ(KakuchiLast[2], 4);
    EXPECT_EQ(KakuchiVertex[4], 5);
    // An append leaves the kept text, SiteMode and ZAHYO.SIM alone and selects its parcels beside
    // the old one.
    EXPECT_EQ(KeptSima, QStringLiteral("OLD")) << "only a reload keeps the text";
    EXPECT_EQ(SiteMode, 0);
    EXPECT_TRUE(zahyoSim().isEmpty());
    EXPECT_TRUE(clipboard.text().isEmpty());
}

TEST_F(Redisplay, PlainTextWithCoordinatesIsMergedWithoutClearing)
{
    // Text without a Z00 header is merged. With the origin at 10000, 20000, as stationLine shows,
    // record 7 lands at 1, 2 relative to the origin.
    clipboard.setText(QStringLiteral("A01,7,K7,10001,20002,5,\r\nA01,5,NEW5,1,2,3,\r\n"));
    press(shownPlot().Command6);
    EXPECT_EQ(ZahyoName[1], QStringLiteral("FAR1"));
    EXPECT_EQ(ZahyoName[40], QStringLiteral("OLD40"));
    EXPECT_EQ(ZahyoName[5], QStringLiteral("NEW5")) << "a repeated number is overwritten";
    EXPECT_EQ(ZahyoPX[7], 1.0);
    EXPECT_EQ(ZahyoPY[7], 2.0);
    EXPECT_EQ(KakuchiCount, 1);
    EXPECT_EQ(KakuchiSel[1], 1);
    EXPECT_TRUE(clipboard.text().isEmpty());
}

TEST_F(Redisplay, AParcelWithoutVerticesEndsBeforeItStarts)
{
    // A header-less D00 alone adds parcel 2 with no B01 records.
    clipboard.setText(QStringLiteral("D00,2,EMPTY,1,,\r\n"));
    press(shownPlot().Command6);
    ASSERT_EQ(KakuchiCount, 2);
    EXPECT_EQ(KakuchiFirst[2], 3);
    // An empty list ends one slot before its start: here First is 3 and Last is 2.
    EXPECT_EQ(KakuchiLast[2], KakuchiFirst[2] - 1);
}

TEST_F(Redisplay, ATextOutsideTheTablesIsRefusedWholeBeforeAnythingChanges)
{
    // Numbers 0 and 500001 lie outside the coordinate table, and vertex 0 outside the vertex list.
    // The message quotes the record type and number of the first offending record in 「」.
    const struct {
        const char* name;
        const char16_t* record;
        const char16_t* text;
    } rows[] = {
        {"number_500001", u"A01,500001", u"Z00,SIMA_RELOAD,\r\nA01,1,P1,1,2,0,\r\nA01,500001,P9,1,2,0,\r\n"},
        {"number_0", u"A01,0", u"Z00,SIMA_RELOAD,\r\nA01,1,P1,1,2,0,\r\nA01,0,P0,1,2,0,\r\n"},
        {"vertex_0", u"B01,0", u"Z00,SIMA_TUIKA,\r\nD00,1,L,1,,\r\nB01,0,X,\r\n"},
        {"plain", u"A01,500001", u"A01,7,K7,1,2,0,\r\nA01,500001,P,1,2,0,\r\n"},
    };
    ASSERT_TRUE(writeFile(SiteFolder + QStringLiteral("ZAHYO.SIM"), "SITE\r\n"));
    Plot& w = shownPlot();
    for (const auto& row : rows) {
        KeptSima = QStringLiteral("OLD");
        clipboard.setText(QString::fromUtf16(row.text));
        script().expectMessage(platform::MsgResult::Ok);
        press(w.Command6);
        ASSERT_FALSE(script().records().empty());
        EXPECT_TRUE(script().records().back().text.contains(QStringLiteral("「") + QString::fromUtf16(row.record)
                                                           + QStringLiteral("」")))
            << row.name << ": " << script().records().back().text.toStdString();
        expectSiteUnchanged();
        // Number 7 staying free shows that even the valid records before the bad one were not
        // taken.
        EXPECT_EQ(ZahyoName[7], QStringLiteral("_?>")) << row.name;
        EXPECT_EQ(zahyoSim(), QByteArray("SITE\r\n")) << row.name;
        EXPECT_EQ(KeptSima, QStringLiteral("OLD")) << row.name;
        EXPECT_EQ(SiteMode, 0) << row.name;
        // The refused text is still removed from the clipboard.
        EXPECT_TRUE(clipboard.text().isEmpty()) << row.name << ": taken once, as every SIMA text";
    }
}

TEST_F(Redisplay, TheVertexSlotsRunOutAfterTheLastSlot)
{
    // The last used vertex slot lies past the vertex table, so the new parcel's first vertex finds
    // no slot. The whole append is refused, naming that B01.
    KakuchiLast[1] = 600000;
    clipboard.setText(QStringLiteral("Z00,SIMA_TUIKA,\r\nD00,1,L,1,,\r\nB01,5,OLD5,\r\n"));
    script().expectMessage(platform::MsgResult::Ok);
    press(shownPlot().Command6);
    EXPECT_TRUE(script().records().back().text.contains(QStringLiteral("「B01,5」")));
    EXPECT_EQ(KakuchiCount, 1);
}

TEST_F(Redisplay, AReloadWhoseKeptTextCannotBeWrittenChangesNothing)
{
    // A folder where the file should be: the kept text cannot go there.
    ASSERT_TRUE(QDir().mkpath(SiteFolder + QStringLiteral("ZAHYO.SIM")));
    KeptSima = QStringLiteral("OLD");
    const QString text = QStringLiteral("Z00,SIMA_RELOAD,\r\nA01,1,P1,1,2,0,\r\n");
    clipboard.setText(text);
    script().expectMessage(platform::MsgResult::Ok);
    press(shownPlot().Command6);
    EXPECT_TRUE(script().records().back().text.contains(QStringLiteral("ZAHYO.SIM に書き込めませんでした")));
    expectSiteUnchanged();
    EXPECT_EQ(KeptSima, QStringLiteral("OLD"));
    EXPECT_EQ(SiteMode, 0);
    // On this failure only, the clipboard keeps the text.
    EXPECT_EQ(clipboard.text(), text) << "the reload can be tried again";
}

TEST_F(Redisplay, EveryCallResetsThePicksAndTheSearchMark)
{
    Plot& w = shownPlot();
    TileDlMode = 1;
    SearchHit = 5;
    CalcStep = 3;
    CalcPick1 = 5;
    CalcPick2 = 40;
    CalcPick3 = 1;
    CalcPickCount = 3;
    CalcPickA = 7;
    CalcPickB = 8;
    CalcPickName = QStringLiteral("K");
    // Slot 51 is filled to show where the reset stops.
    for (int i = 1; i <= 51; ++i)
        CalcPickList[i] = 9;
    // Marked as the default button so the call can be seen to clear that.
    w.Command6.setDefault(true);
    press(w.Command6);
    EXPECT_EQ(TileDlMode, 0);
    EXPECT_EQ(SearchHit, 0);
    EXPECT_EQ(CalcStep, 0);
    EXPECT_EQ(CalcPick1 + CalcPick2 + CalcPick3 + CalcPickCount + CalcPickA + CalcPickB, 0);
    EXPECT_TRUE(CalcPickName.isEmpty());
    EXPECT_EQ(CalcPickList[1], 0);
    EXPECT_EQ(CalcPickList[50], 0);
    EXPECT_EQ(CalcPickList[51], 9) << "entries 1 to 50 only";
    EXPECT_FALSE(w.Command6.Default()) << "再表示 is no longer the default button";
    EXPECT_EQ(KakuchiSel[1], 1) << "selections stay without 解除";
    expectSiteUnchanged();
}

TEST_F(Redisplay, TheRedrawCountsTheViewAfresh)
{
    Plot& w = shownPlot();
    // A count kept for the current extent rules the next redraw unless the
    // redisplay makes it count again.
    render::RenderState& st = render::renderState();
    // A kept count whose span equals the current ViewSpanX would otherwise be reused. The view did
    // not change, so the span stays and only the count is redone.
    st.CoordCountSpan = ViewSpanX;
    st.CoordCountKept = 123456;
    press(w.Command6);
    EXPECT_NE(st.CoordCountKept, 123456);
    EXPECT_EQ(st.CoordCountSpan, ViewSpanX);
}

TEST_F(Redisplay, ReleaseClearsEverySelectionOnce)
{
    TxtSel[5] = 1;
    // A high index shows the release reaches every text selection.
    TxtSel[30000] = 1;
    Plot& w = shownPlot();
    press(w.Command6);
    EXPECT_EQ(KakuchiSel[1], 1);
    EXPECT_EQ(TxtSel[5], 1);
    // Command86 (解除) arms the release. The next press of 再表示 is expected to clear parcel and text
    // selections and leave SelClearPending at 0.
    press(w.Command86);
    EXPECT_EQ(KakuchiSel[1], 0);
    EXPECT_EQ(TxtSel[5], 0);
    EXPECT_EQ(TxtSel[30000], 0);
    EXPECT_EQ(SelClearPending, 0);
    KakuchiSel[1] = 1;
    press(w.Command6);
    EXPECT_EQ(KakuchiSel[1], 1) << "the release was for that call only";
}

TEST_F(Redisplay, TheCompactPanelsButtonRunsItToo)
{
    Plot& w = shownPlot();
    // The compact layout shows Frame15, whose Command81 runs the same redisplay.
    click(w.Command66);  // the compact layout
    ASSERT_TRUE(w.Frame15.Visible());
    clipboard.setText(QStringLiteral("A01,7,K7,1,2,0,\r\n"));
    press(w.Command81);
    EXPECT_EQ(ZahyoName[7], QStringLiteral("K7"));
    EXPECT_TRUE(clipboard.text().isEmpty());
}

// ------------------------------------------------------- the station offer

class StationOffer : public Redisplay {
protected:
    void SetUp() override
    {
        Redisplay::SetUp();
        // The station and back-sight lie 30 north and 40 east apart, a distance of 50. This gives
        // the S=50.000 and the azimuth checked below.
        addCoordinate(3, QStringLiteral("ST"), 0.0, 0.0);
        addCoordinate(4, QStringLiteral("BK"), 30.0, 40.0);
        KeepStation = QStringLiteral("1");
        StationNo = 3.0F;
        BackNo = 4.0F;
        // A non-SIMA clipboard text, which the offer leaves in place.
        clipboard.setText(QStringLiteral("copied elsewhere"));
        Plot& w = shownPlot();
        // Option1 selects the mode that the rows below call radial; Option2 is the other mode.
        w.Option1.setValue(true);
        w.Check1.setValue(1);
        w.Check2.setValue(1);
    }

    // Each point line holds the number right-aligned in five places, the name padded, and X and Y
    // with the origin added.
    static QString stationLine() { return QStringLiteral("    3 ST             X=  10000.000 Y=  20000.000"); }
    static QString backLine() { return QStringLiteral("    4 BK             X=  10030.000 Y=  20040.000"); }
    static QString question()
    {
        return QStringLiteral("機械点") + stationLine() + kCrLf + QStringLiteral("バック点") + backLine() + kCrLf
               + QStringLiteral("に設定しますか");
    }
};

TEST_F(StationOffer, YesSetsTheStationUpAndReportsIt)
{
    script().expectMessage(platform::MsgResult::Yes, question());
    press(plot().Command6);
    EXPECT_EQ(script().records().back().buttons, platform::MsgButtons::YesNo);
    ASSERT_TRUE(stdispForm().isLoaded());
    EXPECT_EQ(stdisp().ResultText, QStringLiteral("TAVELCOR 放射状逆計算") + kCrLf + QStringLiteral("機械点 ")
                                       + stationLine() + kCrLf + QStringLiteral("バック ") + backLine()
                                       + QStringLiteral(" S=    50.000") + kCrLf);
    EXPECT_TRUE(MsgText.isEmpty()) << "the report window took the lines";
    // atan2(40, 30) gives about 53.13 degrees from north towards east.
    EXPECT_NEAR(BaseAzimuth, std::atan2(40.0, 30.0) * 180.0 / M_PI, 1e-9);
    EXPECT_EQ(CalcPick1, 3);
    EXPECT_EQ(CalcPick2, 4);
    EXPECT_EQ(CalcPickCount, 2);
    // The pick list holds the back-sight first, then the station.
    EXPECT_EQ(CalcPickList[1], 4);
    EXPECT_EQ(CalcPickList[2], 3);
    EXPECT_EQ(CalcStep, 2);
    EXPECT_EQ(clipboard.text(), QStringLiteral("copied elsewhere"));
    EXPECT_GT(countColor(platform::QBColor(9)), 0) << "station and back-sight marked in blue";
    // North 15, east 20 is the midpoint of the line from the station to the back-sight.
    EXPECT_EQ(colorAt(15.0, 20.0), platform::QBColor(13)) << "the line between them";
}

TEST_F(StationOffer, NoClearsThePicks)
{
    script().expectMessage(platform::MsgResult::No, question());
    press(plot().Command6);
    // With No, the picks are reset as on any call, and no marks are drawn.
    EXPECT_EQ(CalcPick1 + CalcPick2 + CalcPick3 + CalcPickCount + CalcStep, 0);
    EXPECT_FALSE(stdispForm().isLoaded());
    EXPECT_EQ(clipboard.text(), QStringLiteral("copied elsewhere"));
    EXPECT_EQ(countColor(platform::QBColor(9)), 0) << "redrawn without the marks";
    EXPECT_NE(colorAt(15.0, 20.0), platform::QBColor(13));
}

TEST_F(StationOffer, IsNotMadeWithoutEveryCondition)
{
    // Each row breaks one condition of the offer: the station or back number is 0, the station is
    // not kept, the mode is not radial, the text is SIMA, or a number is beyond the table, free,
    // or above the highest number.
    const struct {
        const char* name;
        float station;
        float back;
        const char16_t* keep;
        bool radial;
        const char16_t* text;
    } rows[] = {
        {"station_0", 0.0F, 4.0F, u"1", true, u"x"},
        {"back_0", 3.0F, 0.0F, u"1", true, u"x"},
        {"not_kept", 3.0F, 4.0F, u"0", true, u"x"},
        {"other_mode", 3.0F, 4.0F, u"1", false, u"x"},
        {"workbook_text", 3.0F, 4.0F, u"1", true, u"Z00,SIMA_"},
        {"station_beyond_the_table", 700000.0F, 4.0F, u"1", true, u"x"},
        // Fault mended: a kept number that holds no coordinate of the site
        // was offered as a station at 0,0 (a freed number) or at the place
        // of a computed coordinate that Undo had taken out (above the count).
        {"station_free", 6.0F, 4.0F, u"1", true, u"x"},
        {"back_above_the_count", 3.0F, 9000.0F, u"1", true, u"x"},
    };
    // shownPlot already ran in SetUp.
    Plot& w = plot();
    for (const auto& row : rows) {
        StationNo = row.station;
        BackNo = row.back;
        KeepStation = QString::fromUtf16(row.keep);
        (row.radial ? w.Option1 : w.Option2).setValue(true);
        clipboard.setText(QString::fromUtf16(row.text));
        press(w.Command6);
        // No row asks anything, so no scripted answer is queued, and the picks stay cleared.
        EXPECT_TRUE(script().records().empty()) << row.name << ": nothing asked";
        EXPECT_TRUE(clipboard.text().isEmpty()) << row.name << ": the SIMA path empties the clipboard";
        EXPECT_EQ(CalcPick1, 0) << row.name;
    }
}

}  // namespace
}  // namespace tavelcor::surveytest
