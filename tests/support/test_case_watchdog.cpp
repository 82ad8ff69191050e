// SPDX-License-Identifier: LicenseRef-Tavelcor
// The watchdog over each case (case_watchdog.h), on this program run again
// as a child with a short limit: the cases of suite WatchdogInChild run only
// there and hang or take their time on purpose.
#include "case_watchdog.h"
#include "self_as_child.h"

#include "tests/platform/core/serial/scoped_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// ------------------------------------------------ the child's cases

// Each takes 60 % of the child's limit of 4 s: together longer than the
// limit, each well within it.
TEST(WatchdogInChild, TakesItsTime)
{
    std::this_thread::sleep_for(2400ms);
    SUCCEED();
}

TEST(WatchdogInChild, TakesItsTimeToo)
{
    std::this_thread::sleep_for(2400ms);
    SUCCEED();
}

// Starts a program of its own (as a case starts a server), writes its
// process id into $TAVELCOR_WATCHDOG_CHILD, and never ends.
TEST(WatchdogInChild, Hangs)
{
    QProcess helper;
    helper.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(helper.waitForStarted());
    QFile pid(qEnvironmentVariable("TAVELCOR_WATCHDOG_CHILD"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly));
    pid.write(QByteArray::number(helper.processId()));
    pid.close();
    for (;;)
        std::this_thread::sleep_for(1h);
}

// Starts nothing and never ends either, on a desktop of its own (the child
// is started without its caller's): writes the desktop's folder into
// $TAVELCOR_WATCHDOG_CHILD first.
TEST(WatchdogInChild, HangsOnItsOwnDesktop)
{
    QFile host(qEnvironmentVariable("TAVELCOR_WATCHDOG_CHILD"));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(qgetenv("TAVELCOR_TEST_HOST"));
    host.close();
    for (;;)
        std::this_thread::sleep_for(1h);
}

// A check after every case that hangs after the case below, as a reset
// after a case could.
bool hangAfterThisCase = false;

class HangAfterTheCase final : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        while (hangAfterThisCase)
            std::this_thread::sleep_for(1h);
    }
};

[[maybe_unused]] const bool hangAfterTheCaseAdded = [] {
    testing_support::addAfterCaseListener(std::make_unique<HangAfterTheCase>());
    return true;
}();

TEST(WatchdogInChild, HangsAfterItsEnd)
{
    hangAfterThisCase = true;
    SUCCEED();
}

// ------------------------------------------------ the checks

// This program with only the cases `filter`, each allowed `limitS`
// seconds; what the child's case writes down (a helper's process id, its
// desktop folder) goes into a file in `temp`. Far longer than the
// child should take even on a busy machine is waited for.
testing_support::ChildRun runChild(const QString& filter, const QString& limitS, const QTemporaryDir& temp,
                                   std::vector<std::pair<QString, QString>> environment = {})
{
    environment.emplace_back(QStringLiteral("TAVELCOR_WATCHDOG_CHILD"), temp.path() + QStringLiteral("/child.out"));
    environment.emplace_back(QStringLiteral("TAVELCOR_CASE_TIMEOUT"), limitS);
    return testing_support::runSelfAsChild(filter, environment);
}

// True while the process runs (a zombie waiting for its parent counts as
// ended).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return !line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

TEST(CaseWatchdog, NamesAHungCaseAndEndsItsProgram)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run = runChild(QStringLiteral("WatchdogInChild.Hangs"), QStringLiteral("1"), temp);
    ASSERT_TRUE(run.finished) << "the hung case was not ended:\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 124) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("[ HUNG     ] WatchdogInChild.Hangs is still running after 1 s")))
        << run.output.toStdString();
    EXPECT_LT(run.elapsedMs, 60000);

    QFile pid(temp.path() + QStringLiteral("/child.out"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly)) << "the hung case started no helper";
    const qint64 helper = pid.readAll().toLongLong();
    ASSERT_GT(helper, 0);
    // The helper the case started went with it (SIGKILL is delivered before
    // kill() returns, but the process takes a moment to go).
    QElapsedTimer clock;
    clock.start();
    while (running(helper) && clock.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_FALSE(running(helper)) << "process " << helper << " outlived the hung case";
}

// GoogleTest tells its listeners of a case's end in the reverse order of
// their addition: the watch lasts until the checks after the case are done.
TEST(CaseWatchdog, WatchesTheChecksAfterACaseToo)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run =
        runChild(QStringLiteral("WatchdogInChild.HangsAfterItsEnd"), QStringLiteral("1"), temp);
    ASSERT_TRUE(run.finished) << "the hang after the case was not ended:\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 124) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("[ HUNG     ] WatchdogInChild.HangsAfterItsEnd is still running after 1 s")))
        << run.output.toStdString();
}

// A program the watchdog ends runs no destructor: the desktop folder it
// made goes all the same.
TEST(CaseWatchdog, RemovesTheDesktopOfTheProgramItEnds)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run = runChild(QStringLiteral("WatchdogInChild.HangsOnItsOwnDesktop"),
                                                   QStringLiteral("1"), temp,
                                                   {{QStringLiteral("TAVELCOR_TEST_HOST"), QString()}});
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 124) << run.output.toStdString();
    QFile file(temp.path() + QStringLiteral("/child.out"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << run.output.toStdString();
    const QString host = QString::fromLocal8Bit(file.readAll());
    ASSERT_FALSE(host.isEmpty());
    EXPECT_NE(host.toStdString(), qEnvironmentVariable("TAVELCOR_TEST_HOST").toStdString());
    EXPECT_FALSE(QFileInfo::exists(host)) << "left behind: " << host.toStdString();
}

TEST(CaseWatchdog, LetsEveryCaseTakeUpToTheLimit)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run =
        runChild(QStringLiteral("WatchdogInChild.TakesItsTime*"), QStringLiteral("4"), temp);
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("HUNG"))) << run.output.toStdString();
}

struct LimitRow {
    const char* name;
    const char* value;
    std::chrono::milliseconds limit;
};

class WatchdogLimit : public testing::TestWithParam<LimitRow> {};

TEST_P(WatchdogLimit, ComesFromTheEnvironment)
{
    const LimitRow& row = GetParam();
    const testing_support::ScopedEnv set("TAVELCOR_CASE_TIMEOUT", QString::fromLatin1(row.value));
    EXPECT_EQ(testing_support::CaseWatchdog::limitFromEnvironment(), row.limit);
}

INSTANTIATE_TEST_SUITE_P(
    CaseWatchdog, WatchdogLimit,
    testing::Values(LimitRow{"seconds", "300", 300s}, LimitRow{"fraction", "2.5", 2500ms},
                    LimitRow{"off", "0", 0ms}, LimitRow{"empty_is_the_default", "", 120s},
                    LimitRow{"no_number_is_the_default", "soon", 120s},
                    LimitRow{"negative_is_the_default", "-5", 120s},
                    LimitRow{"infinite_is_the_default", "inf", 120s},
                    LimitRow{"not_a_number_is_the_default", "nan", 120s},
                    LimitRow{"beyond_any_count_is_the_default", "1e300", 120s},
                    LimitRow{"more_than_a_day_is_the_default", "86401", 120s},
                    LimitRow{"a_day", "86400", 86400s},
                    LimitRow{"below_a_millisecond_still_watches", "0.0001", 1ms}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
