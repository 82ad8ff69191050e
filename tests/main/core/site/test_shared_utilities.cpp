// SPDX-License-Identifier: LicenseRef-Tavelcor
// The shared small utilities: the double-byte count, the clearing of the
// work folder and the drive type.
#include "main/core/site/shared_utilities.h"

#include "main/core/state/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

// One row of the CountWide table: the text, the wide and narrow counts it must give, and a name
// that the name lambda below turns into the test's suffix.
struct WideRow {
    const char* name;
    const char16_t* text;
    int wide;
    int narrow;
};

class CountWideTable : public testing::TestWithParam<WideRow> {};

// By the rows below, full-width letters, kanji and signs such as ① ㎡ ～ － count as wide, while
// ASCII, half-width katakana and a character with no Shift JIS form count as narrow. A surrogate
// pair counts once, so "𠮷a" gives 0 wide and 2 narrow.
TEST_P(CountWideTable, CountsByShiftJisWidth)
{
    const WideRow& row = GetParam();
    const WideCount count = CountWide(QString::fromUtf16(row.text));
    EXPECT_EQ(count.wide, row.wide);
    EXPECT_EQ(count.narrow, row.narrow);
}

// gtest accepts only letters, digits and underscores in parameter names, so each row's name is
// written with underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountWideTable,
    testing::Values(WideRow{"two_full_width_then_half", u"ＡＢc", 2, 1}, WideRow{"empty", u"", 0, 0},
                    WideRow{"half_width_katakana", u"ｱｲｳ", 0, 3}, WideRow{"kanji_and_ascii", u"境界12", 2, 2},
                    WideRow{"windows_signs", u"①㎡～－", 4, 0},
                    WideRow{"no_shift_jis_form", u"한", 0, 1},
                    WideRow{"outside_the_basic_plane_is_one_character", u"𠮷a", 0, 2}),
    [](const testing::TestParamInfo<WideRow>& paramInfo) { return std::string(paramInfo.param.name); });

// Builds <temp>/Eld holding Eld.AR2 and tiles/12_3_4.png and points the global WorkFolder at it.
// TearDown puts back the earlier value so that no other test sees the temporary path.
class WorkFolderClearing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mBase.isValid());
        mSaved = WorkFolder;
        WorkFolder = mBase.filePath(QStringLiteral("Eld"));
        ASSERT_TRUE(QDir().mkpath(WorkFolder + QStringLiteral("/tiles")));
        writeFile(WorkFolder + QStringLiteral("/Eld.AR2"));
        writeFile(WorkFolder + QStringLiteral("/tiles/12_3_4.png"));
    }
    void TearDown() override { WorkFolder = mSaved; }

    static void writeFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QString path(const QString& name) const { return mBase.filePath(name); }

private:
    QTemporaryDir mBase;
    QString mSaved;
};

// Clearing leaves no Eld and no Eldold, the folder name with "old" appended, so the temporary base
// ends with no entries at all.
TEST_F(WorkFolderClearing, RemovesTheFolderWithEverythingInIt)
{
    ASSERT_TRUE(ClearWorkFolder());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Eld"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Eldold"))));
    EXPECT_TRUE(QDir(path(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Even with a trailing slash, the Eldold name is formed beside Eld in the base folder, not inside
// Eld.
TEST_F(WorkFolderClearing, TrailingSlashStillRenamesBesideTheFolder)
{
    WorkFolder += QStringLiteral("/");
    ASSERT_TRUE(ClearWorkFolder());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Eld"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Eldold"))));
}

// An existing Eldold makes ClearWorkFolder return false before anything is deleted. Both work
// files and the leftover folder are still there afterwards.
TEST_F(WorkFolderClearing, LeftoverOldFolderStopsAtTheFirstStep)
{
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("Eldold"))));
    EXPECT_FALSE(ClearWorkFolder());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Eld/Eld.AR2"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Eld/tiles/12_3_4.png"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Eldold"))).isDir());
}

// A plain file named Eldold stops the clearing just as a folder does, and it stays a file.
TEST_F(WorkFolderClearing, LeftoverOldFileStopsAtTheFirstStep)
{
    writeFile(path(QStringLiteral("Eldold")));
    EXPECT_FALSE(ClearWorkFolder());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Eld/Eld.AR2"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Eldold"))).isFile());
}

// A work folder that does not exist fails, and no Eldold is created for it.
TEST_F(WorkFolderClearing, MissingWorkFolderFails)
{
    WorkFolder = path(QStringLiteral("Nothing"));
    EXPECT_FALSE(ClearWorkFolder());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Nothingold"))));
}

// A path that does not exist gives nullopt. The 5 for /dev/shm is checked only where that folder
// is really tmpfs, so the test passes on systems without it.
TEST(DriveTypeOfAPath, RamDiskAndMissingPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(DriveType(dir.filePath(QStringLiteral("gone.bmp"))), std::nullopt);
    if (QStorageInfo(QStringLiteral("/dev/shm")).fileSystemType() == "tmpfs") {
        EXPECT_EQ(DriveType(QStringLiteral("/dev/shm/")), 5);
    }
}

}  // namespace
}  // namespace tavelcor
