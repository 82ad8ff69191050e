// SPDX-License-Identifier: LicenseRef-Tavelcor
// Starting companion programs: the system's starter runs a real program
// detached in its own folder; a test's starter replaces it for a scope.
#include "platform/core/system/processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A shell script that writes its working folder and arguments to "ran.txt".
QString writeScript(const QTemporaryDir& dir, bool executable)
{
    // The script writes to a temporary name and renames it last, so waitForFile sees "ran.txt"
    // only once both lines are complete.
    const QString path = dir.filePath(QStringLiteral("companion"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\npwd > ran.tmp\necho \"$@\" >> ran.tmp\nmv ran.tmp ran.txt\n");
    script.close();
    // Without ExeOwner the script exists but cannot run, which is the case that isStartable must
    // reject.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    EXPECT_TRUE(QFile::setPermissions(path, permissions));
    return path;
}

bool waitForFile(const QString& path)
{
    // A detached program reports nothing back, so the file is polled every 20 ms for up to ten
    // seconds; the result is false if the deadline passes first.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(path);
}

TEST(ProcessStarter, SystemStarterRunsTheProgramInItsOwnFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = writeScript(dir, true);
    platform::ProcessStarter& starter = platform::processStarter();
    // The script writes "ran.tmp" by a relative path, so "ran.txt" appears in dir only if the
    // starter set the working folder to the program's own folder.
    ASSERT_TRUE(starter.isStartable(program));
    ASSERT_TRUE(starter.startDetached(program, {QStringLiteral("a"), QStringLiteral("b")}));
    const QString ran = dir.filePath(QStringLiteral("ran.txt"));
    ASSERT_TRUE(waitForFile(ran));
    QFile result(ran);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = result.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    // Both paths are made canonical because the temporary folder may be reached through a symlink,
    // so the text from pwd and dir.path() can differ.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(lines[0])).canonicalFilePath(),
              QFileInfo(dir.path()).canonicalFilePath());
    // The two arguments arrive separately, and echo joins them with one space.
    EXPECT_EQ(lines[1], "a b");
}

TEST(ProcessStarter, MissingOrNotExecutableProgramIsNotStartable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::ProcessStarter& starter = platform::processStarter();
    const QString missing = dir.filePath(QStringLiteral("kintab"));
    EXPECT_FALSE(starter.isStartable(missing));
    EXPECT_FALSE(starter.startDetached(missing, {}));
    const QString plain = writeScript(dir, false);
    EXPECT_FALSE(starter.isStartable(plain));
    // A folder exists and can carry execute bits, yet it must still not count as startable.
    EXPECT_FALSE(starter.isStartable(dir.path())) << "a folder is no program";
}

TEST(ProcessStarter, ScopedStarterReplacesTheSystemsForItsLifetime)
{
    platform::ProcessStarter* system = &platform::processStarter();
    platform::RecordingProcessStarter recording;
    // Only installed paths start successfully; the later start of an uninstalled path returns
    // false but is still recorded.
    recording.install(QStringLiteral("/opt/kintab"));
    {
        platform::ScopedProcessStarter scope(recording);
        ASSERT_EQ(&platform::processStarter(), &recording);
        EXPECT_TRUE(platform::processStarter().startDetached(QStringLiteral("/opt/kintab"), {}));
        EXPECT_FALSE(platform::processStarter().startDetached(QStringLiteral("/opt/orbela"), {}));
    }
    // Leaving the scope restores the system's starter, the same object that was returned before.
    EXPECT_EQ(&platform::processStarter(), system);
    const std::vector<platform::RecordingProcessStarter::Start> expected{
        {QStringLiteral("/opt/kintab"), {}}, {QStringLiteral("/opt/orbela"), {}}};
    EXPECT_EQ(recording.starts(), expected);
}

}  // namespace
