// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/display_settings.h"
#include "main/core/site/site_messages.h"
#include "main/core/state/background_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/view_state.h"
#include "site_test_support.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavelcor {
namespace {

using platform::MsgResult;

// The fixture adds nothing to SiteFileTest, whose helpers used below write and read files in a
// temporary site folder, copy fixtures, reset the program state and script the messages a load is
// expected to show.
class DisplaySettings : public testsupport::SiteFileTest {};

// ---- LINEWID.JKN --------------------------------------------------------------

TEST_F(DisplaySettings, MissingLineWidthsGiveTheDefaultWidths)
{
    // Non-default values are set first so that the test can tell the missing file resets entries 3
    // and 8 to their defaults, 2 and 1, rather than leaving them alone.
    LineWidthOf[3] = 9;
    LineWidthOf[8] = 9;
    EXPECT_EQ(LoadLineWidths(), ReadOutcome::Missing);
    EXPECT_EQ(LineWidthOf[3], 2);
    EXPECT_EQ(LineWidthOf[8], 1);
}

// Values are taken in file order into entries 0, 1, 2 and so on. A comma splits a line into two
// values, spaces are trimmed, and a fraction rounds half to even. An entry the file does not reach
// keeps what it held.
TEST_F(DisplaySettings, LineWidthsAreReadUntilTheEndOfTheFile)
{
    // Four lines give five values: "1", then 3 and 4 from "3,4", then 5 from " 5 ", then 2 from
    // "2.5".
    writeSiteLines(QStringLiteral("linewid.jkn"), {"1", "3,4", " 5 ", "2.5"});
    ASSERT_EQ(LoadLineWidths(), ReadOutcome::Ok);
    EXPECT_EQ(LineWidthOf[0], 1);
    EXPECT_EQ(LineWidthOf[1], 3) << "a comma separates values too";
    EXPECT_EQ(LineWidthOf[2], 4);
    EXPECT_EQ(LineWidthOf[3], 5);
    EXPECT_EQ(LineWidthOf[4], 2) << "2.5 rounds to the even 2";
    EXPECT_EQ(LineWidthOf[5], 2) << "not in the file: unchanged";
}

TEST_F(DisplaySettings, LineWidthsPastTheTableAreNotRead)
{
    // The 30 values cycle 0 to 9, so entry 16 gets 16 % 10 = 6. This shows entries up to 16 are
    // filled, while the values past the table are skipped and the load still returns Ok.
    QStringList lines;
    for (int c = 0; c < 30; ++c)
        lines.append(QString::number(c % 10));
    writeSiteLines(QStringLiteral("LINEWID.JKN"), lines);
    ASSERT_EQ(LoadLineWidths(), ReadOutcome::Ok);
    EXPECT_EQ(LineWidthOf[16], 6);
}

// 300 does not fit in a byte (0..255). The load shows one message naming the file and the value,
// keeps the 3 read before it, stops reading, and still returns Ok.
TEST_F(DisplaySettings, AWidthThatIsNoByteIsRefused)
{
    writeSiteLines(QStringLiteral("LINEWID.JKN"), {"3", "300", "4"});
    mScript->expectMessage(MsgResult::Ok, outOfRangeMessage(QStringLiteral("LINEWID.JKN"), u"300"));
    EXPECT_EQ(LoadLineWidths(), ReadOutcome::Ok);
    EXPECT_EQ(LineWidthOf[0], 3);
    EXPECT_EQ(LineWidthOf[1], 2) << "the refused value is not stored";
    EXPECT_EQ(LineWidthOf[2], 2) << "nothing after it is read";
}

// Entries 0..16 are set to their own index, but the writer stores only the first 15, 0 to 14.
// Entry 7 is cleared before the reload to prove the value comes back from the file.
TEST_F(DisplaySettings, LineWidthsWriteAndReadBack)
{
    for (int c = 0; c <= 16; ++c)
        LineWidthOf[c] = static_cast<std::uint8_t>(c);
    ASSERT_EQ(SaveLineWidths().outcome, WriteOutcome::Written);
    QStringList expected;
    for (int c = 0; c < 15; ++c)
        expected.append(QString::number(c));
    EXPECT_EQ(siteLines(QStringLiteral("LINEWID.JKN")), expected);
    LineWidthOf[7] = 0;
    ASSERT_EQ(LoadLineWidths(), ReadOutcome::Ok);
    EXPECT_EQ(LineWidthOf[7], 7);
}

// ---- COLSELECT.JKN ------------------------------------------------------------

TEST_F(DisplaySettings, ThreeFlagFormLeavesTheHandStrokeFlags)
{
    // The fixture holds the older form with three flags per colour. A hand-stroke flag is cleared
    // first to show that this form never sets those flags.
    copyFixture(QStringLiteral("colselect_three_flags"));
    TegakiColorShown[12] = 0;
    ASSERT_EQ(LoadColorSelect(), ReadOutcome::Ok);
    EXPECT_EQ(PointColorShown[12], 0);
    EXPECT_EQ(PointColorShown[11], 1);
    EXPECT_EQ(LineColorShown[9], 0);
    EXPECT_EQ(TxtColorShown[4], 0);
    EXPECT_EQ(TxtColorShown[14], 1);
    EXPECT_EQ(TegakiColorShown[12], 0) << "unchanged";
    EXPECT_EQ(TegakiColorShown[4], 1);
}

TEST_F(DisplaySettings, ColourFlagsWriteAndReadBackWithFourPerColour)
{
    PointColorShown[2] = 0;
    LineColorShown[3] = 0;
    TxtColorShown[13] = 0;
    TegakiColorShown[14] = 0;
    ASSERT_EQ(SaveColorSelect().outcome, WriteOutcome::Written);
    const QStringList lines = siteLines(QStringLiteral("COLSELECT.JKN"));
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines.mid(8, 4), QStringList({"0", "1", "1", "1"}));
    EXPECT_EQ(lines.mid(56, 4), QStringList({"1", "1", "1", "0"}));
    // The state is reset so that only the file can bring back the four cleared flags.
    resetKeepingFolders();
    ASSERT_EQ(LoadColorSelect(), ReadOutcome::Ok);
    EXPECT_EQ(PointColorShown[2], 0);
    EXPECT_EQ(LineColorShown[3], 0);
    EXPECT_EQ(TxtColorShown[13], 0);
    EXPECT_EQ(TegakiColorShown[14], 0);
    EXPECT_EQ(TegakiColorShown[13], 1);
}

