// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// Runs the test program itself again as a child, with only some of its
// cases: for checks of what happens to a whole program (a case that hangs,
// a case that leaves something behind), whose cases must not run in the
// program that checks. The child's cases find `marker` in their environment
// and skip without it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <utility>
#include <vector>

namespace testing_support {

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
