// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/files.h"

#include "platform/core/system/staged_folder.h"
#include "platform/core/text/aside_file.h"

#include "file_size_limit.h"
#include "refused_calls.h"
#include "tests/support/full_disk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

std::set<QString> asSet(const QStringList& names)
{
    return {names.begin(), names.end()};
}

// ---------------------------------------------------------------- lookup

struct LookupCase {
    const char* label;
    std::vector<QString> files;    // regular files made in the folder first
    std::vector<QString> folders;  // folders made in the folder first
    QString lookFor;
    QString expectedName;          // name of the path returned, in the folder
};

class FindFileNoCase : public testing::TestWithParam<LookupCase> {};

TEST_P(FindFileNoCase, FindsTheExistingNameOrGivesTheDesignedOne)
{
    const LookupCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& name : c.files)
        ASSERT_TRUE(writeFile(dir.path() + QLatin1Char('/') + name, "x"));
    for (const QString& name : c.folders)
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));

    const QString expected = dir.path() + QLatin1Char('/') + c.expectedName;
    EXPECT_EQ(platform::findFileNoCase(dir.path(), c.lookFor), expected);
    EXPECT_EQ(platform::findFileNoCase(dir.path() + QLatin1Char('/'), c.lookFor), expected);
}

const LookupCase kLookupCases[] = {
    {"exact", {"POINT.DAT"}, {}, "POINT.DAT", "POINT.DAT"},
    {"other_case", {"point.dat"}, {}, "POINT.DAT", "point.dat"},
    {"mixed_case", {"Tavelcor.Tvx"}, {}, "TAVELCOR.TVX", "Tavelcor.Tvx"},
    {"japanese_extension_case", {"画地属性.TXT"}, {}, "画地属性.txt", "画地属性.TXT"},
    {"japanese_exact", {"画地属性.txt"}, {}, "画地属性.txt", "画地属性.txt"},
    {"missing_gives_designed", {"POINT.DAT"}, {}, "ZAHYO.SIM", "ZAHYO.SIM"},
    {"prefix_is_no_match", {"POINT.DAT"}, {}, "POINT.DA", "POINT.DA"},
    {"exact_wins_over_other_case", {"A.TXT", "a.txt"}, {}, "a.txt", "a.txt"},
    {"two_others_take_code_point_first", {"tavelcor.jkn", "TAVELCOR.JKN"}, {}, "Tavelcor.jkn", "TAVELCOR.JKN"},
    {"full_width_latin_folds", {"ＡＢＣ.txt"}, {}, "ａｂｃ.TXT", "ＡＢＣ.txt"},
    {"kana_do_not_fold", {"ア.txt"}, {}, "あ.txt", "あ.txt"},
    {"folder_is_not_a_file", {}, {"zahyo.sim"}, "ZAHYO.SIM", "ZAHYO.SIM"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FindFileNoCase, testing::ValuesIn(kLookupCases),
                         [](const testing::TestParamInfo<LookupCase>& paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

TEST(FindFileNoCaseFolder, MissingFolderGivesTheDesignedPath)
{
    EXPECT_EQ(platform::findFileNoCase(QStringLiteral("/no/such/folder"), QStringLiteral("A.DAT")),
              QStringLiteral("/no/such/folder/A.DAT"));
}

// ---------------------------------------------------------------- one file

// Whether two spellings name one file: the folder as the system resolves it
// (links and ".." after a link), the name without regard to letter case.
// The tree: real/site/POINT.DAT, real/deep/site/POINT.DAT, a link "site" to
// real/site, a link "lnk" to real/deep/sub, a link "point-link.dat" beside
// the file naming it.
TEST(SameFile, SpellingsOfOneFileShareAKeyAndOtherFilesDoNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    for (const char* folder : {"real/site", "real/deep/site", "real/deep/sub"})
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
    ASSERT_TRUE(writeFile(root + QStringLiteral("/real/site/POINT.DAT"), "own"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("/real/deep/site/POINT.DAT"), "other"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real/site"), root + QStringLiteral("/site")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real/deep/sub"), root + QStringLiteral("/real/lnk")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real/site/POINT.DAT"), root + QStringLiteral("/point-link.dat")));
    const QString own = root + QStringLiteral("/real/site/POINT.DAT");
    const struct {
        const char* spelling;
        bool same;
    } rows[] = {
        {"/real/site/POINT.DAT", true},
        {"/real/site/point.dat", true},           // letter case of the name
        {"/site/POINT.DAT", true},                // a link to the folder
        {"/real/site/../site/./POINT.DAT", true},
        {"/point-link.dat", true},                // a link to the file
        {"/real/site/TEXT.DAT", false},           // another name, not there
        {"/real/deep/site/POINT.DAT", false},
        // "lnk/.." is real/deep, not real: spelt cleanly it would be
        // real/site/POINT.DAT, the file the key must not take it for.
        {"/real/lnk/../site/POINT.DAT", false},
        {"/REAL/site/POINT.DAT", false},          // folders keep their case
        {"/no/such/folder/POINT.DAT", false},
    };
    for (const auto& row : rows) {
        const QString spelt = root + QString::fromLatin1(row.spelling);
        EXPECT_EQ(platform::isSameFile(spelt, own), row.same) << row.spelling;
        EXPECT_EQ(platform::sameFileKey(spelt) == platform::sameFileKey(own), row.same) << row.spelling;
    }
    EXPECT_TRUE(platform::isSameFile(root + QStringLiteral("/real/lnk/../site/point.dat"),
                                     root + QStringLiteral("/real/deep/site/POINT.DAT")));
    EXPECT_EQ(platform::sameFileKey(root + QStringLiteral("/no/such/folder/POINT.DAT")), QString());
    EXPECT_FALSE(platform::isSameFile(QString(), QString()));
}

// ---------------------------------------------------------------- date doubles

struct DateCase {
    const char* label;
    QDateTime when;  // local time
    double days;
};

class DateDouble : public testing::TestWithParam<DateCase> {};

TEST_P(DateDouble, ConvertsBothWays)
{
    const DateCase& c = GetParam();
    EXPECT_DOUBLE_EQ(platform::toDateDouble(c.when), c.days);
    EXPECT_EQ(platform::fromDateDouble(c.days), c.when);
}

// Day numbers as spreadsheets and the system's own date values count them
// (1900-01-01 is 2, 2000-01-01 is 36526, 2024-01-01 is 45292).
const DateCase kDateCases[] = {
    {"epoch", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
    {"epoch_morning", QDateTime(QDate(1899, 12, 30), QTime(6, 0)), 0.25},
    {"day_before_epoch_morning", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    {"year_1900", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
    {"year_2000_noon", QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
    {"may_2024_evening", QDateTime(QDate(2024, 5, 2), QTime(18, 0)), 45414.75},
};

INSTANTIATE_TEST_SUITE_P(Cases, DateDouble, testing::ValuesIn(kDateCases),
                         [](const testing::TestParamInfo<DateCase>& paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

TEST(DateDoubleEdges, InvalidAndSubSecondValues)
{
    EXPECT_EQ(platform::toDateDouble(QDateTime()), 0.0);
    EXPECT_FALSE(platform::fromDateDouble(std::numeric_limits<double>::quiet_NaN()).isValid());
    const QDateTime precise(QDate(2023, 3, 4), QTime(10, 11, 12, 345));
    EXPECT_EQ(platform::fromDateDouble(platform::toDateDouble(precise)), precise);
    // A later time is a larger number: the save command's "changed by others"
    // test compares these values.
    EXPECT_LT(platform::toDateDouble(precise), platform::toDateDouble(precise.addMSecs(1)));
}

TEST(LastModified, OfAFileWithAKnownTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/TAVELCOR.TVX");
    ASSERT_TRUE(writeFile(path, ""));
    const QDateTime when(QDate(2024, 5, 2), QTime(18, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    ASSERT_TRUE(platform::lastModified(path).has_value());
    EXPECT_EQ(*platform::lastModified(path), when);
    ASSERT_TRUE(platform::lastModifiedDateDouble(path).has_value());
    EXPECT_DOUBLE_EQ(*platform::lastModifiedDateDouble(path), 45414.75);
    EXPECT_FALSE(platform::lastModifiedDateDouble(dir.path() + QStringLiteral("/none")).has_value());
}

// ---------------------------------------------------------------- copy and delete

TEST(CopyFile, CopiesAndReplacesWithoutLeavingTemporaries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString from = dir.path() + QStringLiteral("/src.sim");
    const QString to = dir.path() + QStringLiteral("/ZAHYO.SIM");
    ASSERT_TRUE(writeFile(from, "A01,1,P1,1.000,2.000,3.000,\r\n"));

    EXPECT_TRUE(platform::copyFile(from, to));
    EXPECT_EQ(readFile(to), readFile(from));

    ASSERT_TRUE(writeFile(from, "new"));
    EXPECT_TRUE(platform::copyFile(from, to));
    EXPECT_EQ(readFile(to), QByteArray("new"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())),
              (std::set<QString>{QStringLiteral("src.sim"), QStringLiteral("ZAHYO.SIM")}));
}

TEST(CopyFile, FailureLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.path() + QStringLiteral("/ZAHYO.SIM");
    ASSERT_TRUE(writeFile(to, "old"));

    QString reason;
    EXPECT_FALSE(platform::copyFile(dir.path() + QStringLiteral("/missing.sim"), to, &reason));
    EXPECT_EQ(reason, qt_error_string(ENOENT));
    EXPECT_EQ(readFile(to), QByteArray("old"));
    EXPECT_FALSE(platform::copyFile(dir.path(), to));  // a folder is no source
    EXPECT_EQ(readFile(to), QByteArray("old"));
    EXPECT_FALSE(platform::copyFile(to, dir.path() + QStringLiteral("/no/such/folder/x.sim"), &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// The disk fills while the copy is written: the copy fails and the old
// target stays whole, with no temporary file left beside it.
TEST(CopyFile, AFullDiskLeavesTheOldTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString from = dir.path() + QStringLiteral("/src.sim");
    const QString to = dir.path() + QStringLiteral("/ZAHYO.SIM");
    ASSERT_TRUE(writeFile(from, QByteArray(4096, 'n')));
    ASSERT_TRUE(writeFile(to, "old"));
    {
        const testing_support::ScopedFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.isActive());
        QString reason;
        EXPECT_FALSE(platform::copyFile(from, to, &reason));
        EXPECT_EQ(reason, qt_error_string(EFBIG));
    }
    EXPECT_EQ(readFile(to), QByteArray("old"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())),
              (std::set<QString>{QStringLiteral("src.sim"), QStringLiteral("ZAHYO.SIM")}));
}

// A copy onto a full disk says so, in the system's words.
TEST(CopyFile, OnAFullDiskTheReasonSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString from = dir.path() + QStringLiteral("/photo.bmp");
    ASSERT_TRUE(writeFile(from, QByteArray(1 << 20, 'p')));
    const testing_support::FullDiskRun run = testing_support::onFullDisk([&from](const QString& folder) {
        QString reason;
        const bool copied = platform::copyFile(from, folder + QStringLiteral("/photo.bmp"), &reason);
        return std::string(copied ? "copied" : "failed") + ": " + reason.toStdString();
    });
    if (!run.ran)
        GTEST_SKIP() << "no full disk can be made here: " << run.why;
    EXPECT_EQ(run.result, "failed: " + qt_error_string(ENOSPC).toStdString());
}

TEST(CopyFile, LargeFileArrivesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 % 251);
    const QString from = dir.path() + QStringLiteral("/big.bmp");
    ASSERT_TRUE(writeFile(from, big));
    ASSERT_TRUE(platform::copyFile(from, dir.path() + QStringLiteral("/copy.bmp")));
    EXPECT_EQ(readFile(dir.path() + QStringLiteral("/copy.bmp")), big);
}

// ---------------------------------------------------------------- atomic writes

TEST(WriteFileAtomically, WritesAndReplacesWithoutLeavingTemporaries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.path() + QStringLiteral("/Tavelcor.KML");
    EXPECT_TRUE(platform::writeFileAtomically(to, QByteArray("first")));
    EXPECT_EQ(readFile(to), QByteArray("first"));
    EXPECT_TRUE(platform::writeFileAtomically(to, QByteArray("\xEF\xBB\xBFsecond")));
    EXPECT_EQ(readFile(to), QByteArray("\xEF\xBB\xBFsecond"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())), (std::set<QString>{QStringLiteral("Tavelcor.KML")}));
}

// Contents made while they are written: the target is replaced only when
// the producer finishes.
TEST(WriteFileAtomically, AProducerThatGivesUpLeavesTheOldTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.path() + QStringLiteral("/Tavelcor.KML");
    ASSERT_TRUE(writeFile(to, "old"));
    EXPECT_FALSE(platform::writeFileAtomically(to, [](QIODevice& out) {
        out.write(QByteArray(100000, 'a'));
        return false;
    }));
    EXPECT_EQ(readFile(to), QByteArray("old"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())), (std::set<QString>{QStringLiteral("Tavelcor.KML")}));
    EXPECT_TRUE(platform::writeFileAtomically(to, [](QIODevice& out) {
        return out.write("new ") == 4 && out.write("contents") == 8;
    }));
    EXPECT_EQ(readFile(to), QByteArray("new contents"));
}

// The file a producer writes into is the writer's temporary file: where
// the file system names it (a share, a FAT stick: here a folder that
// refuses files without a name), hidden, named after its target and locked
// while the producer writes, as every atomic writer's (aside_file.h), so
// that no sweep takes it for one a killed writer left.
TEST(WriteFileAtomically, ThePartWrittenLiesHiddenAndLockedUnderItsTargetsName)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const testing_support::ScopedRefusal share(QStringLiteral("tmpfile=EOPNOTSUPP"), dir.path());
    const QString to = dir.path() + QStringLiteral("/tavelcor.jkn");
    ASSERT_TRUE(writeFile(to, "old"));
    QStringList writing;
    bool locked = false;
    EXPECT_TRUE(platform::writeFileAtomically(to, [&](QIODevice& out) {
        writing = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        writing.removeAll(QStringLiteral("tavelcor.jkn"));
        if (writing.size() == 1) {
            const int fd = ::open(QFile::encodeName(dir.path() + u'/' + writing.front()).constData(), O_RDWR | O_CLOEXEC);
            locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (fd >= 0)
                ::close(fd);
        }
        return out.write("new") == 3;
    }));
    ASSERT_EQ(writing.size(), 1);
    EXPECT_EQ(platform::asideFileTarget(writing.front()), QStringLiteral("tavelcor.jkn")) << writing.front().toStdString();
    EXPECT_TRUE(locked);
    EXPECT_EQ(readFile(to), QByteArray("new"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())), (std::set<QString>{QStringLiteral("tavelcor.jkn")}));
}

// A full disk, a missing folder or a folder in the target's place: false,
// and the old target stays whole.
TEST(WriteFileAtomically, FailureLeavesTheOldTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.path() + QStringLiteral("/Tavelcor.KML");
    ASSERT_TRUE(writeFile(to, "old"));
    {
        const testing_support::ScopedFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(platform::writeFileAtomically(to, QByteArray(4096, 'n')));
    }
    EXPECT_EQ(readFile(to), QByteArray("old"));
    EXPECT_EQ(asSet(platform::listFiles(dir.path())), (std::set<QString>{QStringLiteral("Tavelcor.KML")}));
    EXPECT_FALSE(platform::writeFileAtomically(dir.path() + QStringLiteral("/no/such/x.kml"), "x"));
    EXPECT_FALSE(platform::writeFileAtomically(dir.path(), "x"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// ---------------------------------------------------------------- errors at the end

// On a network share the error of a write often comes only when the file is
// synced or closed (a full quota, a lost server). Each writer reports it,
// with its reason, and leaves the old target as it was.
TEST(FileWriters, AnErrorAtSyncOrCloseIsAFailedWriteWithItsReason)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    const QString from = source.path() + QStringLiteral("/ZAHYO.SIM");
    ASSERT_TRUE(writeFile(from, "new"));
    const struct {
        const char* refuse;
        int error;
    } refusals[] = {
        {"fdatasync=EIO", EIO},
        {"close=EIO", EIO},
        {"fdatasync=EDQUOT", EDQUOT},
        {"close=ENOSPC", ENOSPC},
    };
    const struct {
        const char* name;
        std::function<bool(const QString& to, QString& reason)> write;
    } writers[] = {
        {"copyFile", [&from](const QString& to, QString& reason) { return platform::copyFile(from, to, &reason); }},
        {"writeFileAtomically",
         [](const QString& to, QString& reason) { return platform::writeFileAtomically(to, QByteArray("new"), &reason); }},
        {"writeFileAtomically with a producer",
         [](const QString& to, QString& reason) {
             return platform::writeFileAtomically(
                 to, [](QIODevice& out) { return out.write("new") == 3; }, &reason);
         }},
    };
    for (const auto& refusal : refusals) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(std::string(refusal.refuse) + " " + writer.name);
            QTemporaryDir share;
            ASSERT_TRUE(share.isValid());
            const QString to = share.path() + QStringLiteral("/ZAHYO.SIM");
            ASSERT_TRUE(writeFile(to, "old"));
            QString reason;
            {
                const testing_support::ScopedRefusal refused(QString::fromLatin1(refusal.refuse), share.path());
                EXPECT_FALSE(writer.write(to, reason));
            }
            EXPECT_EQ(reason, qt_error_string(refusal.error));
            EXPECT_EQ(readFile(to), QByteArray("old"));
            EXPECT_EQ(asSet(platform::listFiles(share.path())), (std::set<QString>{QStringLiteral("ZAHYO.SIM")}));
        }
    }
}

// writeFileAtomically names why it failed, as copyFile does.
TEST(WriteFileAtomically, AFailureSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString to = dir.path() + QStringLiteral("/Tavelcor.KML");
    QString reason;
    {
        const testing_support::ScopedFileSizeLimit limit(1000);
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(platform::writeFileAtomically(to, QByteArray(4096, 'n'), &reason));
    }
    EXPECT_EQ(reason, qt_error_string(EFBIG));
    reason.clear();
    EXPECT_FALSE(platform::writeFileAtomically(dir.path() + QStringLiteral("/no/such/x.kml"), "x", &reason));
    EXPECT_EQ(reason, qt_error_string(ENOENT));
    reason.clear();
    EXPECT_FALSE(platform::writeFileAtomically(dir.path(), "x", &reason));
    EXPECT_EQ(reason, qt_error_string(EISDIR));
    reason = QStringLiteral("stale");
    EXPECT_TRUE(platform::writeFileAtomically(to, "x", &reason));
}

TEST(RemoveFile, RemovesFilesButNeverFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + QStringLiteral("/POINT.DAT");
    ASSERT_TRUE(writeFile(file, "1"));

    EXPECT_TRUE(platform::removeFile(file));
    EXPECT_FALSE(platform::fileExists(file));
    EXPECT_TRUE(platform::removeFile(file));  // already gone

    const QString folder = dir.path() + QStringLiteral("/sub");
    ASSERT_TRUE(platform::makeFolder(folder));
    EXPECT_FALSE(platform::removeFile(folder));
    EXPECT_TRUE(platform::folderExists(folder));
}

TEST(Folders, MakeAndRemoveATree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/TVXBAK20240502");
    const QString hour = root + QStringLiteral("/18");
    EXPECT_TRUE(platform::makeFolder(hour));
    EXPECT_TRUE(platform::folderExists(hour));
    EXPECT_FALSE(platform::fileExists(hour));
    ASSERT_TRUE(writeFile(hour + QStringLiteral("/POINT.DAT"), "1"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("/.hidden"), "1"));

    EXPECT_TRUE(platform::removeFolderTree(root));
    EXPECT_FALSE(QFileInfo(root).exists());
    EXPECT_TRUE(platform::removeFolderTree(root));  // already gone
    EXPECT_TRUE(platform::folderExists(dir.path()));
}

// A folder moved to a name that is free takes it; a name held by a file, a
// folder with contents or an empty folder stays as it is, and so does the
// folder that was to move.
void checkMoveAsNewTakesOnlyAFreeName()
{
    const struct {
        const char* name;
        const char* held;  // what holds the target name: "", "file", "folder", "empty folder"
        platform::MoveOutcome outcome;
    } rows[] = {
        {"free name", "", platform::MoveOutcome::Moved},
        {"a file there", "file", platform::MoveOutcome::Taken},
        {"a folder with contents there", "folder", platform::MoveOutcome::Taken},
        {"an empty folder there", "empty folder", platform::MoveOutcome::Taken},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString built = dir.path() + QStringLiteral("/.build/new");
        const QString target = dir.path() + QStringLiteral("/SESSION-090000");
        ASSERT_TRUE(platform::makeFolder(built));
        ASSERT_TRUE(writeFile(built + QStringLiteral("/POINT.DAT"), "new"));
        const QString held = QString::fromLatin1(row.held);
        if (held == QStringLiteral("file")) {
            ASSERT_TRUE(writeFile(target, "old"));
        }
        if (held.endsWith(QStringLiteral("folder"))) {
            ASSERT_TRUE(platform::makeFolder(target));
        }
        if (held == QStringLiteral("folder")) {
            ASSERT_TRUE(writeFile(target + QStringLiteral("/POINT.DAT"), "old"));
        }

        QString reason;
        EXPECT_EQ(platform::moveFolderAsNew(built, target, &reason), row.outcome) << reason.toStdString();
        const bool moved = row.outcome == platform::MoveOutcome::Moved;
        EXPECT_EQ(platform::folderExists(built), !moved);
        if (moved || held == QStringLiteral("folder")) {
            QFile point(target + QStringLiteral("/POINT.DAT"));
            ASSERT_TRUE(point.open(QIODevice::ReadOnly));
            EXPECT_EQ(point.readAll(), moved ? QByteArray("new") : QByteArray("old"));
        }
        if (held == QStringLiteral("empty folder")) {
            EXPECT_TRUE(QDir(target).isEmpty());
        }
        if (held == QStringLiteral("file")) {
            EXPECT_TRUE(platform::fileExists(target));
        }
    }
}

TEST(Folders, MoveAsNewTakesOnlyAFreeName)
{
    checkMoveAsNewTakesOnlyAFreeName();
}

// The same where the file system cannot refuse to replace in the rename
// itself (a network share): the free name is claimed first.
TEST(Folders, MoveAsNewTakesOnlyAFreeNameWhereRenamesCannotRefuseToReplace)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const testing_support::ScopedRefusal refusal(QStringLiteral("noreplace=EINVAL"));
    checkMoveAsNewTakesOnlyAFreeName();
}

// ---------------------------------------------------------------- folder sync

// One way of giving a new file or folder its name with a rename: it puts
// "new" as `name` into folder `into` (a file holding it, or a folder whose
// file "a" holds it), taking from folder `from` what it moves, and says
// whether it succeeded, with the reason when not.
struct Placer {
    const char* name;
    bool isFolder;
    std::function<bool(const QString& from, const QString& into, QString& reason)> place;
};

// A folder with file "a" holding text, built as a staged folder builds it.
bool buildFolder(platform::StagedFolder& build, const QByteArray& text)
{
    return build.ready() && writeFile(build.path() + QStringLiteral("/a"), text);
}

std::vector<Placer> placers()
{
    const auto target = [](const QString& into) { return into + QStringLiteral("/9"); };
    return {
        {"copyFile", false,
         [target](const QString& from, const QString& into, QString& reason) {
             return writeFile(from + QStringLiteral("/source"), "new")
                    && platform::copyFile(from + QStringLiteral("/source"), target(into), &reason);
         }},
        {"writeFileAtomically", false,
         [target](const QString&, const QString& into, QString& reason) {
             return platform::writeFileAtomically(target(into), QByteArray("new"), &reason);
         }},
        {"writeFileAtomically with a producer", false,
         [target](const QString&, const QString& into, QString& reason) {
             return platform::writeFileAtomically(
                 target(into), [](QIODevice& out) { return out.write("new") == 3; }, &reason);
         }},
        {"moveFolderAsNew", true,
         [target](const QString& from, const QString& into, QString& reason) {
             const QString built = from + QStringLiteral("/built");
             return platform::makeFolder(built) && writeFile(built + QStringLiteral("/a"), "new")
                    && platform::moveFolderAsNew(built, target(into), &reason) == platform::MoveOutcome::Moved;
         }},
        {"StagedFolder::place of a new folder", true,
         [target](const QString&, const QString& into, QString& reason) {
             platform::StagedFolder build(into);
             const bool placed = buildFolder(build, "new") && build.place(target(into));
             reason = build.failure();
             return placed;
         }},
        {"StagedFolder::place over a folder", true,
         [target](const QString&, const QString& into, QString& reason) {
             if (!platform::makeFolder(target(into)) || !writeFile(target(into) + QStringLiteral("/a"), "old"))
                 return false;
             platform::StagedFolder build(into);
             const bool placed = buildFolder(build, "new") && build.place(target(into));
             reason = build.failure();
             return placed;
         }},
    };
}

// A name given by a rename is on the disk only once the folder that holds
// it is synced: until then a power cut can bring the old entry back. Each
// way of putting a file or folder in place syncs that folder before it says
// it is done. A file system that cannot sync a folder (EINVAL, EOPNOTSUPP,
// ENOSYS) is no failure; a failed sync (EIO) is a failure with its reason,
// the new file or folder then standing. The folder synced is the one that
// holds the new name, not the one it came from. Also where renames cannot
// exchange two folders or refuse to replace (a network share).
TEST(FolderSync, WhatIsPutInPlaceIsDoneOnlyOnceItsFolderIsSynced)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    const struct {
        const char* refuse;
        bool inTheFolderOfTheName;
        int error;  // 0: done
    } refusals[] = {
        {"foldersync=EIO", true, EIO},
        {"foldersync=EINVAL", true, 0},
        {"foldersync=EOPNOTSUPP", true, 0},
        {"foldersync=ENOSYS", true, 0},
        {"foldersync=EIO", false, 0},
        {"foldersync=EIO,exchange=EINVAL,noreplace=EINVAL", true, EIO},
        {"foldersync=EINVAL,exchange=EINVAL,noreplace=EINVAL", true, 0},
    };
    for (const auto& refusal : refusals) {
        for (const Placer& placer : placers()) {
            SCOPED_TRACE(std::string(refusal.refuse) + (refusal.inTheFolderOfTheName ? " " : " elsewhere ")
                         + placer.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString from = dir.path() + QStringLiteral("/from");
            const QString into = dir.path() + QStringLiteral("/into");
            ASSERT_TRUE(platform::makeFolder(from) && platform::makeFolder(into));
            QString reason;
            bool done = false;
            {
                const testing_support::ScopedRefusal refused(QString::fromLatin1(refusal.refuse),
                                                             refusal.inTheFolderOfTheName ? into : from);
                done = placer.place(from, into, reason);
            }
            EXPECT_EQ(done, refusal.error == 0) << reason.toStdString();
            if (refusal.error != 0) {
                EXPECT_EQ(reason, qt_error_string(refusal.error));
            }
            const QString placed = into + (placer.isFolder ? QStringLiteral("/9/a") : QStringLiteral("/9"));
            EXPECT_EQ(readFile(placed), QByteArray("new")) << "in place before its folder is synced";
        }
    }
}

TEST(Folders, MoveAsNewOfAMissingFolderFailsWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString reason;
    EXPECT_EQ(platform::moveFolderAsNew(dir.path() + QStringLiteral("/missing"), dir.path() + QStringLiteral("/to"),
                                        &reason),
              platform::MoveOutcome::Failed);
    EXPECT_EQ(reason, qt_error_string(ENOENT));
}

TEST(Folders, RemoveTreeRefusesEmptyAndRootAndFiles)
{
    EXPECT_FALSE(platform::removeFolderTree(QString()));
    EXPECT_FALSE(platform::removeFolderTree(QStringLiteral("/")));
    EXPECT_FALSE(platform::removeFolderTree(QStringLiteral("//")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + QStringLiteral("/f");
    ASSERT_TRUE(writeFile(file, "1"));
    EXPECT_FALSE(platform::removeFolderTree(file));
    EXPECT_TRUE(platform::fileExists(file));
}

// The raster copy folder lies in the shared temporary folder, where anyone
// may put a link of that name: removing the "folder" must not empty the
// folder the link points to.
TEST(Folders, RemoveTreeOfALinkRemovesTheLinkOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(platform::makeFolder(target + QStringLiteral("/sub")));
    ASSERT_TRUE(writeFile(target + QStringLiteral("/POINT.DAT"), "1"));
    ASSERT_TRUE(writeFile(target + QStringLiteral("/sub/LINE.DAT"), "2"));
    const QString link = dir.path() + QStringLiteral("/TVXTEMP");
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_TRUE(platform::removeFolderTree(link));
    EXPECT_FALSE(QFileInfo(link).exists() || QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target + QStringLiteral("/POINT.DAT")), QByteArray("1"));
    EXPECT_EQ(readFile(target + QStringLiteral("/sub/LINE.DAT")), QByteArray("2"));
}

TEST(ListFiles, GivesFileNamesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFile(dir.path() + QStringLiteral("/Eld.AR2"), "1"));
    ASSERT_TRUE(writeFile(dir.path() + QStringLiteral("/.tile"), "1"));
    ASSERT_TRUE(platform::makeFolder(dir.path() + QStringLiteral("/sub")));

    EXPECT_EQ(asSet(platform::listFiles(dir.path())),
              (std::set<QString>{QStringLiteral("Eld.AR2"), QStringLiteral(".tile")}));
    EXPECT_TRUE(platform::listFiles(dir.path() + QStringLiteral("/none")).isEmpty());
}

// Every entry, hidden ones and folders too; nothing where there is no
// folder; and none where the folder cannot be looked into, which a caller
// must not take for an empty folder.
TEST(ListFolderEntries, TellsAnEmptyFolderFromOneThatCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFile(dir.path() + QStringLiteral("/Eld.AR2"), "1"));
    ASSERT_TRUE(writeFile(dir.path() + QStringLiteral("/.tile"), "1"));
    ASSERT_TRUE(platform::makeFolder(dir.path() + QStringLiteral("/sub")));
    ASSERT_TRUE(platform::makeFolder(dir.path() + QStringLiteral("/.hidden")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/loop"), dir.path() + QStringLiteral("/loop")));

    const std::optional<QStringList> all = platform::listFolderEntries(dir.path());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(asSet(*all), (std::set<QString>{QStringLiteral("Eld.AR2"), QStringLiteral(".tile"), QStringLiteral("sub"),
                                              QStringLiteral(".hidden"), QStringLiteral("loop")}));
    const struct {
        const char* name;
        QString folder;
        std::optional<QStringList> listed;
    } rows[] = {
        {"an empty folder", dir.path() + QStringLiteral("/sub"), QStringList()},
        {"no folder of that name", dir.path() + QStringLiteral("/none"), QStringList()},
        {"a file", dir.path() + QStringLiteral("/Eld.AR2"), QStringList()},
        {"a link that leads nowhere but to itself", dir.path() + QStringLiteral("/loop"), std::nullopt},
        {"a name too long to look up", dir.path() + u'/' + QString(5000, u'x'), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::listFolderEntries(row.folder), row.listed);
    }
}

// A folder that is there but that the share will not list (no right to
// read it) gives none, not an empty list; its neighbours still list, and a
// missing folder below it is still none to list.
TEST(ListFolderEntries, AFolderThatCannotBeListedIsNoEmptyFolder)
{
    if (testing_support::ranWithRefusingCalls())
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString refused = dir.path() + QStringLiteral("/refused");
    ASSERT_TRUE(platform::makeFolder(refused));
    ASSERT_TRUE(writeFile(refused + QStringLiteral("/a"), "1"));
    ASSERT_TRUE(platform::makeFolder(dir.path() + QStringLiteral("/open")));
    const testing_support::ScopedRefusal refusal(QStringLiteral("opendir=EACCES"), refused);
    EXPECT_EQ(platform::listFolderEntries(refused), std::nullopt);
    EXPECT_EQ(platform::listFolderEntries(refused + QStringLiteral("/none")), QStringList());
    EXPECT_EQ(platform::listFolderEntries(dir.path() + QStringLiteral("/open")), QStringList());
}

TEST(Exists, TellsFilesFromFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + QStringLiteral("/a");
    ASSERT_TRUE(writeFile(file, "1"));
    EXPECT_TRUE(platform::fileExists(file));
    EXPECT_FALSE(platform::folderExists(file));
    EXPECT_TRUE(platform::folderExists(dir.path()));
    EXPECT_FALSE(platform::fileExists(dir.path()));
    EXPECT_FALSE(platform::fileExists(QString()));
    EXPECT_FALSE(platform::folderExists(QString()));
}

// Names read from a file's contents join their folder only as bare names.
TEST(BareFileName, OnlyNamesThatStayInTheirFolder)
{
    const struct {
        QString name;
        bool bare;
    } rows[] = {
        {QStringLiteral("map_0.png"), true},
        {QStringLiteral("写真 1.JPG"), true},
        {QStringLiteral("a..b.bmp"), true},
        {QStringLiteral(".hidden.png"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../x.bmp"), false},
        {QStringLiteral("sub/x.bmp"), false},
        {QStringLiteral("sub\\x.bmp"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("x.bmp") + QChar(0) + QStringLiteral(".png"), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::isBareFileName(row.name), row.bare) << row.name.toStdString();
}

}  // namespace
