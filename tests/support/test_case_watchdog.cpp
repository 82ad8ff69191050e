// SPDX-License-Identifier: LicenseRef-Tavelcor
// The watchdog over each case (case_watchdog.h), on this program run again
// as a child with a short limit: the cases of suite WatchdogChild run only
// there (TAVELCOR_WATCHDOG_CHILD set) and hang or take their time on
// purpose.
#include "case_watchdog.h"
#include "self_as_child.h"

#include "tests/platform/core/serial/scoped_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool inChild()
{
    return !qEnvironmentVariableIsEmpty("TAVELCOR_WATCHDOG_CHILD");
}

// ------------------------------------------------ the child's cases

// Each takes 60 % of the child's limit of 4 s: together longer than the
// limit, each well within it.
TEST(WatchdogChild, TakesItsTime)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of CaseWatchdog.LetsEveryCaseTakeUpToTheLimit";
    std::this_thread::sleep_for(2400ms);
    SUCCEED();
}

TEST(WatchdogChild, TakesItsTimeToo)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of CaseWatchdog.LetsEveryCaseTakeUpToTheLimit";
    std::this_thread::sleep_for(2400ms);
    SUCCEED();
}

// Starts a program of its own (as a case starts a server), writes its
// process id into $TAVELCOR_WATCHDOG_CHILD, and never ends.
TEST(WatchdogChild, Hangs)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of CaseWatchdog.NamesAHungCaseAndEndsItsProgram";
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

// ------------------------------------------------ the checks

// This program with only the cases `filter`, each allowed `limitS`
// seconds; a helper's process id goes into `temp`. Far longer than the
// child should take even on a busy machine is waited for.
testing_support::ChildRun runChild(const QString& filter, const QString& limitS, const QTemporaryDir& temp)
{
    return testing_support::runSelfAsChild(
        filter, {{QStringLiteral("TAVELCOR_WATCHDOG_CHILD"), temp.path() + QStringLiteral("/helper.pid")},
                 {QStringLiteral("TAVELCOR_CASE_TIMEOUT"), limitS}});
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
    if (inChild())
        GTEST_SKIP();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run = runChild(QStringLiteral("WatchdogChild.Hangs"), QStringLiteral("1"), temp);
    ASSERT_TRUE(run.finished) << "the hung case was not ended:\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 124) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("[ HUNG     ] WatchdogChild.Hangs is still running after 1 s")))
        << run.output.toStdString();
    EXPECT_LT(run.elapsedMs, 60000);

    QFile pid(temp.path() + QStringLiteral("/helper.pid"));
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

TEST(CaseWatchdog, LetsEveryCaseTakeUpToTheLimit)
{
    if (inChild())
        GTEST_SKIP();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const testing_support::ChildRun run =
        runChild(QStringLiteral("WatchdogChild.TakesItsTime*"), QStringLiteral("4"), temp);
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
                    LimitRow{"negative_is_the_default", "-5", 120s}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
