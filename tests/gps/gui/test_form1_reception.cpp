// SPDX-License-Identifier: LicenseRef-Tavelcor
// ORBELA's window receiving from a pseudo-terminal: fixes published over the
// link, status words, the watchdog, the workbook cell and macro, the point
// file, the track save and the geoid import.
#include "window_fixture.h"

#include "gps/core/messages.h"
#include "tests/gps/core/message_observer.h"
#include "tests/platform/core/system/write_block.h"

#include "platform/core/workbook/workbook_peer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>

namespace gpstest {
namespace {

using platform::MsgResult;

// A fix `north` thousandths of a minute north of kGgaFields (one is about
// 1.85 m), so that the track keeps it.
QByteArray burstNorth(int north)
{
    // For north 10 the minutes are 39.1234 + 0.010 = 39.1334, printed with four decimals, so the
    // latitude field reads 3539.1334. North 0 gives kGgaFields' own 3539.1234.
    const QByteArray minutes = QByteArray::number(39.1234 + north / 1000.0, 'f', 4);
    // Only the latitude changes. The time, longitude, quality 1, 8 satellites, HDOP 0.9, altitude
    // 45.1 and separation 36.7 stay the same.
    return fixBurst("030000.00,35" + minutes + ",N,13945.6789,E,1,08,0.9,45.1,M,36.7,M,,");
}

using Reception = WindowTest;

TEST_F(Reception, AFixReachesEveryLinkedClientAtOnce)
{
    orbela::Form1& f = form();
    auto first = linkToOrbela();
    auto second = linkToOrbela();
    ASSERT_TRUE(first->client && second->client);
    // Both links are made before the start, so each client first holds the start-up word and then
    // gets the fix text, which makes two texts each.
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_EQ(f.Text7.Text(), kFixText);
    for (const auto* client : {first.get(), second.get()}) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return client->texts.size() == 2; }, kWaitMs));
        EXPECT_EQ(client->texts, (QStringList{QStringLiteral("未接続"), kFixText}));
    }
    // The caption takes its satellite count from the 08 in the GGA.
    EXPECT_EQ(f.Caption(), QStringLiteral("衛星8 NMEA"));
    // The log line shows X, Y and H to three decimals and 8 satellites. The GGA time 030000.00
    // appears as 12:00:00, nine hours on.
    EXPECT_EQ(f.Text8(0).Text(), QStringLiteral("X=-38600.075 Y=-6521.191 H=45.100 衛星=8  12:00:00 単独即位(G)"));
    EXPECT_TRUE(f.Text8(1).Text().isEmpty());
    EXPECT_TRUE(f.Timer1.Enabled()) << "continuous reception re-arms the watchdog";
    // After a fix, the watchdog runs on Text1's design value of 10 s.
    EXPECT_EQ(f.Timer1.Interval(), 10000);
    EXPECT_TRUE(f.MSComm1.PortOpen());
    EXPECT_FALSE(f.Command1.Enabled());
    // The first fix starts the track with one point.
    EXPECT_EQ(f.reception().track().TrackCount(), 1);

    // Every further fix replaces the text, and every client gets it.
    ASSERT_TRUE(receive(burstNorth(10)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->texts.size() == 3 && second->texts.size() == 3; }, kWaitMs));
    EXPECT_EQ(first->texts.last(), f.Text7.Text());
    EXPECT_NE(first->texts.last(), kFixText);
    // The second caption has one more space between the count and NMEA than the first, and the
    // test pins that.
    EXPECT_EQ(f.Caption(), QStringLiteral("衛星8  NMEA"));
    EXPECT_EQ(f.reception().track().TrackCount(), 2);
}

TEST_F(Reception, TenLogLinesThenTheyScroll)
{
    orbela::Form1& f = form();
    startReception();
    QStringList lines;  // the log line of each fix, as it first appeared
    // Eleven fixes, 10 thousandths of a minute (about 18.5 m) apart, fill the ten boxes and then
    // force one scroll.
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(receive(burstNorth(i * 10))) << i;
        // Fixes 0 to 9 go to rows 0 to 9, and the eleventh lands in row 9 after the scroll.
        const int row = std::min(i, 9);
        lines.append(f.Text8(row).Text());
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("X="))) << i;
        // Until the boxes are full, the row below the newest stays empty.
        if (i < 9) {
            EXPECT_TRUE(f.Text8(i + 1).Text().isEmpty()) << i;
        }
    }
    // Eleven distinct texts show that each fix got its own line and that none overwrote another
    // before the scroll.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 11) << "every fix has its own line";
    // The eleventh fix moved the boxes up by one.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(f.Text8(row).Text(), lines[row + 1]) << row;
    // LogLine is the index of the newest row, which is 9 once the ten boxes are full.
    EXPECT_EQ(f.reception().log().LogLine(), 9);
}

