// SPDX-License-Identifier: LicenseRef-Tavelcor
// The temporary files that writers killed before their commit leave where
// the file system gives them a name (a network share, a FAT stick: here a
// local folder that refuses files without a name), and the sweep that
// removes them: a killed writer's file goes, a live writer's stays, on this
// machine and on a share that another machine writes too, with and without
// locks; a file no writer here holds goes only once it has been quiet for
// long enough; files of other names and kinds stay.
#include "platform/core/system/abandoned_writes.h"

#include "platform/core/system/drive_type.h"
#include "platform/core/text/aside_file.h"
#include "platform/core/text/textfile.h"
#include "refused_calls.h"
#include "tests/platform/core/serial/scoped_env.h"
#include "tests/support/file_bytes.h"
#include "tests/platform/core/text/writer_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <optional>

namespace {

using testing_support::ScopedEnv;
using testing_support::ScopedRefusal;
using testing_support::temporaryFilesOf;
using testing_support::WriterProcess;

// The files a caller asks the sweep about: two of a site's.
bool isSiteFile(const QString& name)
{
    return name == QStringLiteral("LINE.DAT") || name == QStringLiteral("POINT.DAT");
}

using tavelcor::testsupport::fileBytes;
using tavelcor::testsupport::writeBytes;

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets the modification time of path to `secs` ago.
bool age(const QString& path, int secs)
{
    const timespec then{::time(nullptr) - secs, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A temporary file of target's name in folder, as a writer killed before
// its commit leaves it; its name, empty when none was left.
QString leftByAKilledWriter(const QString& folder, const QString& target)
{
    WriterProcess writer(folder + u'/' + target);
    if (!writer.started())
        return {};
    writer.kill();
    const QStringList left = temporaryFilesOf(folder, target);
    return left.size() == 1 ? left.front() : QString();
}

class AbandonedWritesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The file system of the folder refuses files without a name, as a
    // share or a FAT stick does: writers name their temporary files.
    void refuseUnnamedFiles(const QString& more = {})
    {
        const QString refuse = QStringLiteral("tmpfile=EOPNOTSUPP") + (more.isEmpty() ? QString() : u',' + more);
        mRefusal.emplace(refuse, folder.path());
    }

    QString path(const char* name) const { return folder.path() + u'/' + QString::fromUtf8(name); }

    QTemporaryDir folder;
    std::optional<ScopedRefusal> mRefusal;
};

// A writer killed before its commit leaves its temporary file, hidden and
// named after its target; the sweep removes it, and nothing else: neither
// the target, nor a killed writer's file of a name the caller did not ask
// about, nor a file whose name only looks like a temporary one (an earlier
// version's "LINE.DAT.OUFVtO", which may as well be a user's copy, a
// user's "LINE.DAT.240501", other letters), nor a folder or a link of such
// a name; however old they are.
TEST_F(AbandonedWritesTest, TheSweepRemovesWhatAKilledWriterLeftAndNothingElse)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    refuseUnnamedFiles();
    ASSERT_TRUE(writeBytes(path("LINE.DAT"), "1,old\r\n"));
    const QString killed = leftByAKilledWriter(folder.path(), QStringLiteral("LINE.DAT"));
    ASSERT_FALSE(killed.isEmpty()) << "the killed writer left no file: " << entries(folder.path()).join(u' ').toStdString();
    EXPECT_TRUE(killed.startsWith(QStringLiteral(".LINE.DAT."))) << killed.toStdString();
    const QString otherTarget = leftByAKilledWriter(folder.path(), QStringLiteral("NOTES.TXT"));
    ASSERT_FALSE(otherTarget.isEmpty());

    const QStringList kept = {QStringLiteral("LINE.DAT.OUFVtO"), QStringLiteral("LINE.DAT.240501"),
                              QStringLiteral(".LINE.DAT.0123456789AB.writing"),
                              QStringLiteral(".LINE.DAT.0123456789a.writing"),
                              QStringLiteral("LINE.DAT.0123456789ab.writing")};
    for (const QString& name : kept)
        ASSERT_TRUE(writeBytes(folder.path() + u'/' + name, "a user's file"));
    ASSERT_TRUE(QDir().mkdir(path(".POINT.DAT.0123456789ab.writing")));
    ASSERT_TRUE(QFile::link(path("LINE.DAT"), path(".POINT.DAT.abcdefghijkl.writing")));
    for (const QString& name : entries(folder.path()))
        ASSERT_TRUE(age(folder.path() + u'/' + name, 3 * 24 * 60 * 60)) << name.toStdString();

    platform::removeAbandonedWrites(folder.path(), isSiteFile);
    QStringList expected = kept;
    expected << QStringLiteral("LINE.DAT") << otherTarget << QStringLiteral(".POINT.DAT.0123456789ab.writing")
             << QStringLiteral(".POINT.DAT.abcdefghijkl.writing");
    expected.sort();
    EXPECT_EQ(entries(folder.path()).join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(fileBytes(path("LINE.DAT")), QByteArray("1,old\r\n"));
}

// The machine a sweep runs on: this one, or another one on the same share,
// whose clock is off the file system's and whose locks are not this
// machine's (the locks of a share that hold only on the machine that took
// them).
struct Sweeper {
    bool otherMachine = false;
    qint64 clockAheadSecs = 0;
};

// Who writes the file when the sweep comes.
enum class Writer {
    Killed,         // a writer killed before its commit
    AtWork,         // a writer at work in another process
    AtWorkInSweep,  // a writer at work in the sweeping program itself, which commits after the sweep
};

struct SweepRow {
    const char* name;
    Writer writer;
    const char* refuse;  // more calls the file system refuses
    bool share;          // the folder is a network share
    int ageSecs;         // how long ago the file last changed
    Sweeper sweeper;
    bool removed;
};

// Sweeps as `sweeper` would. Checks first that the process sees what that
// machine would: a library that pretended nothing would let a row pass.
void sweepAs(const Sweeper& sweeper, const QString& folder)
{
    std::optional<ScopedEnv> locks;
    std::optional<ScopedEnv> clock;
    if (sweeper.otherMachine)
        locks.emplace("TAVELCOR_LOCKS_HERE_ONLY", QStringLiteral("1"));
    if (sweeper.clockAheadSecs != 0) {
        clock.emplace("TAVELCOR_CLOCK_AHEAD", QString::number(sweeper.clockAheadSecs));
        const QString probe = folder + QStringLiteral("/clock-probe");
        ASSERT_TRUE(writeBytes(probe, {}));
        const qint64 ahead = QDateTime::currentSecsSinceEpoch() - QFileInfo(probe).lastModified().toSecsSinceEpoch();
        ASSERT_TRUE(QFile::remove(probe));
        ASSERT_NEAR(double(ahead), double(sweeper.clockAheadSecs), 5.0) << "the sweeper's clock";
    }
    platform::removeAbandonedWrites(folder, isSiteFile);
}

// Whose file goes: one that no writer of this machine holds locked, once it
// has not changed for long enough, by the file system's clock, that no live
// writer can still be writing it, whatever the sweeping machine's clock
// says. On this machine's disk that is a quarter of an hour: the folder may
// be shared out, and a colleague's save writing through the server holds
// its lock on the colleague's machine (here: a writer at work whose lock the
// sweep cannot see), so a killed writer's fresh file looks the same as a
// live one's. On a share, where another machine writes directly, and where
// the file system has no locks, it is a day. A writer's file that this
// machine sees locked stays however long ago it last changed (a laptop
// suspended for hours; a writer of the sweeping program itself, which then
// puts it in place).
TEST_F(AbandonedWritesTest, AWritersFileGoesOnlyOnceItIsKnownToHaveEnded)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    constexpr int kMinute = 60;
    constexpr int kHour = 60 * kMinute;
    constexpr qint64 kYear = 365LL * 24 * kHour;
    const SweepRow rows[] = {
        {"killed a moment ago, on this machine's disk", Writer::Killed, "", false, 0, {}, false},
        {"killed 14 minutes ago, on this machine's disk", Writer::Killed, "", false, 14 * kMinute, {}, false},
        {"killed 16 minutes ago, on this machine's disk", Writer::Killed, "", false, 16 * kMinute, {}, true},
        {"killed a moment ago, on this machine's disk, the sweeper's clock a year ahead", Writer::Killed, "", false, 0,
         {false, kYear}, false},
        {"killed 16 minutes ago, on this machine's disk, the sweeper's clock a year behind", Writer::Killed, "", false,
         16 * kMinute, {false, -kYear}, true},
        {"at work through a server of this disk, its lock not seen here", Writer::AtWork, "", false, 0, {true}, false},
        {"at work through a server of this disk, its lock not seen here, quiet for 16 minutes", Writer::AtWork, "",
         false, 16 * kMinute, {true}, true},
        {"at work, on this machine's disk", Writer::AtWork, "", false, 0, {}, false},
        {"at work for days, on this machine's disk", Writer::AtWork, "", false, 72 * kHour, {}, false},
        {"at work in the sweeping program", Writer::AtWorkInSweep, "", false, 72 * kHour, {}, false},
        {"killed, no locks, fresh", Writer::Killed, "flock=ENOLCK", false, 0, {}, false},
        {"killed, no locks, an hour ago", Writer::Killed, "flock=ENOLCK", false, kHour, {}, false},
        {"killed, no locks, a day ago", Writer::Killed, "flock=ENOLCK", false, 25 * kHour, {}, true},
        {"at work, no locks, for hours", Writer::AtWork, "flock=ENOLCK", false, 23 * kHour, {}, false},
        {"killed on a share an hour ago", Writer::Killed, "", true, kHour, {}, false},
        {"killed on a share an hour ago, the sweeper's clock days ahead", Writer::Killed, "", true, kHour,
         {false, 72 * kHour}, false},
        {"killed on a share a day ago", Writer::Killed, "", true, 25 * kHour, {}, true},
        {"killed on a share a day ago, the sweeper's clock days behind", Writer::Killed, "", true, 25 * kHour,
         {false, -72 * kHour}, true},
        {"at work on a share, swept from another machine", Writer::AtWork, "", true, 0, {true}, false},
        {"at work on a share for hours, swept from another machine", Writer::AtWork, "", true, 23 * kHour, {true},
         false},
        {"at work on a share for days, swept here", Writer::AtWork, "", true, 72 * kHour, {}, false},
    };
    for (const SweepRow& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir share;
        ASSERT_TRUE(share.isValid());
        const ScopedRefusal refusal(QStringLiteral("tmpfile=EOPNOTSUPP")
                                        + (*row.refuse != '\0' ? u',' + QString::fromLatin1(row.refuse) : QString()),
                                    share.path());
        std::optional<ScopedEnv> network;
        if (row.share)
            network.emplace("TAVELCOR_NETWORK_SHARE", QStringLiteral("1"));
        ASSERT_EQ(platform::driveType(share.path()) == platform::kDriveNetwork, row.share);
        const QString target = share.path() + QStringLiteral("/LINE.DAT");
        std::optional<WriterProcess> elsewhere;
        std::optional<platform::TextFileWriter> here;
        if (row.writer == Writer::AtWorkInSweep) {
            here.emplace(target);
            here->writeLine(u"1,新しい行");
        } else {
            elsewhere.emplace(target);
            ASSERT_TRUE(elsewhere->started());
            if (row.writer == Writer::Killed)
                elsewhere->kill();
        }
        const QStringList left = temporaryFilesOf(share.path(), QStringLiteral("LINE.DAT"));
        ASSERT_EQ(left.size(), 1);
        ASSERT_TRUE(age(share.path() + u'/' + left.front(), row.ageSecs));

        sweepAs(row.sweeper, share.path());
        EXPECT_EQ(temporaryFilesOf(share.path(), QStringLiteral("LINE.DAT")).isEmpty(), row.removed);
        if (here) {
            EXPECT_TRUE(here->commit()) << here->errorString().toStdString();
            EXPECT_EQ(platform::readTextLines(target), std::optional<QStringList>(QStringList{QStringLiteral("1,新しい行")}));
        }
    }
}

}  // namespace
