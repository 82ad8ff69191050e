// SPDX-License-Identifier: LicenseRef-Tavelcor
// ORBELA's window: the serial port's fields, start and stop, the port
// search over ports 1 to 16 and the busy wait.
#include "window_fixture.h"

#include "gps/core/messages.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

namespace gpstest {
namespace {

using namespace std::chrono_literals;
using platform::MsgResult;

using Port = WindowTest;

// Starting from the design rate 38400, seven double clicks walk a ring of seven rates and end
// where they began. A rate outside the ring, such as 2400, steps to the ring's first entry, 1200.
TEST_F(Port, DoubleClickingTheBaudFieldStepsTheRate)
{
    orbela::Form1& f = form();
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        QTest::mouseDClick(f.Text4.widget(), Qt::LeftButton);
        seen.append(f.Text4.Text());
    }
    EXPECT_EQ(seen, (QStringList{"57600", "115200", "1200", "4800", "9600", "19200", "38400"}));
    f.Text4.setText(QStringLiteral("2400"));
    QTest::mouseDClick(f.Text4.widget(), Qt::LeftButton);
    EXPECT_EQ(f.Text4.Text(), QStringLiteral("1200"));
}

// The double click changes only the field. The open port still runs at 38400 until Command2 stops
// it and Command1 starts again, and that start reads 57600 from Text4.
TEST_F(Port, AnOpenPortKeepsItsRateUntilTheNextStart)
{
    orbela::Form1& f = form();
    startReception();
    QTest::mouseDClick(f.Text4.widget(), Qt::LeftButton);
    EXPECT_EQ(f.Text4.Text(), QStringLiteral("57600"));
    EXPECT_EQ(f.MSComm1.Settings(), QStringLiteral("38400,N,8,1"));
    f.Command2.setValue(true);
    f.Command1.setValue(true);
    EXPECT_EQ(f.MSComm1.Settings(), QStringLiteral("57600,N,8,1"));
}

TEST_F(Port, ThresholdFieldSetsTheThresholdAtOnce)
{
    orbela::Form1& f = form();
    // Text6 counts hundreds of bytes, so "5" gives 500 and "0.5" gives 50. "327.67" gives 32767,
    // the largest value a signed 16-bit integer holds, while "400" (40000) and "-1" are refused.
    const std::pair<const char*, int> rows[] = {{"5", 500}, {"0.5", 50}, {"3", 300},
                                                // refused: the threshold in force stays
                                                {"400", 300}, {"-1", 300}, {"327.67", 32767}};
    // The rows run in order on one form, so each refused row expects the 300 left by the "3"
    // before it.
    for (const auto& [text, expected] : rows) {
        f.Text6.setText(QString::fromUtf8(text));
        EXPECT_EQ(f.MSComm1.RThreshold(), expected) << text;
    }
}

TEST_F(Port, TheThresholdOfAnOpenPortChangesToo)
{
    orbela::Form1& f = form();
    startReception();
    // With the port open the threshold in force is 100. Typing "2" reaches the open port at once
    // as 200, with no restart.
    EXPECT_EQ(f.MSComm1.RThreshold(), 100);
    f.Text6.setText(QStringLiteral("2"));
    EXPECT_EQ(f.MSComm1.RThreshold(), 200);
}

TEST_F(Port, PortFieldTakesFullWidthDigitsAsNarrowOnes)
{
    orbela::Form1& f = form();
    // Full-width digits are rewritten in the field itself, whether one character or several.
    f.Text2.setText(QStringLiteral("３"));
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("3"));
    f.Text2.setText(QStringLiteral("１６"));
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("16"));
}

TEST_F(Port, StartingOnAPortWithoutDeviceReports)
{
    orbela::Form1& f = form();
    // Port 2 has no device here, so the start fails. The message comes, Command1 stays enabled,
    // the port stays closed, and the status and caption keep their start-up values.
    f.Text2.setText(QStringLiteral("2"));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ポートが見つかりません"));
    f.Command1.setValue(true);
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_FALSE(f.Timer1.Enabled()) << "the watchdog is not running";
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("未接続"));
    EXPECT_EQ(f.Caption(), QStringLiteral("ORBELA 1.361"));
}

TEST_F(Port, StartingWithRefusedFieldsReports)
{
    // Each refused field makes the start fail exactly like a port without a device, with the same
    // message.
    const std::pair<const char*, const char*> rows[] = {
        {"Text2", "17"},   // no port 17
        {"Text2", "99999"},  // no 16-bit number
        {"Text4", "0"},    // no baud rate
        {"Text6", "400"},  // a threshold of 40000 bytes
    };
    // Each row gets a fresh form, because destroyAllForms at the end of the loop lets the next
    // form() call build a new window, so one row's refused value never carries into the next.
    for (const auto& [field, value] : rows) {
        orbela::Form1& f = form();
        // Any name other than Text2 or Text4 falls through to Text6.
        platform::TextBox& box = QString::fromUtf8(field) == QStringLiteral("Text2") ? f.Text2
                                 : QString::fromUtf8(field) == QStringLiteral("Text4") ? f.Text4
                                                                                      : f.Text6;
        box.setText(QString::fromUtf8(value));
        script->expectMessage(MsgResult::Ok, QStringLiteral("ポートが見つかりません"));
        f.Command1.setValue(true);
        EXPECT_FALSE(f.MSComm1.PortOpen()) << field << "=" << value;
        EXPECT_TRUE(f.Command1.Enabled());
        EXPECT_FALSE(f.Timer1.Enabled());
        platform::destroyAllForms();
    }
}