TEST_F(Reception, AReceiverThatIsNotReadyShowsTheStatusWord)
{
    orbela::Form1& f = form();
    auto gps = linkToOrbela();
    ASSERT_NE(gps->client, nullptr);
    startReception();
    // The GGA has quality 0 and 2 satellites, so the window shows the not-ready word in the
    // status, caption and log instead of coordinates.
    ASSERT_TRUE(receive(fixBurst("030000.00,3539.1234,N,13945.6789,E,0,02,0.9,45.1,M,36.7,M,,")));
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("準備中"));
    EXPECT_EQ(f.Caption(), QStringLiteral("準備中 NMEA"));
    EXPECT_EQ(f.Text8(0).Text(), QStringLiteral("ＧＰＳは受信準備中です"));
    // The port stays open for later fixes, but without a fix the watchdog is not armed.
    EXPECT_FALSE(f.Timer1.Enabled()) << "no fix: the watchdog stays off";
    EXPECT_TRUE(f.MSComm1.PortOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.contains(QStringLiteral("準備中")); }, kWaitMs));
}

TEST_F(Reception, ABufferWithoutGgaEndsReception)
{
    orbela::Form1& f = form();
    startReception();
    script->expectMessage(MsgResult::Ok, QStringLiteral("通信条件を見直してください"));
    // The buffer's only GGA has the GN talker, which does not count as the GGA looked for, so the
    // buffer ends reception with the message.
    ASSERT_TRUE(receive(nmea("GPRMC,030000.00,A,3539.1234,N,13945.6789,E,0.0,0.0,020524,,,A")
                        + nmea("GNGGA," + kGgaFields)));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("未接続")) << "the fix item keeps its last text";
}

TEST_F(Reception, ABadChecksumShowsNothing)
{
    orbela::Form1& f = form();
    startReception();
    QByteArray burst = fixBurst();
    // Inserting a 0 after each '*' gives every checksum field three characters, which no
    // sentence's checksum can match.
    burst.replace("*", "*0");  // every checksum now wrong
    // The trailing spaces add bytes without adding a sentence.
    ASSERT_TRUE(receive(burst + QByteArray(40, ' ')));
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("未接続"));
    // No sentence passes, so nothing is logged, kept or shown, and the watchdog is not armed.
    EXPECT_TRUE(f.Text8(0).Text().isEmpty());
    EXPECT_EQ(f.reception().track().TrackCount(), 0);
    EXPECT_FALSE(f.Timer1.Enabled());
}

TEST_F(Reception, SingleReadingSavesOnePointAndStops)
{
    orbela::Form1& f = form();
    auto gps = linkToOrbela();
    ASSERT_NE(gps->client, nullptr);
    // Option2 reads once, and Option4 selects the point line form checked below.
    f.Option2.setValue(true);
    f.Option4.setValue(true);
    f.Text3.setText(inHome(QStringLiteral("point.csv")));
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    // The point line gives X -38600.075 and Y -6521.191 to one decimal.
    EXPECT_EQ(fileBytes(inHome(QStringLiteral("point.csv"))), QByteArray("G1,-38600.1,-6521.2,0,20\r\n"));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("中断"));
    EXPECT_EQ(f.Caption(), QStringLiteral("中断 ORBELA"));
    // The client gets three texts: the start-up word, the fix, and the stop word that the single
    // reading ends with.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 3; }, kWaitMs));
    EXPECT_EQ(gps->texts, (QStringList{QStringLiteral("未接続"), kFixText, QStringLiteral("中断")}));
}