// Unlike a missing LINEWID.JKN, which restores the default widths, a missing colour file leaves
// the flags as they were.
TEST_F(DisplaySettings, MissingColourFileKeepsTheFlags)
{
    PointColorShown[5] = 0;
    EXPECT_EQ(LoadColorSelect(), ReadOutcome::Missing);
    EXPECT_EQ(PointColorShown[5], 0);
}

// ---- HAIKEI.JKN ---------------------------------------------------------------

// Records what the background window was asked to do.
class FakeBackgroundWindow final : public BackgroundWindow {
public:
    // Each load is logged with its slot and path. The auto-load flag is captured at that moment,
    // because it reads 1 during the loads and 0 afterwards.
    void loadUserRaster(int n, const QString& path) override
    {
        loads.emplace_back(n, path);
        autoLoadSeen = HaikeiAutoLoad;
        // Overwriting the first code here lets the test show that the file's own codes are applied
        // after every raster load.
        Haikei1Code = static_cast<std::uint8_t>(n);  // as the window's raster button does
    }
    void unload() override { ++unloads; }

    std::vector<std::pair<int, QString>> loads;
    // -1 means no load was seen.
    int autoLoadSeen = -1;
    int unloads = 0;
};

// HAIKEI.JKN holds eight brightness lines for layers 1..8, then three raster definition paths,
// then the two layer codes. Brightness values outside 0..5 become 0: 7 gives 0 and -1 gives 0. The
// value 2.5 rounds to 2, and 6 on the eighth line gives 0.
TEST_F(DisplaySettings, BackgroundSettingsLoadTheRastersThatExist)
{
    const QString def1 = sitePath(QStringLiteral("one.AR2"));
    const QString def3 = sitePath(QStringLiteral("three.AR2"));
    writeSiteLines(QStringLiteral("one.AR2"), {"a.bmp,0,0,1,1"});
    writeSiteLines(QStringLiteral("three.AR2"), {"b.bmp,0,0,1,1"});
    writeSiteLines(QStringLiteral("HAIKEI.JKN"), {"7", "3", "0", "5", "-1", "2.5", "1", "6", def1,
                                                  sitePath(QStringLiteral("gone.AR2")), def3, " 5 ", " 2 "});
    FakeBackgroundWindow window;
    ASSERT_EQ(LoadBackgroundSettings(&window), ReadOutcome::Ok);
    EXPECT_EQ(HaikeiBright[1], 0) << "7 is outside 0..5";
    EXPECT_EQ(HaikeiBright[2], 3);
    EXPECT_EQ(HaikeiBright[4], 5);
    EXPECT_EQ(HaikeiBright[5], 0);
    EXPECT_EQ(HaikeiBright[6], 2);
    EXPECT_EQ(HaikeiBright[8], 0);
    // Definition k is loaded into slot k+1, and only when its file exists. The missing gone.AR2 is
    // skipped, so slots 1 and 3 are loaded.
    EXPECT_EQ(window.loads, (std::vector<std::pair<int, QString>>{{1, def1}, {3, def3}}));
    EXPECT_EQ(window.autoLoadSeen, 1);
    EXPECT_EQ(HaikeiDef[1], QString()) << "a definition that is gone is forgotten";
    EXPECT_EQ(HaikeiDef[2], def3);
    EXPECT_EQ(Haikei1Code, 5) << "the file's codes come after the rasters";
    EXPECT_EQ(Haikei2Code, 2);
    EXPECT_EQ(window.unloads, 1);
    EXPECT_EQ(HaikeiAutoLoad, 0);
}

