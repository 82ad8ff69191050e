// SPDX-License-Identifier: LicenseRef-Tavelcor
// The record of who builds in a place: a process of this machine is judged
// by whether it still runs (and is the process that wrote the record); one
// of another machine, one whose id /proc does not tell (a sandbox), and
// anything that is no whole record, is left to the place's age.
#include "platform/core/system/builder_record.h"

#include "refused_calls.h"
#include "tests/platform/core/serial/scoped_env.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

using platform::BuilderSeen;
using platform::judgeBuilder;
using platform::thisBuilderRecord;

// `record` with the value of `key` replaced.
QByteArray withValue(const QByteArray& record, const char* key, const QByteArray& value)
{
    QList<QByteArray> lines = record.split('\n');
    const QByteArray prefix = QByteArray(key) + '=';
    for (QByteArray& line : lines) {
        if (line.startsWith(prefix))
            line = prefix + value;
    }
    return lines.join('\n');
}

TEST(BuilderRecord, ThisProcessIsAtWork)
{
    const QByteArray record = thisBuilderRecord();
    EXPECT_TRUE(record.startsWith("tavelcor builder\nhost=")) << record.constData();
    EXPECT_TRUE(record.contains("\npid=" + QByteArray::number(::getpid()) + '\n')) << record.constData();
    EXPECT_EQ(judgeBuilder(record), BuilderSeen::AtWork);
    EXPECT_EQ(judgeBuilder(withValue(record, "start", "-")), BuilderSeen::AtWork) << "a start this machine cannot tell";
}

// A child's record, read while the child has ended but has not been waited
// for (a zombie), and again after.
TEST(BuilderRecord, AProcessOfThisMachineThatEndedHasEnded)
{
    int pipe[2] = {};
    ASSERT_EQ(::pipe(pipe), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray record = thisBuilderRecord();
        ::_exit(::write(pipe[1], record.constData(), std::size_t(record.size())) == record.size() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    ::close(pipe[1]);
    QByteArray record;
    char buffer[256];
    for (ssize_t got = 0; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        record.append(buffer, got);
    ::close(pipe[0]);
    siginfo_t ended {};
    ASSERT_EQ(::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(judgeBuilder(record), BuilderSeen::Ended) << "ended, not yet waited for";
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(judgeBuilder(record), BuilderSeen::Ended);
}

// The process id in the record now belongs to a process that started at
// another time: the builder has ended.
TEST(BuilderRecord, AnotherProcessWithTheBuildersIdIsNotTheBuilder)
{
    EXPECT_EQ(judgeBuilder(withValue(thisBuilderRecord(), "start", "1")), BuilderSeen::Ended);
}

// Another machine, another start of this machine, another process space
// (a container), or a machine that could not be told: only the place's
// age tells.
TEST(BuilderRecord, ABuilderOfAnotherMachineIsUnknown)
{
    const struct {
        const char* key;
        const char* value;
    } rows[] = {
        {"host", "elsewhere"}, {"host", "-"}, {"boot", "00000000-0000-0000-0000-000000000000"},
        {"boot", "-"},         {"pids", "pid:[1]"}, {"pids", "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + '=' + row.value);
        EXPECT_EQ(judgeBuilder(withValue(thisBuilderRecord(), row.key, row.value)), BuilderSeen::Unknown);
    }
}

// A run's process (the writer of a copy) is judged as a builder, but that
// this host under another boot of its system is an ended run whatever its
// process space: after a power cut or a crash nothing of the run still
// runs. Another host, a boot or host that could not be told stay unknown.
TEST(BuilderRecord, ARunOfAnEarlierBootOfThisHostHasEnded)
{
    using platform::judgeRun;
    const QByteArray record = thisBuilderRecord();
    const QByteArray otherBoot = withValue(record, "boot", "00000000-0000-0000-0000-000000000000");
    const struct {
        const char* name;
        QByteArray record;
        BuilderSeen run;
    } rows[] = {
        {"this process", record, BuilderSeen::AtWork},
        {"another process that took this one's id", withValue(record, "start", "1"), BuilderSeen::Ended},
        {"an earlier boot of this host", otherBoot, BuilderSeen::Ended},
        {"an earlier boot, in another process space", withValue(otherBoot, "pids", "pid:[1]"), BuilderSeen::Ended},
        {"an earlier boot, its process not told", withValue(otherBoot, "pid", "-"), BuilderSeen::Ended},
        {"another process space of this boot", withValue(record, "pids", "pid:[1]"), BuilderSeen::Unknown},
        {"another host", withValue(otherBoot, "host", "elsewhere"), BuilderSeen::Unknown},
        {"a host not told", withValue(otherBoot, "host", "-"), BuilderSeen::Unknown},
        {"a boot not told", withValue(record, "boot", "-"), BuilderSeen::Unknown},
        {"no whole record", otherBoot.left(otherBoot.size() - 1), BuilderSeen::Unknown},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(judgeRun(row.record), row.run) << row.record.constData();
    }
    EXPECT_EQ(judgeBuilder(otherBoot), BuilderSeen::Unknown) << "a builder's place still waits for its day";
}

// A sandbox with process ids of its own that keeps the machine's /proc
// (started with its own process space and no /proc of its own): a process
// there sees an id that /proc gives to another process, here the machine's
// first. No id written or read there can be looked up, so every builder is
// unknown: never ended (the machine's first process started long before),
// and never at work by a process that merely has its id.
TEST(BuilderRecord, WhereProcNumbersProcessesOtherwiseTheBuilderIsUnknown)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const QByteArray outside = thisBuilderRecord();
    QByteArray inside;
    {
        const testing_support::ScopedEnv sandbox("TAVELCOR_OWN_PID", QStringLiteral("1"));
        ASSERT_EQ(::getpid(), 1) << "the process does not see the sandbox's id";
        inside = thisBuilderRecord();
        const struct {
            const char* name;
            QByteArray record;
        } rows[] = {
            {"its own record", inside},
            {"its record as an earlier version wrote it, with the sandbox's id", withValue(inside, "pid", "1")},
            {"a record of this process written outside", outside},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(judgeBuilder(row.record), BuilderSeen::Unknown) << row.record.constData();
        }
    }
    // Judged where /proc numbers processes as they are: the id written in
    // the sandbox is no id of this machine's /proc either.
    EXPECT_EQ(judgeBuilder(inside), BuilderSeen::Unknown) << inside.constData();
    EXPECT_EQ(judgeBuilder(outside), BuilderSeen::AtWork);
}

// An earlier version's empty lock file, a record being written or cut short,
// and anything else that is no whole record: unknown, never ended.
TEST(BuilderRecord, WhatIsNoWholeRecordIsUnknown)
{
    const QByteArray record = thisBuilderRecord();
    for (qsizetype size = 0; size < record.size(); ++size)
        EXPECT_EQ(judgeBuilder(record.left(size)), BuilderSeen::Unknown) << record.left(size).constData();
    const QByteArray others[] = {
        record + "more\n",
        record + '\n',
        "tavelcor builder2" + record.mid(record.indexOf('\n')),
        withValue(record, "pid", ""),
        withValue(record, "pid", "0"),
        withValue(record, "pid", "-1"),
        withValue(record, "pid", "x"),
        withValue(record, "pid", "99999999999999999999"),
        QByteArray(record).replace("\nboot=", "\nBOOT="),
        QByteArray(record).replace("\nend\n", "\nend"),
        QByteArray(5000, 'x'),
    };
    for (const QByteArray& other : others)
        EXPECT_EQ(judgeBuilder(other), BuilderSeen::Unknown) << other.left(200).constData();
}

}  // namespace
