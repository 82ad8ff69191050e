// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/folders.h"

#include "tests/platform/core/serial/scoped_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testing_support::ScopedEnv;

// The program folder comes from TAVELCOR_HOME, which is pointed two levels below a fresh temporary
// folder, so programFolder must create the whole missing chain and not just its last level.
TEST(ProgramFolder, ComesFromTavelcorHomeAndIsCreated)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString wanted = base.path() + QStringLiteral("/prog/deeper");
    ScopedEnv home("TAVELCOR_HOME", wanted);
    // The folder is checked to be absent first, so the isDir check after the call shows that
    // programFolder made it rather than found it.
    ASSERT_FALSE(QFileInfo(wanted).exists());

    EXPECT_EQ(platform::programFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST(ProgramFolder, TrailingSlashOfTheVariableIsDropped)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Both trailing slashes of "/p//" go, so the expected result is the base path followed by
    // "/p".
    ScopedEnv home("TAVELCOR_HOME", base.path() + QStringLiteral("/p//"));
    EXPECT_EQ(platform::programFolder(), base.path() + QStringLiteral("/p"));
}

TEST(ProgramFolder, WithoutTheVariableLiesInTheUsersDataFolder)
{
    QTemporaryDir fakeHome;
    ASSERT_TRUE(fakeHome.isValid());
    ScopedEnv home("HOME", fakeHome.path());
    ScopedEnv unset("TAVELCOR_HOME", QString());  // empty counts as unset

    // With HOME pointed at a fresh folder, the fallback is HOME followed by
    // "/.local/share/tavelcor", and that folder must be created as well.
    const QString expected = fakeHome.path() + QStringLiteral("/.local/share/tavelcor");
    EXPECT_EQ(platform::programFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

// The work folder and the raster copies lie in a folder of the user's own,
// made with mode 0700: the temporary folder is shared by all users.
QFileDevice::Permissions ownerOnly()
{
    // Mode 0700 as Qt reports it: the User bits describe the running process, which owns the
    // folder, so they match the three Owner bits.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
           | QFileDevice::WriteUser | QFileDevice::ExeUser;
}

QString userId()
{
    // The effective user id in decimal, used as the suffix of the fallback folder name; for
    // example, id 1000 gives "tavelcor-1000".
    return QString::number(::geteuid());
}

TEST(WorkFolders, LieInTheUsersRuntimeFolderWhenThereIsOne)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());

    const QString own = runtime.path() + QStringLiteral("/tavelcor");
    // Both folders share one parent, "tavelcor", inside the runtime folder, and that parent must
    // be created with owner-only mode.
    EXPECT_EQ(platform::workFolder(), own + QStringLiteral("/Eld"));
    EXPECT_EQ(platform::localRasterFolder(), own + QStringLiteral("/TVXTEMP"));
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_EQ(QFileInfo(own).permissions(), ownerOnly());
    // The two subfolders are only named, not created; a caller must make them, for example with
    // ensureFolder.
    EXPECT_FALSE(QFileInfo(platform::workFolder()).exists());
    EXPECT_FALSE(QFileInfo(platform::localRasterFolder()).exists());
}

TEST(WorkFolders, ElseLieInTheTemporaryFolderUnderTheUsersId)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    // Clearing XDG_RUNTIME_DIR makes the folders fall back to TMPDIR.
    ScopedEnv xdg("XDG_RUNTIME_DIR", QString());  // empty counts as unset

    // The user id in the name keeps users who share one TMPDIR in separate folders.
    const QString own = tmp.path() + QStringLiteral("/tavelcor-") + userId();
    EXPECT_EQ(platform::workFolder(), own + QStringLiteral("/Eld"));
    EXPECT_EQ(platform::localRasterFolder(), own + QStringLiteral("/TVXTEMP"));
    EXPECT_EQ(QFileInfo(own).permissions(), ownerOnly());
}

TEST(WorkFolders, TheUsersFolderIsClosedToOthersWhenItWasOpen)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    ScopedEnv xdg("XDG_RUNTIME_DIR", QString());
    const QString own = tmp.path() + QStringLiteral("/tavelcor-") + userId();
    ASSERT_TRUE(QDir().mkpath(own));
    // The folder is opened to everyone before the call, so this checks that workFolder narrows an
    // existing folder back to 0700 and does not only set that mode on new ones.
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);

    EXPECT_EQ(platform::workFolder(), own + QStringLiteral("/Eld"));
    EXPECT_EQ(QFileInfo(own).permissions(), ownerOnly());
}

// A folder of that name that is not the user's own (made by another user, or
// a link planted there) is never used: the work folder then lies in a new
// folder of the user's own.
TEST(WorkFolders, AFolderOfThatNameThatIsNotTheUsersIsNotUsed)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    ScopedEnv xdg("XDG_RUNTIME_DIR", QString());
    const QString planted = tmp.path() + QStringLiteral("/tavelcor-") + userId();
    const QString elsewhere = tmp.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // A symlink under the expected name points at another folder the user owns; workFolder must
    // not follow it.
    ASSERT_TRUE(QFile::link(elsewhere, planted));

    const QString work = platform::workFolder();
    EXPECT_FALSE(work.startsWith(planted + u'/')) << work.toStdString();
    EXPECT_TRUE(work.endsWith(QStringLiteral("/Eld"))) << work.toStdString();
    // The folder actually used is the parent of the returned path; the test fixes only its kind
    // and mode, and that the raster folder shares it, not its name.
    const QString own = QFileInfo(work).path();
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_FALSE(QFileInfo(own).isSymLink());
    EXPECT_EQ(QFileInfo(own).permissions(), ownerOnly());
    EXPECT_EQ(platform::localRasterFolder(), own + QStringLiteral("/TVXTEMP")) << "the same folder for both";
    // Nothing may have been written through the link.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST(WorkFolders, AFolderOfAnotherUserIsNotUsed)
{
    // Giving a folder to another owner needs the superuser, so the case is skipped for other
    // users.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    ScopedEnv xdg("XDG_RUNTIME_DIR", QString());
    const QString others = tmp.path() + QStringLiteral("/tavelcor-") + userId();
    ASSERT_TRUE(QDir().mkpath(others));
    // The folder under the expected name is given an owner and group different from the running
    // user.
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 12345, 12345), 0);

    const QString work = platform::workFolder();
    EXPECT_FALSE(work.startsWith(others + u'/')) << work.toStdString();
    // Whatever folder is chosen instead must belong to the effective user running the test.
    EXPECT_EQ(QFileInfo(QFileInfo(work).path()).ownerId(), ::geteuid());
}

TEST(WorkFolders, EnsureFolderMakesParentsAndRefusesEmpty)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString deep = tmp.path() + QStringLiteral("/a/b/Eld");
    // The missing parents a and b are made too; a second call on the existing folder still returns
    // true.
    EXPECT_TRUE(platform::ensureFolder(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(platform::ensureFolder(deep));  // again: already there
    EXPECT_FALSE(platform::ensureFolder(QString()));
}

TEST(WorkFolders, EnsureFolderFailsWhereAFileStands)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.path() + QStringLiteral("/Eld");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A regular file standing at the path makes ensureFolder return false instead of replacing the
    // file.
    EXPECT_FALSE(platform::ensureFolder(file));
}

TEST(ExecutableFolder, HoldsTheRunningTestProgram)
{
    const QString folder = platform::executableFolder();
    // The path carries no trailing slash, so appending "/" and a name gives a valid path; the
    // running test binary must be found in it.
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/test_platform_system")).isFile()) << folder.toStdString();
}

}  // namespace
