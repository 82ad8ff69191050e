// SPDX-License-Identifier: LicenseRef-Tavelcor
// The measurement of a picked point by the field workbook, through the
// point panel's two workbook buttons, against a scripted workbook peer that
// puts its reply on the clipboard during the macro run or a little later.
#include "survey_fixture.h"

#include "main/core/state/edit_history.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/gui/edit/edit_wiring.h"
#include "main/gui/edit/point_panel.h"
#include "main/gui/interact/mode_options.h"
#include "main/gui/survey/workbook_measure.h"
#include "platform/core/text/strings.h"
#include "platform/core/workbook/workbook_peer.h"
#include "tests/support/shared_clipboard.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace tavelcor::surveytest {
namespace {

// Messages the tests expect: workbook not running, another workbook open, the same name measured
// again, and the one reply that counts as measured.
const QString kNotRunning = QStringLiteral("WEMBRA.XLSを起動して下さい");
const QString kForeignBook =
    QStringLiteral("WEMBRA.XLSを起動して下さい。他のブックが起動しているときは、それらを閉じて下さい。");
const QString kAgain = QStringLiteral("続けて同じ名称のポイントを測ろうとしています。観測しますか?");
const QString kMeasured = QStringLiteral("測定済");

using testsupport::SharedClipboard;

// Fixture: the edit and mode-option handlers are wired to the plot, and the survey code reads the
// same clipboard that the peer's macros write to. Points B1 and B2 are set up, and the peer offers
// one workbook and one sheet but is not started.
class Measure : public SurveyTest {
protected:
    void SetUp() override
    {
        SurveyTest::SetUp();
        addPlotWiring(wireEdit);
        addPlotWiring(wireModeOptions);
        surveyServices().clipboard = &shared;
        // measureServices is reset both here and in TearDown, so a clockMs that one test replaces
        // never reaches the next test.
        measureServices() = MeasureServices{};
        putPoint(1, QStringLiteral("B1"), -20.0, -20.0);
        putPoint(2, QStringLiteral("B2"), 10.0, 5.0);
        peer.setWorkbooks({QStringLiteral("WEMBRA.XLS")});
        peer.setWorksheets({QStringLiteral("境界")});
    }

    void TearDown() override
    {
        // The delayed writer captures this and writes to shared, so it is joined before the
        // fixture's members are destroyed.
        if (late.joinable())
            late.join();
        measureServices() = MeasureServices{};
        SurveyTest::TearDown();
    }

    // Gives point i a name and coordinates, clears PointName2, sets PointMark to 2, and only ever
    // raises PointCount.
    static void putPoint(int i, const QString& name, double x, double y)
    {
        PointName[i] = name;
        PointName2[i].clear();
        PointX[i] = x;
        PointY[i] = y;
        PointMark[i] = 2;
        PointCount = std::max(PointCount, i);
    }

    // The point panel in 属性 with point i picked as the plot picks it.
    Plot& picked(int i)
    {
        // Check12 together with Command20 opens the point panel, and Option9 picks its mode;
        // CurPoint, Text6 and Text7 are then filled as a pick on the plot fills them, with Text7
        // right-trimmed.
        Plot& w = shownPlot();
        w.Check12.setValue(1);
        Command20_Click(w);
        w.Option9.setValue(true);
        CurPoint = i;
        w.Text6.setText(PointName[i]);
        w.Text7.setText(platform::RTrim(PointName2[i]));
        return w;
    }

    // Every macro of the workbook puts `reply` on the clipboard while it runs.
    void replyDuringRun(const QString& reply)
    {
        // All three macros get the same reply, so every settings case of MacroChoice finds its
        // macro.
        for (const char* macro : {"sokutei_f", "Read_f", "sokutei_sdl"})
            peer.setMacro(QString::fromLatin1(macro), [this, reply](const QVariantList&) {
                shared.setText(reply);
                return platform::MacroReply{};
            });
    }

