// SPDX-License-Identifier: LicenseRef-Tavelcor
// "A window titled X exists" and single instance, over real local sockets
// and lock files in a temporary program folder.
#include "platform/core/system/window_presence.h"

#include "tests/platform/core/serial/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::ScopedEnv;

// Checks that a title announced through platform::WindowPresence or platform::SingleInstance is
// seen by windowTitledExists only while its owner lives, only under the same TAVELCOR_HOME, and
// only under an exactly equal name. Each test gets a fresh temporary folder as TAVELCOR_HOME, so
// lock files such as KINTAB.lock land there and vanish with it. SingleInstance::acquire gives null
// while another instance holds the title, and destroying the instance frees both the lock and the
// title. mHome is declared before mGuard, so the guard is destroyed first, before the folder it
// names is removed.
class WindowPresenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHome.isValid());
        // The environment is set only after the folder is known to be valid, which is why the
        // guard is an optional filled in here.
        mGuard.emplace("TAVELCOR_HOME", mHome.path());
    }

    QString home() const { return mHome.path(); }

private:
    QTemporaryDir mHome;
    std::optional<ScopedEnv> mGuard;
};

TEST_F(WindowPresenceTest, TitleExistsExactlyWhileAnnounced)
{
    EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("KINTAB"), 200));
    {
        platform::WindowPresence presence(QStringLiteral("KINTAB"));
        ASSERT_TRUE(presence.announce());
        EXPECT_TRUE(platform::windowTitledExists(QStringLiteral("KINTAB")));
        // The keypad window's caption is another title; titles compare exactly.
        EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("KINTAB1.43"), 200));
        EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("kintab"), 200));
    }
    // The presence object has left its scope here, so its destruction must have withdrawn the
    // title.
    EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("KINTAB"), 200));
}

TEST_F(WindowPresenceTest, OtherProgramFolderDoesNotSeeTheTitle)
{
    platform::WindowPresence presence(QStringLiteral("KINTAB"));
    ASSERT_TRUE(presence.announce());
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    // The first announcement is still alive, so failing to see it shows that visibility depends on
    // the program folder in TAVELCOR_HOME.
    ScopedEnv otherHome("TAVELCOR_HOME", other.path());
    EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("KINTAB"), 200));
}

TEST_F(WindowPresenceTest, SecondAnnouncementOfOneTitleFails)
{
    platform::WindowPresence first(QStringLiteral("ORBELA"));
    ASSERT_TRUE(first.announce());
    platform::WindowPresence second(QStringLiteral("ORBELA"));
    EXPECT_FALSE(second.announce());
    // Even the take-over form of announce fails while the first owner's server still answers.
    EXPECT_FALSE(second.announce(true));  // a live server is never taken over
    EXPECT_TRUE(platform::windowTitledExists(QStringLiteral("ORBELA")));
}

TEST_F(WindowPresenceTest, SingleInstanceHoldsTheLockAndAnnouncesTheTitle)
{
    std::unique_ptr<platform::SingleInstance> first =
        platform::SingleInstance::acquire(QStringLiteral("KINTAB"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isAnnounced());
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/KINTAB.lock")));
    EXPECT_TRUE(platform::windowTitledExists(QStringLiteral("KINTAB")));

    // The unique_ptr returned here is a temporary, so a wrongly granted instance would be
    // destroyed at the end of this statement.
    EXPECT_EQ(platform::SingleInstance::acquire(QStringLiteral("KINTAB")), nullptr);

    first.reset();
    EXPECT_FALSE(platform::windowTitledExists(QStringLiteral("KINTAB"), 200));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/KINTAB.lock")));
    // Once the first owner is gone, the same title can be acquired again.
    EXPECT_NE(platform::SingleInstance::acquire(QStringLiteral("KINTAB")), nullptr);
}

TEST_F(WindowPresenceTest, LeftoverServerNameIsTakenOverOnlyUnderTheLock)
{
    // A program that died leaves its socket name behind.
    const QString leftover = QDir::tempPath() + QLatin1Char('/')
                             + platform::presenceServerName(QStringLiteral("KINTAB"));
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    platform::WindowPresence plain(QStringLiteral("KINTAB"));
    // A plain announce does not replace the leftover name, so it fails.
    EXPECT_FALSE(plain.announce());

    std::unique_ptr<platform::SingleInstance> instance =
        platform::SingleInstance::acquire(QStringLiteral("KINTAB"));
    // Holding the lock proves no live owner exists, so acquire may replace the leftover name and
    // announce anyway.
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->isAnnounced());
    EXPECT_TRUE(platform::windowTitledExists(QStringLiteral("KINTAB")));
    instance.reset();
    // This removes the name in the shared temporary path in case it is still there, so other tests
    // do not find it.
    QFile::remove(leftover);
}

// A program folder that cannot be written is no sign of another instance:
// the program runs without the lock, and its announced title keeps it single.
TEST_F(WindowPresenceTest, AFolderThatCannotBeWrittenRunsWithoutTheLockAndStaysSingle)
{
    QFile plain(home() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString readOnly = home() + QStringLiteral("/read-only");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    struct Row {
        const char* why;
        QString folder;
    };
    const Row rows[] = {
        {"a plain file stands in its path", home() + QStringLiteral("/plain/home")},
        {"the file system refuses new files", QStringLiteral("/sys")},
        {"the folder is read-only", readOnly},
    };
    for (const Row& row : rows) {
        ScopedEnv badHome("TAVELCOR_HOME", row.folder);
        // If the probe can be written, for example by the superuser, this row cannot produce a
        // failure, so it is skipped.
        if (QFile probe(row.folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
            probe.remove();  // the superuser writes into a read-only folder
            continue;
        }
        std::unique_ptr<platform::SingleInstance> first =
            platform::SingleInstance::acquire(QStringLiteral("KINTAB"));
        ASSERT_NE(first, nullptr) << row.why;
        EXPECT_FALSE(first->holdsLock()) << row.why;
        EXPECT_TRUE(first->isAnnounced()) << row.why;
        EXPECT_TRUE(platform::windowTitledExists(QStringLiteral("KINTAB"))) << row.why;
        // Without the lock, only the announced title stops a second instance.
        EXPECT_EQ(platform::SingleInstance::acquire(QStringLiteral("KINTAB")), nullptr) << row.why;
        first.reset();
        // Releasing the first instance frees the title for a new one, even though no lock was
        // held.
        EXPECT_NE(platform::SingleInstance::acquire(QStringLiteral("KINTAB")), nullptr) << row.why;
    }
    // Write permission is given back so that QTemporaryDir can delete the folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(WindowPresenceTest, AWritableFolderHoldsTheLock)
{
    std::unique_ptr<platform::SingleInstance> instance =
        platform::SingleInstance::acquire(QStringLiteral("ORBELA"));
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->holdsLock());
}

TEST(ProgramFolderMessage, NamesTheFolder)
{
    // The message is fixed text with the folder path inserted unchanged.
    EXPECT_EQ(platform::programFolderNotWritableMessage(QStringLiteral("/media/usb/tavelcor")),
              QStringLiteral("プログラムフォルダ /media/usb/tavelcor に書き込めません。設定は保存されません。"));
}

}  // namespace
