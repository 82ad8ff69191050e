// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// Runs the test program itself again as a child, with only some of its
// cases: for checks of what happens to a whole program (a case that hangs,
// a case that leaves something behind), whose cases must not run in the
// program that checks. Those cases lie in suites whose names end in
// "InChild" (WatchdogInChild): a program runs them only as such a child,
// and leaves them out of its list otherwise (keepChildCasesForTheChild()),
// so a normal run neither runs nor shows them.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Set in the environment of a program runSelfAsChild() starts.
inline constexpr char kChildRunVariable[] = "TAVELCOR_TEST_CHILD_RUN";

/// `filter` (a --gtest_filter: positive patterns, then "-" and negative
/// ones) with the cases of the suites "...InChild" left out.
inline std::string withoutChildCases(const std::string& filter)
{
    const char* separator = filter.find('-') == std::string::npos ? "-" : ":";
    return filter + separator + "*InChild.*";
}

/// Leaves the cases that run only in a child out of this program's cases,
/// unless it runs as that child; after testing::InitGoogleTest().
inline void keepChildCasesForTheChild()
{
    if (qEnvironmentVariableIsEmpty(kChildRunVariable))
        GTEST_FLAG_SET(filter, withoutChildCases(GTEST_FLAG_GET(filter)));
}

struct ChildRun {
    bool finished = false;  // false: still running after the wait, ended
    int exitCode = -1;      // -1 when it crashed or was ended
    QString output;         // standard output and error
    qint64 elapsedMs = 0;
};

// The cases `filter` (a --gtest_filter) of this program, in their written
// order, with the variables `environment` added; waits `waitMs` at most.
inline ChildRun runSelfAsChild(const QString& filter, const std::vector<std::pair<QString, QString>>& environment,
                               int waitMs = 90000)
{
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QString::fromLatin1(kChildRunVariable), QStringLiteral("1"));
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    child.setProcessEnvironment(variables);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ChildRun run;
    run.finished = child.waitForFinished(waitMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.elapsedMs = clock.elapsed();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

}  // namespace testing_support