    // The label as the plot draws it: a space, the name, then PointName2.
    static QString label(int i) { return QLatin1Char(' ') + PointName[i] + PointName2[i]; }

    SharedClipboard shared;
    platform::WorkbookPeer peer;
    // Thread for replies that come after the macro has returned; TearDown joins it.
    std::thread late;
};

// Both buttons are tried: with CurPoint 0 and a blank Text6 the first message appears, and with
// CurPoint 0 but a name in Text6 the second one appears.
TEST_F(Measure, WithoutAPickedPointItAsksForOne)
{
    for (const bool viaRecordButton : {false, true}) {
        SCOPED_TRACE(viaRecordButton);
        Plot& w = picked(2);
        CurPoint = 0;
        w.Text6.setText(QStringLiteral("  "));
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("ポイントが選択されていません"));
        click(viaRecordButton ? w.Command43 : w.Command31);
        w.Text6.setText(QStringLiteral("B2"));
        script().expectMessage(platform::MsgResult::Ok, QStringLiteral("ポイントを再度選択してください"));
        click(viaRecordButton ? w.Command43 : w.Command31);
    }
}

// A pick that names no slot of the point table is no pick: nothing is
// read from beyond the table.
TEST_F(Measure, APickBeyondThePointTableAsksForANewPick)
{
    replyDuringRun(kMeasured);
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    // One past the last slot of the point table: the user is asked to pick again and no macro
    // runs.
    CurPoint = kPointTop + 1;
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("ポイントを再度選択してください"));
    click(w.Command43);
    EXPECT_TRUE(peer.calls().empty());
}

// Without a running peer, both buttons ask for the workbook to be started; the clipboard and
// PointName2 stay untouched.
TEST_F(Measure, WithoutTheSpreadsheetProgramItAsksToStartTheWorkbook)
{
    Plot& w = picked(2);
    shared.setText(QStringLiteral("untouched"));
    script().expectMessage(platform::MsgResult::Ok, kNotRunning);
    click(w.Command31);
    script().expectMessage(platform::MsgResult::Ok, kNotRunning);
    click(w.Command43);
    EXPECT_EQ(shared.text(), QStringLiteral("untouched"));
    EXPECT_EQ(PointName2[2], QString());
}

// A second workbook in either order gives kForeignBook, and no macro runs at all.
TEST_F(Measure, AnotherOpenWorkbookInEitherOrderStopsTheMeasurement)
{
    replyDuringRun(kMeasured);
    ASSERT_TRUE(peer.start());
    const QStringList orders[] = {{QStringLiteral("WEMBRA.XLS"), QStringLiteral("Book1.xlsx")},
                                  {QStringLiteral("Book1.xlsx"), QStringLiteral("WEMBRA.XLS")}};
    for (const QStringList& books : orders) {
        SCOPED_TRACE(books.join(u',').toStdString());
        peer.setWorkbooks(books);
        Plot& w = picked(2);
        script().expectMessage(platform::MsgResult::Ok, kForeignBook);
        click(w.Command31);
    }
    EXPECT_TRUE(peer.calls().empty());
    EXPECT_EQ(PointName2[2], QString());
}

// One settings case: CollectorSdl, RecordMain, which button is clicked, and the macro that must
// run.
struct MacroCase {
    const char* name;
    int collectorSdl;
    int recordMain;
    bool recordButton;
    const char* macro;
};

class MacroChoice : public Measure, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(MacroChoice, RunsTheMacroTheSettingsNameWithThePointsName)
{
    const MacroCase& c = GetParam();
    CollectorSdl = static_cast<std::uint8_t>(c.collectorSdl);
    RecordMain = static_cast<std::uint8_t>(c.recordMain);
    replyDuringRun(kMeasured);
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    click(c.recordButton ? w.Command43 : w.Command31);
    const std::vector<platform::MacroCall> calls = peer.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, QString::fromLatin1(c.macro));
    EXPECT_EQ(calls[0].arguments, QVariantList{QStringLiteral("B2")});
    EXPECT_TRUE(peer.isVisible()) << "the spreadsheet program is shown";
}