TEST_F(Port, StartOpensThePortAndArmsTheWatchdog)
{
    orbela::Form1& f = form();
    // Text1 holds the watchdog time-out in seconds, so "2" becomes a Timer1 interval of 2000 ms.
    f.Text1.setText(QStringLiteral("2"));
    startReception();
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 2000);
    EXPECT_EQ(f.reception().RecvCount(), 0);
    EXPECT_EQ(f.MSComm1.devicePath(), pty.slavePath());
    EXPECT_EQ(f.MSComm1.Settings(), QStringLiteral("38400,N,8,1"));
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("未接続")) << "the start does not change the fix item";
}

// The field shows the time-out in use: one the timer cannot hold is set to
// the nearest limit when reception starts.
TEST_F(Port, ATimeOutTheTimerCannotHoldIsLimitedInTheField)
{
    // Each row holds the typed value, the value shown after the start and the interval in ms. 100
    // s is cut to 65 and gives 65000, 65.535 is kept and gives 65535, -3 becomes 0, and 7 gives
    // 7000.
    const std::tuple<const char*, const char*, int> rows[] = {
        {"100", "65", 65000}, {"65.535", "65.535", 65535}, {"-3", "0", 0}, {"7", "7", 7000}};
    for (const auto& [typed, shown, interval] : rows) {
        orbela::Form1& f = form();
        f.Text1.setText(QStringLiteral("3"));
        // The row's value is typed between a stop and a second start, so the limit is seen as it
        // is applied when reception starts again.
        startReception();
        f.Command2.setValue(true);
        f.Text1.setText(QString::fromUtf8(typed));
        f.Command1.setValue(true);
        EXPECT_TRUE(f.MSComm1.PortOpen()) << typed;
        EXPECT_EQ(f.Text1.Text(), QString::fromUtf8(shown)) << typed;
        EXPECT_TRUE(f.Timer1.Enabled()) << typed;
        EXPECT_EQ(f.Timer1.Interval(), interval) << typed;
        platform::destroyAllForms();
    }
}

TEST_F(Port, StopWithThePortClosedStillSetsTheStatus)
{
    orbela::Form1& f = form();
    // No port is opened here. The stop alone sets the status and the caption, and publishes the
    // stop word to the linked client.
    auto gps = linkToOrbela();
    ASSERT_NE(gps->client, nullptr);
    f.Command2.setValue(true);
    EXPECT_EQ(f.Text7.Text(), QStringLiteral("中断"));
    EXPECT_EQ(f.Caption(), QStringLiteral("中断 ORBELA"));
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gps->texts.contains(QStringLiteral("中断")); }, kWaitMs));
}

TEST_F(Port, StopClosesAnOpenPort)
{
    orbela::Form1& f = form();
    startReception();
    f.Command2.setValue(true);
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_TRUE(f.Command1.Enabled());
}

// Ports: 1 none, 2 a silent device, 3 a receiver that talks, 4..16 none.
TEST_F(Port, SearchFindsThePortThatDeliversData)
{
    // Two pseudo-terminals serve as devices: silent gets no writes, and talking gets fixBurst
    // every 20 ms from the Feeder for as long as the Feeder lives.
    testing_support::PseudoTerminal silent;
    testing_support::PseudoTerminal talking;
    ASSERT_TRUE(silent.isValid() && talking.isValid());
    ports.clear();
    // The port map is replaced so that only ports 2 and 3 have a device.
    ports = portsOnly({{2, silent.slavePath()}, {3, talking.slavePath()}});
    testing_support::Feeder receiver(talking, fixBurst(), 20ms);

    orbela::Form1& f = form();
    f.Text1.setText(QStringLiteral("0.5"));  // waits of 100 ms
    // The search does not start from the 9 typed here, and it ends with the found port, 3, in
    // Text2.
    f.Text2.setText(QStringLiteral("9"));
    QElapsedTimer clock;
    clock.start();
    f.Command4.setValue(true);
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("3"));
    EXPECT_EQ(f.Text2.BackColor(), 0x008000u) << "green: colour 2 of the classic palette";
    EXPECT_EQ(f.Command4.Caption(), QStringLiteral("ポート検索"));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    // Port 2 opened and listened twice 100 ms; port 3 as well.
    EXPECT_GE(clock.elapsed(), 400);
    // The search opens and listens to ports itself, and a RecvCount of 0 shows that no receive
    // handler ran for the bytes it read.
    EXPECT_EQ(f.reception().RecvCount(), 0) << "no receive event during the search";

    // The port found is where reception starts.
    f.Text6.setText(QStringLiteral("1"));
    // With the threshold at 100 bytes from the line above, Command1 opens the found port's path,
    // and the Feeder's bursts bring the fix text.
    f.Text5.setText(QStringLiteral("9"));
    f.Command1.setValue(true);
    EXPECT_EQ(f.MSComm1.devicePath(), talking.slavePath());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Text7.Text() == kFixText; }, kWaitMs));
}