// Makes path the process's current folder until the object goes.
class ScopedCurrentFolder {
public:
    // The old folder is captured before the change. changed() reports whether the switch worked,
    // so a test can stop before it writes relative paths in the wrong place.
    explicit ScopedCurrentFolder(const QString& path) : mOld(QDir::currentPath())
    {
        mChanged = QDir::setCurrent(path);
    }
    // The destructor restores the old folder even when a failed ASSERT leaves the test early.
    // Copying is deleted so that the restore happens once.
    ~ScopedCurrentFolder() { QDir::setCurrent(mOld); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
    bool changed() const { return mChanged; }

private:
    QString mOld;
    bool mChanged = false;
};

// A definition stored under another drive is looked for below the site
// folder's root. The site lies at "drive/genba/", relative to the current
// folder, so its root is "drive/" (as "E:\" is of "E:\genba\"), whatever
// the temporary folder's path: the stored "C:\rasters\moved.AR2" is found
// as "drive/rasters/moved.AR2".
TEST_F(DisplaySettings, ADefinitionMovedToTheSiteRootIsFound)
{
    // From here on, the relative paths below resolve inside the temporary site folder.
    const ScopedCurrentFolder here(sitePath(QString()));
    ASSERT_TRUE(here.changed());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("drive/genba")));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("drive/rasters")));
    ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("drive/rasters/moved.AR2"),
                                        testsupport::cp932Lines({"a.bmp,0,0,1,1"})));
    SiteFolder = QStringLiteral("drive/genba/");
    // The only definition names a C: drive path that does not exist here. It can only be found by
    // putting its folders below "drive/". The codes 1 and 0 are within range.
    ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("drive/genba/HAIKEI.JKN"),
                                        testsupport::cp932Lines({"0", "0", "0", "0", "0", "0", "0", "0",
                                                                 "C:\\rasters\\moved.AR2", "", "", " 1 ",
                                                                 " 0 "})));
    FakeBackgroundWindow window;
    ASSERT_EQ(LoadBackgroundSettings(&window), ReadOutcome::Ok);
    const QString moved = QStringLiteral("drive/rasters/moved.AR2");
    EXPECT_EQ(window.loads, (std::vector<std::pair<int, QString>>{{1, moved}}));
    EXPECT_EQ(HaikeiDef[0], moved) << "the found path is kept for the next save";
}

TEST_F(DisplaySettings, MissingBackgroundFileKeepsTheTables)
{
    // The flag is set to 1 first to show that a missing file still clears it, while the layer
    // codes keep their values.
    HaikeiAutoLoad = 1;
    Haikei1Code = 6;
    EXPECT_EQ(LoadBackgroundSettings(), ReadOutcome::Missing);
    EXPECT_EQ(HaikeiAutoLoad, 0);
    EXPECT_EQ(Haikei1Code, 6);
}

