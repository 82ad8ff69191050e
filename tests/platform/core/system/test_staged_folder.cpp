// SPDX-License-Identifier: LicenseRef-Tavelcor
// A folder built aside and put in place whole: a new target, a replaced
// target, a build given up, two writers on one target, and what builders
// that were killed leave behind; each where the file system can exchange two
// folders in one step and where it cannot (a network share), and where it
// has no locks.
#include "platform/core/system/staged_folder.h"

#include "refused_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

namespace {

using platform::StagedFolder;
using testing_support::ScopedRefusal;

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

// How the file system answers the exchange of two folders: it does it, or
// it refuses it as network file systems and overlays do.
struct ExchangeCase {
    const char* name;
    const char* refuse;  // the refused call, empty when the exchange works
};

class StagedFolderPaths : public StagedFolderTest, public testing::WithParamInterface<ExchangeCase> {
protected:
    // False in the program as started when the exchange is to be refused:
    // the case has then run in a child process that refuses it.
    bool runsHere()
    {
        if (*GetParam().refuse == '\0')
            return true;
        if (testing_support::ranWithRefusingCalls())
            return false;
        mRefusal.emplace(QString::fromLatin1(GetParam().refuse));
        return true;
    }
    std::optional<ScopedRefusal> mRefusal;
};

INSTANTIATE_TEST_SUITE_P(Exchange, StagedFolderPaths,
                         testing::Values(ExchangeCase{"exchanged", ""},
                                         ExchangeCase{"refused_EINVAL", "exchange=EINVAL"},
                                         ExchangeCase{"refused_ENOSYS", "exchange=ENOSYS"},
                                         ExchangeCase{"refused_EOPNOTSUPP", "exchange=EOPNOTSUPP"},
                                         ExchangeCase{"refused_EXDEV", "exchange=EXDEV"}),
                         [](const testing::TestParamInfo<ExchangeCase>& row) { return std::string(row.param.name); });

TEST_P(StagedFolderPaths, ANewTargetAppearsWholeAndNothingStaysBeside)
{
    if (!runsHere())
        return;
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

TEST_P(StagedFolderPaths, AnExistingTargetIsReplacedWhole)
{
    if (!runsHere())
        return;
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

TEST_P(StagedFolderPaths, ABuildGivenUpLeavesTheTargetAndNothingElse)
{
    if (!runsHere())
        return;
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

TEST_P(StagedFolderPaths, ATargetThatIsAFileIsNotReplaced)
{
    if (!runsHere())
        return;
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
TEST_P(StagedFolderPaths, TwoWritersOnOneTargetNeverMixOrLoseIt)
{
    if (!runsHere())
        return;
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

// Where the file system cannot exchange, the old target steps aside into
// the builder's place before the new one takes its name. A builder killed
// right between the two renames (a session manager's kill at log-out)
// leaves the only copy of the target in its place: the next sweep puts it
// back and removes the rest, so the target is never lost.
TEST_F(StagedFolderTest, TheSweepPutsBackATargetMovedAsideByABuilderKilledBetweenItsRenames)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(writeFile(target() + QStringLiteral("/a"), "old"));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const ScopedRefusal noExchange(QStringLiteral("exchange=EINVAL"));
        qputenv("TAVELCOR_KILL_AFTER_RENAME_INTO", "/.build-");
        StagedFolder build(parent());
        if (build.ready() && fill(build, "new"))
            build.place(target());
        ::_exit(1);  // not reached when the kill came
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the builder was not killed between its renames";
    ASSERT_FALSE(QFileInfo::exists(target())) << "the target stood aside when the builder was killed";

    StagedFolder::removeAbandoned(parent());
    EXPECT_EQ(readFile(target() + QStringLiteral("/a")), QByteArray("old"));
    EXPECT_EQ(entries(parent()), QStringList({"9"}));
}

// Sets the modification time of path (not following a link) to `secs` ago.
bool age(const QString& path, int secs)
{
    const timespec then{::time(nullptr) - secs, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Where the file system has no locks (flock fails with ENOLCK or
// EOPNOTSUPP), folders are still built aside and put in place, and no lock
// file stays behind; any other failure of the lock is named as it is.
TEST_F(StagedFolderTest, WhereFilesCannotBeLockedFoldersAreStillBuiltAside)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const struct {
        const char* refuse;
        int error;  // 0: the build goes on without a lock
    } rows[] = {
        {"flock=ENOLCK", 0},
        {"flock=EOPNOTSUPP", 0},
        {"flock=EIO", EIO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.refuse);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString hour = folder.path() + QStringLiteral("/9");
        const ScopedRefusal refusal(QString::fromLatin1(row.refuse), folder.path());
        {
            StagedFolder build(folder.path());
            if (row.error != 0) {
                EXPECT_FALSE(build.ready());
                EXPECT_EQ(build.failure(), qt_error_string(row.error));
                EXPECT_EQ(entries(folder.path()), QStringList()) << "no lock file stays";
                continue;
            }
            ASSERT_TRUE(build.ready()) << qPrintable(build.failure());
            ASSERT_TRUE(fill(build, "unlocked"));
            // The place of a builder at work is fresh: the sweep leaves it.
            StagedFolder::removeAbandoned(folder.path());
            ASSERT_TRUE(build.place(hour)) << qPrintable(build.failure());
        }
        EXPECT_EQ(soleWriter(hour), QByteArray("unlocked"));
        EXPECT_EQ(entries(folder.path()), QStringList({"9"}));
    }
}

// Without locks the sweep cannot tell a builder at work from one that was
// killed: it removes a place once nothing in it has changed for a while,
// and leaves a fresh one alone.
TEST_F(StagedFolderTest, WhereFilesCannotBeLockedTheSweepRemovesPlacesByTheirAge)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const ScopedRefusal noLocks(QStringLiteral("flock=ENOLCK"), parent());
    std::fflush(nullptr);
    for (int killed = 0; killed < 2; ++killed) {
        const pid_t child = ::fork();
        if (child == 0) {
            const StagedFolder build(parent());
            ::_exit(build.ready() && fill(build, "killed") ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QStringList left = entries(parent());
    ASSERT_EQ(left.size(), 4) << qPrintable(left.join(u' '));
    // The first killed builder's place has been quiet for an hour.
    const QString quiet = parent() + u'/' + left.first().chopped(left.first().endsWith(QStringLiteral(".lock")) ? 5 : 0);
    for (const QString& path : {quiet, quiet + QStringLiteral(".lock"), quiet + QStringLiteral("/new"),
                                quiet + QStringLiteral("/new/a")})
        ASSERT_TRUE(age(path, 3600)) << qPrintable(path);

    StagedFolder::removeAbandoned(parent());
    left = entries(parent());
    EXPECT_EQ(left.size(), 2) << qPrintable(left.join(u' '));
    EXPECT_FALSE(QFileInfo::exists(quiet));
    EXPECT_FALSE(QFileInfo::exists(quiet + QStringLiteral(".lock")));
}

}  // namespace