// Records the window's state when each message box comes.
class ObservingPrompter final : public platform::Prompter {
public:
    // Called with each message box's text before the box answers, so the captures see the window
    // as it stood mid-search.
    std::function<void(const QString&)> onMessage;
    // Every message is answered Ok. The other prompts return nothing, as if cancelled, and a modal
    // window is closed at once, so no test blocks on it.
    platform::MsgResult message(const platform::MessageRequest& request) override
    {
        if (onMessage)
            onMessage(request.text);
        return platform::MsgResult::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<platform::FileChoice> file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::uint32_t> color(const platform::ColorRequest&) override { return std::nullopt; }
    std::optional<QString> printer(const platform::PrinterRequest&) override { return std::nullopt; }
    std::optional<platform::MenuPath> popupMenu(const platform::PopupMenuRequest&) override { return std::nullopt; }
    void runModal(platform::ModalWindow& window) override { window.modalClose(); }
};

TEST_F(Port, SearchWithoutReceiverReportsAndStartsAgainAtOne)
{
    testing_support::PseudoTerminal silent;
    ASSERT_TRUE(silent.isValid());
    ports.clear();
    // Port 5 is silent, and port 16 is the fixture's pty, which this test feeds nothing, so no
    // port from 1 to 16 delivers data.
    ports = portsOnly({{5, silent.slavePath()}, {16, pty.slavePath()}});
    auto observer = std::make_unique<ObservingPrompter>();
    QStringList messages;
    QString buttonAtMessage;
    QString portAtMessage;
    QString captionAtMessage;
    orbela::Form1& f = form();
    observer->onMessage = [&](const QString& text) {
        messages.append(text);
        buttonAtMessage = f.Command4.Caption();
        portAtMessage = f.Text2.Text();
        captionAtMessage = f.Caption();
    };
    // setPrompter returns the prompter it replaces. That prompter is put back right after the
    // search, so that later message expectations go to the script again.
    auto previous = platform::setPrompter(std::move(observer));
    // A 0.1 s time-out keeps the waits on the two ports that open short.
    f.Text1.setText(QStringLiteral("0.1"));
    f.Command4.setValue(true);
    platform::setPrompter(std::move(previous));

    EXPECT_EQ(messages, QStringList{QStringLiteral("ＧＰＳ受信機が見つかりません｡接続を確認して下さい。")});
    // When the message comes, the counter has already passed the last port, so the button and
    // Text2 both show 17.
    EXPECT_EQ(buttonAtMessage, QStringLiteral("17 ポート調査中"));
    EXPECT_EQ(portAtMessage, QStringLiteral("17"));
    EXPECT_EQ(captionAtMessage, QStringLiteral("未接続NMEA"));
    // After the message, the search resets Text2 to 1 and the button to its search caption, and no
    // port is coloured green.
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("1"));
    EXPECT_EQ(f.Command4.Caption(), QStringLiteral("ポート検索"));
    EXPECT_FALSE(f.MSComm1.PortOpen());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_NE(f.Text2.BackColor(), 0x008000u);
}

TEST_F(Port, TheSearchLimitsATimeOutTheTimerCannotHold)
{
    ports.clear();
    // With no device anywhere, each open fails at once, so the search spends no time waiting.
    ports = portsOnly({});  // no device anywhere: every port fails at once
    orbela::Form1& f = form();
    f.Text1.setText(QStringLiteral("-5"));
    script->expectMessage(MsgResult::Ok, QStringLiteral("ＧＰＳ受信機が見つかりません｡接続を確認して下さい。"));
    f.Command4.setValue(true);
    // -5 is limited to 0 in the field, just as it is at a start.
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("0"));
}

TEST_F(Port, WaitBlocksTheWindowForItsTime)
{
    orbela::Form1& f = form();
    bool ranMeanwhile = false;
    // A zero-delay single shot runs only when the event loop gets control, so ranMeanwhile shows
    // whether wait handles events.
    QTimer::singleShot(0, [&] { ranMeanwhile = true; });
    QElapsedTimer clock;
    clock.start();
    f.wait(120);
    EXPECT_GE(clock.elapsed(), 120);
    // The upper bound only checks that the wait did not hang.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(ranMeanwhile) << "no event is handled during the wait";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranMeanwhile; }, kWaitMs)) << "it is handled afterwards";
    clock.restart();
    // A negative wait returns almost at once.
    f.wait(-5);
    EXPECT_LT(clock.elapsed(), 50);
}

}  // namespace
}  // namespace gpstest