TEST_F(Reception, APointFileThatCannotBeWrittenIsDropped)
{
    orbela::Form1& f = form();
    f.Option2.setValue(true);
    // The folder does not exist, so the point file cannot be opened, and the message ends with the
    // system's text for ENOENT.
    f.Text3.setText(inHome(QStringLiteral("missing/folder/point.csv")));
    startReception();
    script->expectMessage(MsgResult::Ok, QStringLiteral("保存先のディレクトリが見つかりません。\n")
                                             + inHome(QStringLiteral("missing/folder/point.csv")) + u'\n'
                                             + qt_error_string(ENOENT));
    // The message comes after the fix is shown and published, and before
    // the path is cleared.
    QString text7AtMessage, captionAtMessage, text3AtMessage;
    // The observer runs when the message box is asked for, so the captures show the order: the fix
    // is shown and published first, and the path is still in Text3 and cleared only after the
    // message.
    const ScopedMessageObserver observer([&](const platform::MessageRequest&) {
        text7AtMessage = f.Text7.Text();
        captionAtMessage = f.Caption();
        text3AtMessage = f.Text3.Text();
    });
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_EQ(text7AtMessage, kFixText);
    EXPECT_EQ(captionAtMessage, QStringLiteral("衛星8 NMEA"));
    EXPECT_EQ(text3AtMessage, inHome(QStringLiteral("missing/folder/point.csv")));
    EXPECT_TRUE(f.Text3.Text().isEmpty());
    // Dropping the point file also stops reception, as the stop word in Text7 shows.
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("中断"));
}

TEST_F(Reception, CountedReceptionKeepsTheWatchdogOff)
{
    orbela::Form1& f = form();
    // Counted reception arms the watchdog at start, but its first fix switches the watchdog off
    // while the port stays open.
    f.Option7.setValue(true);  // １０
    startReception();
    EXPECT_TRUE(f.Timer1.Enabled());
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_TRUE(f.MSComm1.PortOpen());
}

TEST_F(Reception, TheWatchdogTickStopsASilentPort)
{
    orbela::Form1& f = form();
    auto gps = linkToOrbela();
    ASSERT_NE(gps->client, nullptr);
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ＧＰＳの出力データが確認できません。通信状態を確認してください。"));
    // Timer() runs the tick handler at once, without waiting for the interval.
    f.Timer1.Timer();
    ASSERT_EQ(script->records().size(), 1u);
    EXPECT_EQ(script->records()[0].title, QStringLiteral("ORBELAメッセージ"));
    // The watchdog's warning is system-modal, has only an OK button and carries the ORBELA message
    // title.
    EXPECT_TRUE(script->records()[0].systemModal);
    EXPECT_EQ(script->records()[0].buttons, platform::MsgButtons::OkOnly);
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("未接続"));
    EXPECT_EQ(f.Caption(), QStringLiteral("NMEA未接続"));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    // The window stays visible after the warning.
    EXPECT_TRUE(f.Visible());
    // The third published text is the not-connected word again, after the start-up word and the
    // fix.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 3; }, kWaitMs));
    EXPECT_EQ(gps->texts.last(), QStringLiteral("未接続"));
}

TEST_F(Reception, TheWatchdogFiresWhenNoDataComesAfterTheStart)
{
    orbela::Form1& f = form();
    // 0.2 s gives a 200 ms watchdog, and nothing is fed, so it fires on its own soon after the
    // start.
    f.Text1.setText(QStringLiteral("0.2"));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ＧＰＳの出力データが確認できません。通信状態を確認してください。"));
    startReception();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !script->records().empty(); }, kWaitMs));
    EXPECT_EQ(f.Caption(), QStringLiteral("NMEA未接続"));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    // One warning only: the watchdog that gave it is off and stopped.
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_FALSE(f.Timer1.isRunning());
    // A second tick would have added a second record.
    EXPECT_EQ(script->records().size(), 1u);
}

TEST_F(Reception, TheWorkbookCellSwitchesTheHandOver)
{
    // WorkbookPeer answers as a running spreadsheet with one workbook, one sheet, the Orbela macro
    // and 9999 in R4C24 of that sheet.
    platform::WorkbookPeer excel;
    excel.setWorkbooks({QStringLiteral("WEMBRA.XLS")});
    excel.setWorksheets({QStringLiteral("境界")});
    excel.setMacro(QStringLiteral("Orbela"));
    excel.setCell(QStringLiteral("境界"), QStringLiteral("R4C24"), QStringLiteral("9999"));
    ASSERT_TRUE(excel.start());

    orbela::Form1& f = form();
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    // The cell link is made at the receive event; the cell's value then
    // switches the hand-over on for the next fix.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Check1.Value() == 1; }, kWaitMs));
    EXPECT_EQ(f.Text10.Text(), QStringLiteral("9999"));
    // The first fix finds the box unticked, so no macro is called yet.
    EXPECT_TRUE(excel.calls().empty());

    ASSERT_TRUE(receive(fixBurst()));
    const auto calls = excel.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, QStringLiteral("Orbela"));
    // The arguments are, in order, X, Y, the 45.1 altitude, the 8 satellites as a byte, the time
    // string, quality 1 as a byte, HDOP 0.9 as a float and a float 0.
    const QVariantList expected{-38600.075, -6521.191, 45.1, QVariant::fromValue<quint8>(8),
                                QStringLiteral(" 12:00:00"), QVariant::fromValue<quint8>(1),
                                QVariant::fromValue(0.9f), QVariant::fromValue(0.0f)};
    EXPECT_EQ(calls[0].arguments, expected);
    // The log row still starts with X=, so the call counted as a success.
    EXPECT_EQ(f.Text8(0).Text().left(2), QStringLiteral("X=")) << "no failure logged";

    excel.setCell(QStringLiteral("境界"), QStringLiteral("R4C24"), QStringLiteral("0"));
    // Setting the cell to 0 unticks the box, and after that the next fix calls the macro no more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Check1.Value() == 0; }, kWaitMs));
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_EQ(excel.calls().size(), 1u);
}