TEST_F(DisplaySettings, AShortBackgroundFileSetsWhatItHolds)
{
    Haikei1Code = 6;
    // Two lines set brightness only for layers 1 and 2. The file ends before the codes, so
    // Haikei1Code keeps 6.
    writeSiteLines(QStringLiteral("HAIKEI.JKN"), {"1", "2"});
    ASSERT_EQ(LoadBackgroundSettings(), ReadOutcome::Ok);
    EXPECT_EQ(HaikeiBright[2], 2);
    EXPECT_EQ(Haikei1Code, 6);
}

TEST_F(DisplaySettings, ALayerCodeOutsideTheLayersIsRefused)
{
    Haikei1Code = 6;
    Haikei2Code = 7;
    // 12 lies outside the layers, so a message names it. Haikei2Code also keeps 7 even though its
    // line holds the valid 1, which shows reading stops at the refused code.
    writeSiteLines(QStringLiteral("HAIKEI.JKN"), {"0", "0", "0", "0", "0", "0", "0", "0", "", "", "", " 12 ", " 1 "});
    mScript->expectMessage(MsgResult::Ok, outOfRangeMessage(QStringLiteral("HAIKEI.JKN"), u"12"));
    ASSERT_EQ(LoadBackgroundSettings(), ReadOutcome::Ok);
    EXPECT_EQ(Haikei1Code, 6);
    EXPECT_EQ(Haikei2Code, 7);
}

TEST_F(DisplaySettings, BackgroundWriterLayoutAndRoundTrip)
{
    // layer % 6 gives 1,2,3,4,5,0,1,2,3 for layers 1..9. Only layers 1..8 are written.
    for (int layer = 1; layer <= 9; ++layer)
        HaikeiBright[layer] = static_cast<std::uint8_t>(layer % 6);
    HaikeiDef[0] = sitePath(QStringLiteral("地図,1.AR2"));
    HaikeiDef[2] = QStringLiteral("C:\\maps\\b.AR2");
    Haikei1Code = 2;
    Haikei2Code = 5;
    ASSERT_EQ(SaveBackgroundSettings().outcome, WriteOutcome::Written);
    const QStringList lines = siteLines(QStringLiteral("HAIKEI.JKN"));
    // The site path that holds a comma is written in quotes and the C: path without them. An empty
    // definition stays an empty line, and the codes get a space on both sides.
    EXPECT_EQ(lines, QStringList({"1", "2", "3", "4", "5", "0", "1", "2",
                                  u'"' + HaikeiDef[0] + u'"', "", "C:\\maps\\b.AR2", " 2 ", " 5 "}));
    // The definition file is created before the reload because a definition whose file is missing
    // is forgotten on load.
    writeSiteLines(QStringLiteral("地図,1.AR2"), {"a.bmp,0,0,1,1"});
    const QString expectedDef = HaikeiDef[0];
    resetKeepingFolders();
    FakeBackgroundWindow window;
    ASSERT_EQ(LoadBackgroundSettings(&window), ReadOutcome::Ok);
    EXPECT_EQ(HaikeiDef[0], expectedDef) << "the quoted path keeps its comma";
    EXPECT_EQ(HaikeiBright[5], 5);
    EXPECT_EQ(Haikei1Code, 2);
}

// Each row holds a stored definition path, the site folder, and the path relocatedRasterPath
// should return.
struct RelocationRow {
    const char* stored;
    const char* siteFolder;
    const char* expected;
};

// With this, a failing row prints its path and folder instead of raw bytes.
void PrintTo(const RelocationRow& row, std::ostream* os)
{
    *os << '"' << row.stored << "\" in \"" << row.siteFolder << '"';
}

class RasterRelocation : public ::testing::TestWithParam<RelocationRow> {};

TEST_P(RasterRelocation, PutsTheStoredFoldersBelowTheSiteRoot)
{
    const RelocationRow row = GetParam();
    EXPECT_EQ(relocatedRasterPath(QString::fromUtf8(row.stored), QString::fromUtf8(row.siteFolder)),
              QString::fromUtf8(row.expected));
}

