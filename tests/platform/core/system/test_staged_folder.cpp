// SPDX-License-Identifier: LicenseRef-Tavelcor
// A folder built aside and put in place whole: a new target, a replaced
// target, a build given up, two writers on one target, and what builders
// that were killed leave behind.
#include "platform/core/system/staged_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using platform::StagedFolder;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of folder, hidden ones included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Fills a build with files a..e, each holding `mark`.
bool fill(const StagedFolder& build, const QByteArray& mark)
{
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        if (!writeFile(build.path() + u'/' + QString::fromLatin1(name), mark))
            return false;
    }
    return true;
}

// The mark of the one writer whose files the target holds; empty when the
// target is missing, incomplete or mixed.
QByteArray soleWriter(const QString& target)
{
    if (entries(target) != QStringList({"a", "b", "c", "d", "e"}))
        return {};
    const QByteArray mark = readFile(target + QStringLiteral("/a"));
    for (const char* name : {"b", "c", "d", "e"}) {
        if (readFile(target + u'/' + QString::fromLatin1(name)) != mark)
            return {};
    }
    return mark;
}

class StagedFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QString parent() const { return root.path(); }
    QString target() const { return root.path() + QStringLiteral("/9"); }
    QTemporaryDir root;
};

TEST_F(StagedFolderTest, ANewTargetAppearsWholeAndNothingStaysBeside)
{
    {
        StagedFolder build(parent());
        ASSERT_TRUE(build.ready()) << qPrintable(build.failure());
        EXPECT_EQ(entries(build.path()), QStringList());
        ASSERT_TRUE(fill(build, "one"));
        EXPECT_FALSE(QFileInfo::exists(target())) << "nothing shows before the build is placed";
        ASSERT_TRUE(build.place(target())) << qPrintable(build.failure());
    }
    EXPECT_EQ(soleWriter(target()), QByteArray("one"));
    EXPECT_EQ(entries(parent()), QStringList({"9"}));
}

TEST_F(StagedFolderTest, AnExistingTargetIsReplacedWhole)
{
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(writeFile(target() + QStringLiteral("/old"), "old"));
    ASSERT_TRUE(writeFile(target() + QStringLiteral("/a"), "old"));
    {
        StagedFolder build(parent());
        ASSERT_TRUE(fill(build, "new"));
        ASSERT_TRUE(build.place(target())) << qPrintable(build.failure());
    }
    EXPECT_EQ(soleWriter(target()), QByteArray("new")) << "no file of the old folder stays";
    EXPECT_EQ(entries(parent()), QStringList({"9"}));
}

TEST_F(StagedFolderTest, ABuildGivenUpLeavesTheTargetAndNothingElse)
{
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(writeFile(target() + QStringLiteral("/a"), "kept"));
    {
        StagedFolder build(parent());
        ASSERT_TRUE(fill(build, "half"));
    }
    EXPECT_EQ(readFile(target() + QStringLiteral("/a")), QByteArray("kept"));
    EXPECT_EQ(entries(parent()), QStringList({"9"}));
}

TEST_F(StagedFolderTest, APlaceThatCannotBeMadeSaysWhy)
{
    StagedFolder build(parent() + QStringLiteral("/missing"));
    EXPECT_FALSE(build.ready());
    EXPECT_FALSE(build.failure().isEmpty());
    EXPECT_FALSE(build.place(target()));
    EXPECT_EQ(entries(parent()), QStringList());
}

TEST_F(StagedFolderTest, ATargetThatIsAFileIsNotReplaced)
{
    ASSERT_TRUE(writeFile(target(), "a file"));
    StagedFolder build(parent());
    ASSERT_TRUE(fill(build, "new"));
    EXPECT_FALSE(build.place(target()));
    EXPECT_FALSE(build.failure().isEmpty());
    EXPECT_EQ(readFile(target()), QByteArray("a file"));
}

// Two writers build the same target at the same moment, over and over: the
// target is always the whole work of one of them, never a mix, never
// missing, and neither leaves anything beside it.
TEST_F(StagedFolderTest, TwoWritersOnOneTargetNeverMixOrLoseIt)
{
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> ready{0};
        std::atomic<int> failures{0};
        const auto writer = [&](const QByteArray& mark) {
            StagedFolder build(parent());
            if (!build.ready() || !fill(build, mark)) {
                ++failures;
                return;
            }
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            if (!build.place(target()))
                ++failures;
        };
        std::thread first(writer, QByteArray("first"));
        std::thread second(writer, QByteArray("second"));
        first.join();
        second.join();
        ASSERT_EQ(failures.load(), 0) << "round " << round;
        const QByteArray mark = soleWriter(target());
        ASSERT_TRUE(mark == "first" || mark == "second") << "round " << round << ": " << mark.constData();
        ASSERT_EQ(entries(parent()), QStringList({"9"})) << "round " << round;
    }
}

// A builder that was killed leaves its place with the lock released: the
// next builder's sweep removes it, but not the place of a builder at work.
TEST_F(StagedFolderTest, TheSweepRemovesWhatKilledBuildersLeftAndNothingElse)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed in the middle of its build: _exit runs no destructor.
        const StagedFolder build(root.path());
        ::_exit(build.ready() && fill(build, "killed") ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(entries(parent()).size(), 2) << "the killed builder's folder and lock";

    // A place without its lock (the lock went, the folder stayed) and a lock
    // without its place are left behind too.
    ASSERT_TRUE(QDir().mkpath(parent() + QStringLiteral("/.build-nolock/new")));
    ASSERT_TRUE(writeFile(parent() + QStringLiteral("/.build-alone.lock"), {}));
    ASSERT_TRUE(writeFile(parent() + QStringLiteral("/.keep"), "not a build"));

    StagedFolder atWork(parent());
    ASSERT_TRUE(fill(atWork, "at work"));
    StagedFolder::removeAbandoned(parent());
    const QStringList left = entries(parent());
    ASSERT_EQ(left.size(), 3) << qPrintable(left.join(u' '));
    EXPECT_TRUE(left.contains(QStringLiteral(".keep")));
    EXPECT_EQ(soleWriter(atWork.path()), QByteArray("at work")) << "a builder at work keeps its place";
    EXPECT_TRUE(atWork.place(target()));
}

}  // namespace