TEST_F(Reception, WithoutTheSpreadsheetProgramEachFixLogsTheFailure)
{
    orbela::Form1& f = form();
    auto gps = linkToOrbela();
    ASSERT_NE(gps->client, nullptr);
    // Ticking Check1 by hand asks for the hand-over when no spreadsheet program is there to reach.
    f.Check1.setValue(1);
    startReception();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(receive(burstNorth(i * 10)));
        // Each fix puts the failure text in row 0, yet the fix is still kept and published.
        EXPECT_EQ(f.Text8(0).Text(), QStringLiteral("エクセルへのリンクに失敗しました")) << i;
    }
    EXPECT_EQ(f.reception().track().TrackCount(), 2) << "the fixes are still kept";
    EXPECT_TRUE(f.Text8(1).Text().startsWith(QStringLiteral("X=")));
    // The three texts are the start-up word and both fixes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.size() == 3; }, kWaitMs));
    EXPECT_EQ(f.Check1.Value(), 1);
}

TEST_F(Reception, AWorkbookWithoutTheMacroLogsTheFailure)
{
    // This workbook has no Orbela macro, so the call is tried, counted by the peer, and fails.
    platform::WorkbookPeer excel;
    excel.setWorkbooks({QStringLiteral("Book1")});
    excel.setWorksheets({QStringLiteral("Sheet1")});
    ASSERT_TRUE(excel.start());
    orbela::Form1& f = form();
    f.Check1.setValue(1);
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_EQ(f.Text8(0).Text(), QStringLiteral("エクセルへのリンクに失敗しました"));
    EXPECT_EQ(excel.calls().size(), 1u);
    // The failure does not stop the fix from being shown.
    EXPECT_EQ(f.Text7.Text(), kFixText);
}

TEST_F(Reception, TheCellTicksTheBoxOnlyFor9999)
{
    orbela::Form1& f = form();
    // Only a leading number equal to 9999 ticks the box: "9999.0", " 9999" and "9999abc" do, while
    // "99990", "9998", an empty text and "text" do not.
    const std::pair<const char*, int> rows[] = {
        {"9999", 1}, {"9998", 0}, {"9999.0", 1}, {"", 0}, {" 9999", 1}, {"text", 0}, {"9999abc", 1}, {"99990", 0},
    };
    for (const auto& [text, expected] : rows) {
        f.Text10.setText(QString::fromUtf8(text));
        EXPECT_EQ(f.Check1.Value(), expected) << text;
    }
}

TEST_F(Reception, TheClockBoxAsksOnceAndIsUntickedWhateverTheAnswer)
{
    orbela::Form1& f = form();
    FakeClock clock;
    // The GGA time 03:00:00 is 45 min after this clock's 02:15:00, more than the 30 min that
    // prompts the question.
    clock.mNow = QDateTime(QDate(2024, 5, 2), QTime(2, 15, 0), Qt::UTC);  // 45 min behind
    f.setClock(&clock);
    f.Check2.setValue(1);
    startReception();
    // Answering No leaves the clock as it is, so mSetTo stays empty.
    script->expectMessage(MsgResult::No, QStringLiteral("システム時刻が30分以上ずれているので調整します"));
    int boxAtQuestion = -1;
    const ScopedMessageObserver observer([&](const platform::MessageRequest&) { boxAtQuestion = f.Check2.Value(); });
    ASSERT_TRUE(receive(fixBurst()));
    EXPECT_EQ(boxAtQuestion, 0) << "the box is unticked before the question";
    EXPECT_EQ(f.Check2.Value(), 0);
    EXPECT_TRUE(clock.mSetTo.empty());
    EXPECT_EQ(f.Text7.Text(), kFixText);
    // With the box now unticked, a later fix asks nothing.
    ASSERT_TRUE(receive(burstNorth(10)));  // no second question
    // The form must not keep a pointer to clock, a local that ends with the test.
    f.setClock(nullptr);
}