// The rows show the following. The stored drive is replaced by the site folder's root: "E:\" for a
// drive, "\\server\" for a share, "/" or "//server/" for forward-slash paths. Spaces around each
// folder name are dropped. The 53-character name is cut to its first 50 characters. A path with no
// root gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, RasterRelocation,
    ::testing::Values(
        RelocationRow{"C:\\data\\maps\\a.AR2", "E:\\site\\", "E:\\data\\maps\\a.AR2"},
        RelocationRow{"C:\\data\\maps\\a.AR2", "\\\\server\\share\\site\\", "\\\\server\\data\\maps\\a.AR2"},
        RelocationRow{"C:\\ maps\\a.AR2 ", "E:\\s\\", "E:\\maps\\a.AR2"},
        RelocationRow{"C:\\12345678901234567890123456789012345678901234567890XYZ", "E:\\s\\",
                      "E:\\12345678901234567890123456789012345678901234567890"},
        RelocationRow{"C:\\maps\\a.AR2", "/home/u/site/", "/maps/a.AR2"},
        RelocationRow{"/media/old/maps/a.AR2", "//server/share/", "//server/media/old/maps/a.AR2"},
        RelocationRow{"a.AR2", "E:\\s\\", ""}));

// ---- what the end of the session counts ------------------------------------------

// The site folder holds the display settings as its files were read: none
// there (the defaults), and an older COLSELECT.JKN of three flags a colour,
// though the writers would write other bytes. A folder whose files the
// writers wrote holds them too. A setting changed since is held by neither,
// and set back it is held again. Once a writer has written a file into the
// site folder, only what the file holds counts there.
TEST_F(DisplaySettings, AFolderHoldsTheSettingsAsItsFilesReadOrHoldThem)
{
    // After these three loads, line widths and background settings are defaults and the colour
    // flags come from the older three-flag file.
    copyFixture(QStringLiteral("colselect_three_flags"));
    ASSERT_EQ(LoadLineWidths(), ReadOutcome::Missing);
    ASSERT_EQ(LoadColorSelect(), ReadOutcome::Ok);
    ASSERT_EQ(LoadBackgroundSettings(), ReadOutcome::Missing);
    EXPECT_TRUE(displaySettingsHeldBy(SiteFolder));
    const QString copy = workPath(QStringLiteral("copy"));
    ASSERT_TRUE(QDir().mkpath(copy));
    EXPECT_FALSE(displaySettingsHeldBy(copy)) << "a folder without the files";
    // writeDisplaySettings writes all three files into the copy, which then holds the same
    // settings.
    ASSERT_FALSE(writeDisplaySettings(copy).failed());
    EXPECT_TRUE(displaySettingsHeldBy(copy));

    const QString definition = workPath(QStringLiteral("r2.AR2"));
    ASSERT_TRUE(testsupport::writeBytes(definition, testsupport::cp932Lines({"a.bmp,0,0,1,1"})));
    // Each row changes one setting, which both folders must then fail to hold, and sets it back to
    // the loaded value, which both must hold again.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void()> back;
    } rows[] = {
        {"line width", [] { LineWidthOf[2] = 5; }, [] { LineWidthOf[2] = 2; }},
        {"hand-stroke flag the older form leaves", [] { TegakiColorShown[4] = 0; }, [] { TegakiColorShown[4] = 1; }},
        {"text flag", [] { TxtColorShown[14] = 0; }, [] { TxtColorShown[14] = 1; }},
        {"web map", [] { Haikei2Code = 5; }, [] { Haikei2Code = 0; }},
        {"brightness", [] { HaikeiBright[3] = 4; }, [] { HaikeiBright[3] = 0; }},
        {"raster definition", [&definition] { HaikeiDef[1] = definition; }, [] { HaikeiDef[1].clear(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        EXPECT_FALSE(displaySettingsHeldBy(SiteFolder));
        EXPECT_FALSE(displaySettingsHeldBy(copy));
        row.back();
        EXPECT_TRUE(displaySettingsHeldBy(SiteFolder));
        EXPECT_TRUE(displaySettingsHeldBy(copy));
    }

    // The width 5 is saved into the site folder itself. The folder now holds 5, so setting 2 back
    // no longer matches it.
    LineWidthOf[2] = 5;
    ASSERT_FALSE(SaveLineWidths().failed());
    EXPECT_TRUE(displaySettingsHeldBy(SiteFolder));
    LineWidthOf[2] = 2;
    EXPECT_FALSE(displaySettingsHeldBy(SiteFolder)) << "the file holds the width saved";
}

}  // namespace
}  // namespace tavelcor
