// SPDX-License-Identifier: LicenseRef-Tavelcor
// A folder built aside and put in place whole: a new target, a replaced
// target, a build given up, two writers on one target, and what builders
// that were killed leave behind; each where the file system can exchange two
// folders in one step and where it cannot (a network share, also one that
// answers a rename onto a folder with contents with EPERM), and where it
// has no locks. The sweep on a shared folder: from this machine and from
// another one, with the sweeping machine's clock off, with locks that hold
// only on the machine that took them, while a file is written slowly, and
// in a sandbox whose /proc numbers processes otherwise.
#include "platform/core/system/staged_folder.h"

#include "platform/core/system/builder_record.h"
#include "refused_calls.h"
#include "tests/platform/core/serial/scoped_env.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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
using testing_support::ScopedEnv;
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
// it refuses it as network file systems and overlays do; and how it answers
// a rename onto a folder with contents: as a local disk does, or with EPERM
// as sshfs does.
struct ExchangeCase {
    const char* name;
    const char* refuse;  // the refused calls, empty when the exchange works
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
                                         ExchangeCase{"refused_EXDEV", "exchange=EXDEV"},
                                         ExchangeCase{"sshfs", "exchange=EINVAL,held=EPERM"}),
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

// Sets the modification time of path (not following a link) to `secs` ago.
bool age(const QString& path, int secs)
{
    const timespec then{::time(nullptr) - secs, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A builder that was killed leaves its place behind: the next builder's
// sweep on the same machine removes it, but not the place of a builder at
// work.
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

    // A place without its lock (the lock went, the folder stayed) and an
    // earlier version's lock without its place, a day old, are left behind
    // too.
    ASSERT_TRUE(QDir().mkpath(parent() + QStringLiteral("/.build-nolock/new")));
    ASSERT_TRUE(writeFile(parent() + QStringLiteral("/.build-alone.lock"), {}));
    ASSERT_TRUE(age(parent() + QStringLiteral("/.build-alone.lock"), 25 * 60 * 60));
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
// back and removes the rest, so the target is never lost. When another
// builder has put a whole target in place since, the copy aside is no
// longer the only one: the sweep leaves the newer target and removes the
// place, whether the share answers the rename onto that target as a local
// disk does or with EPERM (sshfs) or EACCES.
TEST_F(StagedFolderTest, TheSweepSettlesATargetMovedAsideByABuilderKilledBetweenItsRenames)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const struct {
        const char* name;
        const char* refuse;  // the share's answers
        bool placedSince;    // another builder put a target in place after the kill
    } rows[] = {
        {"the name free", "exchange=EINVAL", false},
        {"a newer target placed", "exchange=EINVAL", true},
        {"the name free, sshfs", "exchange=EINVAL,held=EPERM", false},
        {"a newer target placed, sshfs", "exchange=EINVAL,held=EPERM", true},
        {"a newer target placed, EACCES", "exchange=EINVAL,held=EACCES", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString hour = folder.path() + QStringLiteral("/9");
        ASSERT_TRUE(QDir().mkpath(hour));
        for (const char* name : {"a", "b", "c", "d", "e"})
            ASSERT_TRUE(writeFile(hour + u'/' + QString::fromLatin1(name), "old"));
        const ScopedRefusal share(QString::fromLatin1(row.refuse));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            qputenv("TAVELCOR_KILL_AFTER_RENAME_INTO", "/.build-");
            StagedFolder build(folder.path());
            if (build.ready() && fill(build, "killed"))
                build.place(hour);
            ::_exit(1);  // not reached when the kill came
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the builder was not killed between its renames";
        ASSERT_FALSE(QFileInfo::exists(hour)) << "the target stood aside when the builder was killed";
        if (row.placedSince) {
            StagedFolder newer(folder.path());
            ASSERT_TRUE(fill(newer, "newer"));
            ASSERT_TRUE(newer.place(hour)) << qPrintable(newer.failure());
        }

        StagedFolder::removeAbandoned(folder.path());
        EXPECT_EQ(soleWriter(hour), QByteArray(row.placedSince ? "newer" : "old"));
        EXPECT_EQ(entries(folder.path()).join(u' ').toStdString(), "9") << "the killed builder's place goes";
    }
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

// Sets the modification time of the lock file and the folder of the place
// that holds `contents`, and of everything in it, to `secs` ago.
bool ageThePlace(const QString& contents, int secs)
{
    const QString place = QFileInfo(contents).path();
    QStringList paths = {place + QStringLiteral(".lock"), place};
    QDirIterator inside(place, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (inside.hasNext())
        paths << inside.next();
    for (const QString& path : paths) {
        if (!age(path, secs))
            return false;
    }
    return true;
}

// The places of builders in parent (their folders).
QStringList placesIn(const QString& parent)
{
    return QDir(parent).entryList({QStringLiteral(".build-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The machine a sweep runs on: this one, or another one on the same share,
// with its clock off the file system's by `clockAheadSecs` and locks that
// hold only on the machine that took them.
struct Sweeper {
    const char* host = nullptr;  // another machine's name; none: this machine
    qint64 clockAheadSecs = 0;
    bool locksHereOnly = false;
};

// Sweeps parent as `sweeper`. Checks first that the process sees what that
// machine would (a library that pretended nothing would let a case pass).
void sweepAs(const Sweeper& sweeper, const QString& parent)
{
    std::optional<ScopedEnv> host;
    std::optional<ScopedEnv> clock;
    std::optional<ScopedEnv> locks;
    if (sweeper.host != nullptr) {
        host.emplace("TAVELCOR_HOST_NAME", QString::fromLatin1(sweeper.host));
        char name[256] = {};
        ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
        ASSERT_STREQ(name, sweeper.host);
    }
    if (sweeper.clockAheadSecs != 0) {
        clock.emplace("TAVELCOR_CLOCK_AHEAD", QString::number(sweeper.clockAheadSecs));
        const QString probe = parent + QStringLiteral("/clock-probe");
        ASSERT_TRUE(writeFile(probe, {}));
        const qint64 ahead = QDateTime::currentSecsSinceEpoch() - QFileInfo(probe).lastModified().toSecsSinceEpoch();
        ASSERT_TRUE(QFile::remove(probe));
        ASSERT_NEAR(double(ahead), double(sweeper.clockAheadSecs), 5.0) << "the sweeper's clock";
    }
    if (sweeper.locksHereOnly)
        locks.emplace("TAVELCOR_LOCKS_HERE_ONLY", QStringLiteral("1"));
    StagedFolder::removeAbandoned(parent);
}

// A builder at work on a shared folder: its place survives the sweep of any
// program, on this machine or another, whatever the sweeping machine's
// clock says, whether the file system has locks or not, or has locks that
// hold only on the machine that took them; and however long ago its place
// last changed, while it writes a file slowly or is suspended with its
// laptop; and in a sandbox with process ids of its own that keeps the
// machine's /proc, where its id names another process. It then places its
// folder.
TEST_F(StagedFolderTest, ASweepNeverRemovesThePlaceOfABuilderAtWork)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    constexpr int kMinutes = 60;
    constexpr int kHours = 60 * kMinutes;
    const struct {
        const char* name;
        const char* refuse;  // the share's answer to the builder's calls
        int placeAgeSecs;    // how long ago its place last changed
        bool writing;        // a file in the contents is being written now
        Sweeper sweeper;
        bool inSandbox = false;  // builder and sweeper in a sandbox with process ids of its own
    } rows[] = {
        {"locks refused, the sweeper's clock ahead", "flock=ENOLCK", 0, false, {nullptr, 11 * kMinutes}},
        {"locks refused, another machine's clock days ahead", "flock=ENOLCK", 0, false, {"elsewhere", 72 * kHours}},
        {"locks hold only here, swept from another machine", "", 0, false, {"elsewhere", 0, true}},
        {"locks hold only here, swept from another machine with its clock ahead", "", 0, false,
         {"elsewhere", 2 * kHours, true}},
        {"a slow write, locks refused", "flock=ENOLCK", 11 * kMinutes, true, {}},
        {"a slow write, swept from another machine", "flock=ENOLCK", 11 * kMinutes, true, {"elsewhere"}},
        {"a slow write of more than a day, swept from another machine", "", 30 * kHours, true, {"elsewhere"}},
        {"suspended for hours, swept from another machine", "flock=ENOLCK", 23 * kHours, false, {"elsewhere"}},
        {"suspended for days, swept on its machine", "flock=ENOLCK", 72 * kHours, false, {}},
        {"in a sandbox whose /proc is the machine's, swept there", "", 0, false, {}, true},
        {"in a sandbox whose /proc is the machine's, locks refused", "flock=ENOLCK", 0, false, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString hour = folder.path() + QStringLiteral("/9");
        const ScopedRefusal refusal(QString::fromLatin1(row.refuse), folder.path());
        std::optional<ScopedEnv> sandbox;
        if (row.inSandbox) {
            // Its process id there names the machine's first process in /proc.
            sandbox.emplace("TAVELCOR_OWN_PID", QStringLiteral("1"));
            ASSERT_EQ(::getpid(), 1) << "the process does not see the sandbox's id";
        }
        StagedFolder build(folder.path());
        ASSERT_TRUE(build.ready()) << qPrintable(build.failure());
        ASSERT_TRUE(fill(build, "at work"));
        ASSERT_TRUE(ageThePlace(build.path(), row.placeAgeSecs));
        if (row.writing) {
            ASSERT_TRUE(writeFile(build.path() + QStringLiteral("/e"), "at work"));
        }
        if (row.sweeper.locksHereOnly) {
            // The builder holds its lock, and the sweeping machine takes it.
            const ScopedEnv locks("TAVELCOR_LOCKS_HERE_ONLY", QStringLiteral("1"));
            const QString lockPath = QFileInfo(build.path()).path() + QStringLiteral(".lock");
            const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY);
            ASSERT_GE(lock, 0);
            EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
            ::close(lock);
        }
        sweepAs(row.sweeper, folder.path());
        if (soleWriter(build.path()) != "at work") {
            ADD_FAILURE() << "the builder's work is gone";
            continue;
        }
        ASSERT_TRUE(build.place(hour)) << qPrintable(build.failure());
        EXPECT_EQ(soleWriter(hour), QByteArray("at work"));
    }
}

// What a place was left by.
enum class LeftBy {
    KilledBuilder,   // a builder killed in the middle of its build
    EarlierVersion,  // a builder of an earlier version, whose lock file is empty
    CutShortRecord,  // a builder whose record was cut short
};

// Leaves a place in parent as `leftBy` would, its builder ended; false when
// that failed.
bool leavePlace(const QString& parent, LeftBy leftBy, const char* refuse)
{
    if (leftBy != LeftBy::KilledBuilder) {
        const QString place = parent + QStringLiteral("/.build-left");
        const QByteArray record = platform::thisBuilderRecord();
        return QDir().mkpath(place + QStringLiteral("/new"))
               && writeFile(place + QStringLiteral("/new/a"), "left")
               && writeFile(place + QStringLiteral(".lock"),
                            leftBy == LeftBy::EarlierVersion ? QByteArray() : record.left(record.size() / 2));
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed in the middle of its build: _exit runs no destructor.
        const ScopedRefusal refusal(QString::fromLatin1(refuse), parent);
        const StagedFolder build(parent);
        ::_exit(build.ready() && fill(build, "killed") ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The place of a builder that ended goes: one of this machine at the next
// sweep, whether the file system has locks or not; one of another machine,
// or one whose record cannot be read, once nothing in it has changed for a
// day by the file system's clock, whatever the sweeping machine's clock says.
TEST_F(StagedFolderTest, ASweepRemovesThePlaceOfABuilderThatEndedWhenItKnows)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    constexpr int kHours = 60 * 60;
    const struct {
        const char* name;
        LeftBy leftBy;
        const char* refuse;  // the share's answer to the builder's calls
        int placeAgeSecs;    // how long ago its place last changed
        Sweeper sweeper;
        bool removed;
    } rows[] = {
        {"killed, swept on its machine", LeftBy::KilledBuilder, "", 0, {}, true},
        {"killed, locks refused, swept on its machine", LeftBy::KilledBuilder, "flock=ENOLCK", 0, {}, true},
        {"killed, locks hold only here, swept on its machine", LeftBy::KilledBuilder, "", 0, {nullptr, 0, true}, true},
        {"killed, swept on its machine with its clock behind", LeftBy::KilledBuilder, "flock=ENOLCK", 0,
         {nullptr, -72 * kHours}, true},
        {"killed on another machine an hour ago", LeftBy::KilledBuilder, "", kHours, {"elsewhere"}, false},
        {"killed on another machine an hour ago, the sweeper's clock days ahead", LeftBy::KilledBuilder,
         "flock=ENOLCK", kHours, {"elsewhere", 72 * kHours}, false},
        {"killed on another machine a day ago", LeftBy::KilledBuilder, "flock=ENOLCK", 25 * kHours, {"elsewhere"},
         true},
        {"killed on another machine a day ago, the sweeper's clock days behind", LeftBy::KilledBuilder, "",
         25 * kHours, {"elsewhere", -72 * kHours}, true},
        {"an earlier version's, an hour old", LeftBy::EarlierVersion, "", kHours, {}, false},
        {"an earlier version's, a day old", LeftBy::EarlierVersion, "", 25 * kHours, {}, true},
        {"a record cut short, fresh", LeftBy::CutShortRecord, "", 0, {}, false},
        {"a record cut short, a day old", LeftBy::CutShortRecord, "", 25 * kHours, {nullptr, -72 * kHours}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(leavePlace(folder.path(), row.leftBy, row.refuse));
        const QStringList places = placesIn(folder.path());
        ASSERT_EQ(places.size(), 1);
        const QString place = folder.path() + u'/' + places.front();
        ASSERT_TRUE(ageThePlace(place + QStringLiteral("/new"), row.placeAgeSecs));
        {
            const ScopedRefusal refusal(QString::fromLatin1(row.refuse), folder.path());
            sweepAs(row.sweeper, folder.path());
        }
        const QStringList left = row.removed ? QStringList()
                                             : QStringList({places.front(), places.front() + QStringLiteral(".lock")});
        EXPECT_EQ(entries(folder.path()).join(u' ').toStdString(), left.join(u' ').toStdString());
    }
}

// A sweep reads the file system's clock from a file it makes for a moment;
// a sweep killed in that moment leaves the file, which a later sweep
// removes once it is a minute old.
TEST_F(StagedFolderTest, ASweepRemovesTheClockFileOfASweepThatWasKilled)
{
    ASSERT_TRUE(writeFile(parent() + QStringLiteral("/.build-fresh.clock"), {}));
    ASSERT_TRUE(writeFile(parent() + QStringLiteral("/.build-left.clock"), {}));
    ASSERT_TRUE(age(parent() + QStringLiteral("/.build-left.clock"), 120));
    StagedFolder::removeAbandoned(parent());
    EXPECT_EQ(entries(parent()), QStringList({".build-fresh.clock"}));
}

// Without the exchange, a builder that has placed its folder holds the old
// target aside until it ends. A second builder moves the placed target
// aside in turn and is killed right there: the first one's end must not put
// the old target back in place of the newer one, which the next sweep puts
// back.
TEST_F(StagedFolderTest, AnOldTargetNeverComesBackInPlaceOfOneThatWasPlaced)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const ScopedRefusal noExchange(QStringLiteral("exchange=EINVAL"));
    ASSERT_TRUE(QDir().mkpath(target()));
    for (const char* name : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(writeFile(target() + u'/' + QString::fromLatin1(name), "old"));
    {
        StagedFolder first(parent());
        ASSERT_TRUE(fill(first, "first"));
        ASSERT_TRUE(first.place(target())) << qPrintable(first.failure());
        ASSERT_EQ(soleWriter(target()), QByteArray("first"));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            qputenv("TAVELCOR_KILL_AFTER_RENAME_INTO", "/.build-");
            StagedFolder second(parent());
            if (second.ready() && fill(second, "second"))
                second.place(target());
            ::_exit(1);  // not reached when the kill came
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the second builder was not killed";
        ASSERT_FALSE(QFileInfo::exists(target())) << "the placed target stood aside when the second was killed";
    }
    EXPECT_NE(soleWriter(target()), QByteArray("old")) << "the first builder's end put the old target back";
    StagedFolder::removeAbandoned(parent());
    EXPECT_EQ(soleWriter(target()), QByteArray("first"));
    EXPECT_EQ(entries(parent()), QStringList({"9"}));
}

}  // namespace