TEST_F(Reception, SavingTheTrackNeedsTwoPoints)
{
    orbela::Form1& f = form();
    startReception();
    // One fix gives one track point.
    ASSERT_TRUE(receive(fixBurst()));
    const QString path = inHome(QStringLiteral("track.csv"));
    // The chooser returns path, and the path lands in Text3 before the lack of data is reported.
    script->expectOpenFile(path);
    script->expectMessage(MsgResult::Ok, QStringLiteral("データがありません"));
    f.Command3.setValue(true);
    EXPECT_EQ(f.Text3.Text(), path);
    // A save that has nothing to write leaves reception running and creates no file.
    EXPECT_TRUE(f.MSComm1.PortOpen()) << "reception goes on";
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Reception, SavingTheTrackStopsReceptionAndWritesTheFile)
{
    orbela::Form1& f = form();
    f.Option4.setValue(true);  // ＴＹＰＥ１
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    ASSERT_TRUE(receive(burstNorth(10)));
    const QString path = inHome(QStringLiteral("track.csv"));
    const QString lastFix = f.Text7.Text();
    script->expectOpenFile(path);
    f.Command3.setValue(true);
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    const QByteArray written = fileBytes(path);
    // TYPE1 lines hold the number, X, Y, an empty field and 20. The second point, about 18.5 m
    // north, has X near -38600.075 + 18.52 ≈ -38581.6, so only its integer part is pinned.
    const QRegularExpression lines(QStringLiteral("^1,-38600.075,-6521.191,,20\r\n2,-38581.\\d+,-6521.\\d+,,20\r\n$"));
    EXPECT_TRUE(lines.match(QString::fromLatin1(written)).hasMatch()) << written.toStdString();
    // Stopping to save does not reset the status text.
    EXPECT_EQ(f.Text7.Text(), lastFix) << "the fix item keeps its last text";
}

// The track save and the point file onto an existing file that cannot be
// written, in a read-only folder or on a full disk: the message names the
// file and the system's reason on lines of their own, the file stays as it
// was and no part of a new one is left. The track save stops reception all
// the same; the point file is dropped.
using testing_support::WriteBlock;
enum class Written { TrackSave, PointFile };

// Each row gives one failure case: which write is made, how it is blocked, and the errno whose
// text the message must quote.
struct FileFailureRow {
    const char* name;
    Written written;
    WriteBlock block;
    int error;  // what the system says
};

// Names the row in the messages of a failed case.
void PrintTo(const FileFailureRow& row, std::ostream* out)
{
    *out << row.name;
}

// The test is parameterised over the rows listed below it.
class FileFailure : public WindowTest, public ::testing::WithParamInterface<FileFailureRow> {};

