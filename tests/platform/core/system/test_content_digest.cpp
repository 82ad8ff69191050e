// SPDX-License-Identifier: LicenseRef-Tavelcor
// The digest of a set of files: pinned to its stated form (so that notes
// written by one run compare with the files another run reads), blind to
// file times and letter case of names, and changed by any byte, file added
// or file taken away. A digest taken while a file's stamp holds is kept
// only where the file did not change before or while it was read.
#include "platform/core/system/content_digest.h"

#include "platform/core/system/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ContentDigestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("A.TXT")), "abc"));
    }

    QByteArray digest() const
    {
        return platform::folderContentDigest(dir.path(), {QStringLiteral("A.TXT"), QStringLiteral("B.TXT")});
    }

    QTemporaryDir dir;
};

// The stated form: SHA-256 of "A.TXT\0<sha256 of abc>\nB.TXT\0-\n".
TEST_F(ContentDigestTest, IsPinnedToItsStatedForm)
{
    EXPECT_EQ(platform::fileContentDigest(dir.filePath(QStringLiteral("A.TXT"))),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(platform::fileContentDigest(dir.filePath(QStringLiteral("B.TXT"))), QByteArray(platform::kNoFile));
    EXPECT_EQ(digest(), QByteArray("e5d37e7ee4d56d78102a2a19c40bdefc93af8f9b1aa582648e8ac1b2ed624b4f"));
}

TEST_F(ContentDigestTest, FileTimesAndTheLetterCaseOfNamesDoNotCount)
{
    const QByteArray before = digest();
    QFile file(dir.filePath(QStringLiteral("A.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-400), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(digest(), before);
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("A.TXT")), dir.filePath(QStringLiteral("a.txt"))));
    EXPECT_EQ(digest(), before);
}

TEST_F(ContentDigestTest, AnyChangeOfWhatTheFilesHoldCounts)
{
    const QByteArray before = digest();
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;  // nullptr: the file taken away
    } rows[] = {
        {"a byte changed", "A.TXT", "abd"},
        {"a byte added", "A.TXT", "abcd"},
        {"emptied", "A.TXT", ""},
        {"taken away", "A.TXT", QByteArray()},
        {"a file added", "B.TXT", "abc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.file));
        const QByteArray kept = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const bool existed = QFile::exists(path);
        if (row.bytes.isNull())
            ASSERT_TRUE(QFile::remove(path));
        else
            ASSERT_TRUE(writeFile(path, row.bytes));
        EXPECT_NE(digest(), before);
        if (existed)
            ASSERT_TRUE(writeFile(path, kept));
        else
            ASSERT_TRUE(QFile::remove(path));
        EXPECT_EQ(digest(), before);
    }
}

// The file as stamped gives what the digesting function gives (the file
// digest where none is given); a file changed since its stamp gives nothing,
// and the function is not called.
TEST_F(ContentDigestTest, ADigestIsTakenOnlyWhileTheStampHolds)
{
    const QString path = dir.filePath(QStringLiteral("A.TXT"));
    const QByteArray stamp = platform::fileStamp(path);
    ASSERT_FALSE(stamp.isEmpty());
    EXPECT_EQ(platform::digestWhileStampHolds(path, stamp), platform::fileContentDigest(path));
    int calls = 0;
    const auto counted = [&calls](const QString& file) {
        ++calls;
        return QFileInfo(file).fileName().toUtf8();
    };
    EXPECT_EQ(platform::digestWhileStampHolds(path, stamp, counted), QByteArray("A.TXT"));
    EXPECT_EQ(calls, 1);

    ASSERT_TRUE(writeFile(path, "abcd"));
    ASSERT_NE(platform::fileStamp(path), stamp);
    EXPECT_TRUE(platform::digestWhileStampHolds(path, stamp).isEmpty());
    EXPECT_TRUE(platform::digestWhileStampHolds(path, stamp, counted).isEmpty());
    EXPECT_EQ(calls, 1);
}

// A file written while its digest is taken (between the stamp checked
// before and after) gives nothing: what was read may not be what it holds.
TEST_F(ContentDigestTest, AFileChangedWhileItsDigestIsTakenGivesNothing)
{
    const QString path = dir.filePath(QStringLiteral("A.TXT"));
    const QByteArray stamp = platform::fileStamp(path);
    const auto readThenChanged = [](const QString& file) {
        const QByteArray digest = platform::fileContentDigest(file);
        writeFile(file, "abcdef");
        return digest;
    };
    EXPECT_TRUE(platform::digestWhileStampHolds(path, stamp, readThenChanged).isEmpty());
    EXPECT_NE(platform::fileStamp(path), stamp);
}

// A file taken away since its stamp gives nothing; a file that was not
// there when stamped (an empty stamp) and still is not gives what the
// digest says of a missing file.
TEST_F(ContentDigestTest, AMissingFileGivesWhatItsStampSays)
{
    const QString path = dir.filePath(QStringLiteral("A.TXT"));
    const QByteArray stamp = platform::fileStamp(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(platform::digestWhileStampHolds(path, stamp).isEmpty());
    const QString never = dir.filePath(QStringLiteral("B.TXT"));
    EXPECT_EQ(platform::digestWhileStampHolds(never, platform::fileStamp(never)), QByteArray(platform::kNoFile));
}

}  // namespace

namespace {

// The quick digest of a file is that of its bytes, however the file is read
// in pieces (a file over a megabyte of an odd length); any byte changed,
// one taken off or a zero added changes it; a missing file gives kNoFile.
// Its values are written into records that other runs and machines read:
// they are pinned.
TEST(QuickDigest, IsPinnedAndTellsAnyChangeOfTheBytes)
{
    EXPECT_EQ(platform::quickDigest(QByteArrayView()), QByteArray("67e5f546b099b42812accd3d0883183f"));
    EXPECT_EQ(platform::quickDigest("abc"), QByteArray("4e0e502ee4bce4bad6c560dbb6b93423"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes(3 * 1024 * 1024 + 13, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    const QString path = dir.filePath(QStringLiteral("POINT.DAT"));
    ASSERT_TRUE(writeFile(path, bytes));
    const QByteArray whole = platform::quickDigest(bytes);
    EXPECT_EQ(whole.size(), 32);
    EXPECT_EQ(platform::fileQuickDigest(path), whole);

    QByteArray changed = bytes;
    changed[1024 * 1024 + 5] = char(changed[1024 * 1024 + 5] ^ 1);
    QByteArray longer = bytes;
    longer.append('\0');
    const QByteArray variants[] = {changed, bytes.chopped(1), longer, bytes.first(8), bytes.first(9)};
    for (const QByteArray& other : variants)
        EXPECT_NE(platform::quickDigest(other), whole) << other.size();
    EXPECT_NE(platform::quickDigest(QByteArray(8, '\0')), platform::quickDigest(QByteArray(7, '\0')));
    EXPECT_EQ(platform::fileQuickDigest(dir.filePath(QStringLiteral("NONE.DAT"))), QByteArray(platform::kNoFile));
}

}  // namespace