// With CollectorSdl 1 the macro is always sokutei_sdl. Otherwise, with RecordMain 0, Command31
// runs sokutei_f and Command43 runs Read_f, and RecordMain 1 swaps the two. Each case is named
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Settings, MacroChoice,
    ::testing::Values(MacroCase{"observe_first_cancel_button", 0, 0, false, "sokutei_f"},
                      MacroCase{"observe_first_record_button", 0, 0, true, "Read_f"},
                      MacroCase{"record_first_cancel_button", 0, 1, false, "Read_f"},
                      MacroCase{"record_first_record_button", 0, 1, true, "sokutei_f"},
                      MacroCase{"sdl_cancel_button", 1, 0, false, "sokutei_sdl"},
                      MacroCase{"sdl_record_button", 1, 1, true, "sokutei_sdl"}),
    [](const ::testing::TestParamInfo<MacroCase>& paramInfo) { return std::string(paramInfo.param.name); });

// "S  " is right-trimmed to "S" and gets 済 appended; LastMeasured takes the point's name, the
// clipboard is emptied, the pick stays, no undo step is added, and the label is then printed in
// red.
TEST_F(Measure, TheReplyMeasuredMarksThePointAndEmptiesTheClipboard)
{
    PointName2[2] = QStringLiteral("S  ");
    replyDuringRun(kMeasured);
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    w.Text7.setText(QStringLiteral("S"));
    crtplot();
    click(w.Command31);
    EXPECT_EQ(w.Text7.Text(), QStringLiteral("S済"));
    EXPECT_EQ(PointName2[2], QStringLiteral("S済")) << "right-trimmed, then marked";
    EXPECT_EQ(LastMeasured, QStringLiteral("B2"));
    EXPECT_EQ(shared.text(), QString());
    EXPECT_EQ(CurPoint, 2);
    EXPECT_EQ(UndoPos, 0) << "no history step";
    EXPECT_TRUE(printedAt(10.0, 5.0, label(2), platform::QBColor(12))) << "the measured label in red";
}

// The macro returns at once and the reply lands 300 ms later from another thread; that is within
// the wait, so the empty PointName2 becomes 済.
TEST_F(Measure, AReplyWrittenAfterTheRunWithinTheWaitCounts)
{
    peer.setMacro(QStringLiteral("Read_f"), [this](const QVariantList&) {
        late = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            shared.setText(QStringLiteral("測定済"));
        });
        return platform::MacroReply{};
    });
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    click(w.Command43);
    EXPECT_EQ(PointName2[2], QStringLiteral("済"));
}