TEST_P(FileFailure, IsNamedWithTheReasonAndTheOldFileStays)
{
    const FileFailureRow& row = GetParam();
    orbela::Form1& f = form();
    const QString folder = inHome(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/gps.csv");
    {
        // An existing file with known contents lets the test check afterwards that a failed write
        // left it untouched.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    f.Option4.setValue(true);  // ＴＹＰＥ１
    const QString firstLine = row.written == Written::TrackSave
                                  ? QStringLiteral("保存に失敗しました")
                                  : QStringLiteral("保存先のディレクトリが見つかりません。");
    // The track save needs two points and an answer from the chooser. The point file needs only
    // Option2 and the path, and its write is made on the next fix.
    if (row.written == Written::TrackSave) {
        startReception();
        ASSERT_TRUE(receive(fixBurst()));
        ASSERT_TRUE(receive(burstNorth(10)));
        script->expectOpenFile(path);
    } else {
        f.Option2.setValue(true);  // １回
        f.Text3.setText(path);
        startReception();
    }
    script->expectMessage(MsgResult::Ok, firstLine + u'\n' + path + u'\n' + qt_error_string(row.error));
    {
        // The block on folder lasts only for this scope, so the old file can be read back
        // afterwards.
        const testing_support::ScopedWriteBlock blocked(row.block, folder, 0);
        ASSERT_TRUE(blocked.isActive());
        if (row.written == Written::TrackSave)
            f.Command3.setValue(true);
        else
            ASSERT_TRUE(receive(fixBurst()));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Listing hidden files as well shows that no temporary or partial file was left next to
    // gps.csv.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gps.csv")});
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.Timer1.Enabled());
    // The track save keeps the chosen path, while the failed point file clears it.
    if (row.written == Written::TrackSave)
        EXPECT_EQ(f.Text3.Text(), path);
    else
        EXPECT_TRUE(f.Text3.Text().isEmpty()) << "no further point files until a new one is chosen";
}

// Four cases cover each of the two writes under both blocks, and the last argument turns each
// row's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Files, FileFailure,
    ::testing::Values(
        FileFailureRow{"TrackSaveIntoAReadOnlyFolder", Written::TrackSave, WriteBlock::ReadOnlyFolder, EACCES},
        FileFailureRow{"TrackSaveOntoAFullDisk", Written::TrackSave, WriteBlock::FullDisk, EFBIG},
        FileFailureRow{"PointFileIntoAReadOnlyFolder", Written::PointFile, WriteBlock::ReadOnlyFolder, EACCES},
        FileFailureRow{"PointFileOntoAFullDisk", Written::PointFile, WriteBlock::FullDisk, EFBIG}),
    [](const ::testing::TestParamInfo<FileFailureRow>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Reception, CancellingTheChooserDropsThePointFile)
{
    orbela::Form1& f = form();
    // With Option2 chosen, Command3 opens the chooser, and cancelling it empties Text3.
    f.Option2.setValue(true);
    f.Text3.setText(inHome(QStringLiteral("point.csv")));
    script->expectOpenFile(std::nullopt);
    f.Command3.setValue(true);
    EXPECT_TRUE(f.Text3.Text().isEmpty());
    startReception();
    ASSERT_TRUE(receive(fixBurst()));
    // With no path, the fix writes no point file.
    EXPECT_FALSE(QFile::exists(inHome(QStringLiteral("point.csv"))));
}

TEST_F(Reception, ImportingTheGeoidModelCorrectsTheHeights)
{
    orbela::Form1& f = form();
    const QString source = QStringLiteral(TAVELCOR_TEST_DATA "/gps/grid_3x4.asc");
    // The chooser answers with the sample grid from the test data.
    script->expectOpenFile(source, QStringLiteral("ジオイドモデル"));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ジオイドファイルを呼び出します"));
    f.Command5.setValue(true);
    // After the import, the label shows, the model's two files sit in the program folder, and the
    // pointer is back to the default.
    EXPECT_TRUE(f.Label9.Visible());
    EXPECT_EQ(f.reception().geoid().GeoidAscPath(), inHome(QStringLiteral("gsigeome.asc")));
    EXPECT_EQ(f.reception().geoid().GeoidTmpPath(), inHome(QStringLiteral("gsigeome.tmp")));
    EXPECT_TRUE(QFile::exists(inHome(QStringLiteral("gsigeome.tmp"))));
    EXPECT_EQ(f.MousePointer(), platform::pointer::Default);

    // A model in place: the next import asks first; No changes nothing.
    script->expectMessage(MsgResult::No, QStringLiteral("既存のジオイドモデルを書き換えますか？"));
    // Answering No leaves the model in place and available.
    f.Command5.setValue(true);
    EXPECT_TRUE(f.reception().geoid().isAvailable());

    // A fix on the model's south-west node (35° N, 139° E, 36.1 m in
    // grid_3x4.asc): altitude 45.1 + separation 36.7 - 36.1 = 45.7 m.
    startReception();
    ASSERT_TRUE(receive(fixBurst("030000.00,3500.0000,N,13900.0000,E,1,08,0.9,45.1,M,36.7,M,,")));
    // The text has ten comma-separated fields, and index 2 holds the corrected height.
    const QStringList fields = f.Text7.Text().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 10) << f.Text7.Text().toStdString();
    EXPECT_EQ(fields[2].trimmed(), QStringLiteral("45.700"));
}

TEST_F(Reception, AnUnreadableGeoidModelSwitchesTheCorrectionOff)
{
    orbela::Form1& f = form();
    // The chooser names a file that does not exist.
    script->expectOpenFile(inHome(QStringLiteral("no-such-model.asc")));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ジオイドモデルファイルが読み込めませんでした"));
    f.Command5.setValue(true);
    // A model that cannot be read is not used, so the label stays hidden.
    EXPECT_FALSE(f.Label9.Visible());
    EXPECT_FALSE(f.reception().geoid().isAvailable());
}

}  // namespace
}  // namespace gpstest
