// SPDX-License-Identifier: LicenseRef-Tavelcor
// The tile list: Eld.AR2 read from bytes (line ends, CP932, the 100000-line
// cap), written and read back, and the hash lookup following the table
// through appends, resets and in-place rewrites.
#include "main/core/site/tile_list.h"
#include "main/core/state/tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

class TileListTest : public ::testing::Test {
protected:
    // Each test starts from empty tables and an empty tile cache, with WorkFolder set to the
    // temporary folder so that the Eld.AR2 the code writes lands where readListFile looks.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        allocateTables();
        resetTables();
        setTileCache({});
        WorkFolder = dir.path();
    }

    QByteArray readListFile() const
    {
        QFile file(dir.filePath(QStringLiteral("Eld.AR2")));
        // A file that was never written reads as "<missing>", so it fails the comparison instead
        // of passing as an empty list.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

TEST_F(TileListTest, ParsesEveryLineEndAndKeepsEmptyNames)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList names;
    } rows[] = {
        {"CR LF", "a.png\r\nb.png\r\n", {"a.png", "b.png"}},
        {"LF alone", "a.png\nb.png", {"a.png", "b.png"}},
        {"CR alone", "a.png\rb.png\r", {"a.png", "b.png"}},
        {"empty line kept", "a.png\r\n\r\nb.png\r\n", {"a.png", "", "b.png"}},
        {"nothing", "", {}},
        {"CP932 name", "\x93\x8C.png\r\n", {QStringLiteral("東.png")}},
    };
    // CR LF, LF and CR each end a line. A final line end adds no name, but a blank line between
    // two names is kept as an empty name.
    for (const auto& row : rows)
        EXPECT_EQ(parseTileList(row.bytes), row.names) << row.name;
}

TEST_F(TileListTest, TakesAtMost100000Lines)
{
    QByteArray bytes;
    // With kTileCacheTop at 100000, lines t0 to t100004 are written. Only t0 to t99999 are kept
    // and the last five are dropped.
    for (int i = 0; i < kTileCacheTop + 5; ++i)
        bytes += "t" + QByteArray::number(i) + "\r\n";
    const QStringList names = parseTileList(bytes);
    ASSERT_EQ(names.size(), kTileCacheTop);
    EXPECT_EQ(names.last(), QStringLiteral("t99999"));
}

TEST_F(TileListTest, WrittenListReadsBackAtStartUp)
{
    setTileCache({QStringLiteral("01164230051613.png"), QStringLiteral("Q01164230051613.png")});
    // Each name is written followed by CR LF. Reading it back must give the same names in the same
    // order.
    ASSERT_TRUE(writeTileList());
    EXPECT_EQ(readListFile(), "01164230051613.png\r\nQ01164230051613.png\r\n");
    setTileCache({});
    readTileList();
    ASSERT_EQ(TileCacheCount, 2);
    // Lookup numbers start at 1, so the second name is found at 2.
    EXPECT_EQ(findTileName(QStringLiteral("Q01164230051613.png")), 2);
}

TEST_F(TileListTest, RebuildListsTheWorkFolderAndWritesTheFile)
{
    QFile tile(dir.filePath(QStringLiteral("x.png")));
    ASSERT_TRUE(tile.open(QIODevice::WriteOnly));
    tile.close();
    // The rebuild lists the files in WorkFolder, fills the cache from them and writes Eld.AR2.
    ASSERT_TRUE(rebuildTileList());
    EXPECT_GT(findTileName(QStringLiteral("x.png")), 0);
    EXPECT_TRUE(readListFile().contains("x.png\r\n"));
}

TEST_F(TileListTest, LookupIsExactAndFindsTheFirstEntry)
{
    // The lookup returns the first matching slot for a duplicated name, compares case-sensitively,
    // and returns 0 when nothing matches.
    setTileCache({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("a.png")});
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 1);
    EXPECT_EQ(findTileName(QStringLiteral("b.png")), 2);
    EXPECT_EQ(findTileName(QStringLiteral("A.PNG")), 0);
    EXPECT_EQ(findTileName(QStringLiteral("c.png")), 0);
}

TEST_F(TileListTest, LookupFollowsAppendsAndAFullListRefusesMore)
{
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 0);
    ASSERT_TRUE(appendTileName(QStringLiteral("a.png")));
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 1);
    // entries written straight into the table are seen too
    TileCache[2] = QStringLiteral("b.png");
    TileCacheCount = 2;
    EXPECT_EQ(findTileName(QStringLiteral("b.png")), 2);
    // With the count at the cap, an append fails and leaves the count as it was.
    TileCacheCount = kTileCacheTop;
    EXPECT_FALSE(appendTileName(QStringLiteral("z.png")));
    EXPECT_EQ(TileCacheCount, kTileCacheTop);
}

// Entries beyond the count do not count, however the count came down (the
// clearing of the work folder sets it to 0).
TEST_F(TileListTest, EntriesBeyondTheCountAreNotFound)
{
    setTileCache({QStringLiteral("a.png"), QStringLiteral("b.png")});
    EXPECT_EQ(findTileName(QStringLiteral("b.png")), 2);
    // b.png still sits in slot 2 but lies beyond the count of 1, so it is not found.
    TileCacheCount = 1;
    EXPECT_EQ(findTileName(QStringLiteral("b.png")), 0);
    TileCacheCount = 0;
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 0);
    resetTables();
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 0);
}

TEST_F(TileListTest, AnEntryRewrittenInPlaceIsLookedUpByItsNewName)
{
    setTileCache({QStringLiteral("a.png"), QStringLiteral("b.png")});
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 1);
    // After slot 1 is overwritten, its old name must no longer be found and its new name is found
    // at 1.
    TileCache[1] = QStringLiteral("c.png");
    EXPECT_EQ(findTileName(QStringLiteral("a.png")), 0);
    EXPECT_EQ(findTileName(QStringLiteral("c.png")), 1);
}

}  // namespace
}  // namespace tavelcor