// At each look at the clock during the wait, the replaced clockMs records whether the zero-delay
// timer has already run. It must not have run, so the wait processes no pending events; the timer
// only fires at processEvents afterwards.
TEST_F(Measure, TheWaitLetsNoOtherEventRun)
{
    peer.setMacro(QStringLiteral("sokutei_f"), [this](const QVariantList&) {
        late = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            shared.setText(QStringLiteral("測定済"));
        });
        return platform::MacroReply{};
    });
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    bool fired = false;
    bool firedDuringWait = false;
    measureServices().clockMs = [&] {
        firedDuringWait = firedDuringWait || fired;
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    QTimer::singleShot(0, [&fired] { fired = true; });
    Command31_Click(w);
    EXPECT_EQ(PointName2[2], QStringLiteral("済"));
    EXPECT_FALSE(firedDuringWait) << "a timer due at once waits until the measurement ends";
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

// Any other reply, including 測定済 followed by CR LF, is shown as a message as it stands; nothing is
// marked, LastMeasured stays empty, and the clipboard is still cleared.
TEST_F(Measure, AnyOtherReplyIsShownAsItStands)
{
    ASSERT_TRUE(peer.start());
    for (const QString& reply : {QStringLiteral("測定済\r\n"), QStringLiteral("TSと通信できません")}) {
        SCOPED_TRACE(reply.toStdString());
        replyDuringRun(reply);
        Plot& w = picked(2);
        script().expectMessage(platform::MsgResult::Ok, reply);
        click(w.Command31);
        EXPECT_EQ(PointName2[2], QString());
        EXPECT_EQ(w.Text7.Text(), QString());
        EXPECT_EQ(shared.text(), QString());
        EXPECT_EQ(LastMeasured, QString());
    }
}

TEST_F(Measure, NoReplyWithinFiveSecondsEndsSilently)
{
    // A clock that runs a second per look: the reply written at the sixth
    // look comes after the wait.
    auto looks = std::make_shared<std::atomic<int>>(0);
    // Look n reads n × 1000 ms, and the macro writes no reply at all; at least six looks, from 0
    // to 5000 ms, show that the wait runs its full five seconds and then ends without a message.
    measureServices().clockMs = [looks] { return std::int64_t(1000) * looks->fetch_add(1); };
    peer.setMacro(QStringLiteral("sokutei_f"));
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    click(w.Command31);
    EXPECT_GE(looks->load(), 6);
    EXPECT_EQ(PointName2[2], QString());
    EXPECT_EQ(w.Text7.Text(), QString());
    EXPECT_TRUE(script().records().empty());
}

TEST_F(Measure, AReplyJustInsideTheWaitIsTaken)
{
    // Five seconds after the start the wait still looks once more.
    auto looks = std::make_shared<std::atomic<int>>(0);
    // From look 5 on, the clock stays at 5000 ms; the reply appears at look 6 while the clock
    // still reads 5000 and is taken, so a reading of exactly five seconds still counts as within
    // the wait.
    measureServices().clockMs = [this, looks] {
        const int n = looks->fetch_add(1);
        if (n == 6)
            shared.setText(QStringLiteral("測定済"));
        return std::int64_t(1000) * std::min(n, 5);
    };
    peer.setMacro(QStringLiteral("sokutei_f"));
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    click(w.Command31);
    EXPECT_EQ(PointName2[2], QStringLiteral("済"));
}

// With LastMeasured equal to B2, the first click asks nothing and marks 済. After Text6 is set to
// B2 again, the question appears and No sends nothing; Yes sends the trimmed name with X appended,
// " B2 " giving "B2X", and adds a second 済.
TEST_F(Measure, ASecondMeasurementAsksOnlyWhenTheFieldShowsTheMark)
{
    replyDuringRun(kMeasured);
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    LastMeasured = QStringLiteral("B2");
    // No mark in the field: no question, the name as it stands.
    click(w.Command31);
    ASSERT_EQ(PointName2[2], QStringLiteral("済"));

    // Marked now: the question; No sends nothing.
    w.Text6.setText(QStringLiteral("B2"));
    script().expectMessage(platform::MsgResult::No, kAgain);
    click(w.Command31);
    EXPECT_EQ(peer.calls().size(), 1u);

    // Yes sends the trimmed name with "X" and marks the point once more.
    PointName[2] = QStringLiteral(" B2 ");
    w.Text6.setText(QStringLiteral("B2"));
    script().expectMessage(platform::MsgResult::Yes, kAgain);
    click(w.Command31);
    const std::vector<platform::MacroCall> calls = peer.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].arguments, QVariantList{QStringLiteral("B2X")});
    EXPECT_EQ(PointName2[2], QStringLiteral("済済"));
    EXPECT_EQ(w.Text7.Text(), QStringLiteral("済済"));
}

// A failure from Read_f is reported with this message, and PointName2 stays empty.
TEST_F(Measure, AFailingMacroIsReported)
{
    peer.setMacro(QStringLiteral("Read_f"),
                  [](const QVariantList&) { return platform::MacroReply::failure(QStringLiteral("no such macro")); });
    ASSERT_TRUE(peer.start());
    Plot& w = picked(2);
    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("wembraに　X が入らなかったかもしれません"));
    click(w.Command43);
    EXPECT_EQ(PointName2[2], QString());
}

}  // namespace
}  // namespace tavelcor::surveytest
