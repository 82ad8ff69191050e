// SPDX-License-Identifier: LicenseRef-Tavelcor
// The fix text of the GPS program as the GPS client reads it, and the track
// with its repeat, jump and full-track rules.
#include "main/core/state/tables.h"
#include "main/core/survey/gps_track.h"

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

// Each test starts from freshly allocated and reset tables with the origin at 1000, 2000, so a
// stored position is the fix minus (1000, 2000).
class GpsTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocateTables();
        resetTables();
        OriginX = 1000.0;
        OriginY = 2000.0;
    }
};

// One line of fix text and what readGpsFixLine must make of it; when isFix is false the reader
// gives no fix and x and y are not checked.
struct FixRow {
    const char* name;
    const char16_t* text;
    bool isFix;
    double x;
    double y;
};

TEST(GpsFixLine, ReadsXAndTheTwelveCharactersAfterTheFirstComma)
{
    // For "long Y" the twelve characters after the first comma are " 123456789.1", a blank and
    // eleven more, so the rest of the field is cut off and Y reads 123456789.1. A line with a
    // comma but no readable numbers is still a fix with zeros; here only the status word and the
    // empty line give none.
    const FixRow rows[] = {
        // As the GPS program writes it: width 11, trimmed, one blank after the comma.
        {"published", u"-38600.075, -6521.191, 45.100, 8 , 12:00:00 ,1", true, -38600.075, -6521.191},
        // A Y field longer than 11 characters is read as far as 12 characters reach.
        {"long Y", u"1.5, 123456789.12345, 7", true, 1.5, 123456789.1},
        {"only X and a comma", u"12.25,", true, 12.25, 0.0},
        {"no numbers", u"abc,def", true, 0.0, 0.0},
        {"blanks before X", u"   7.5,   8.5", true, 7.5, 8.5},
        {"status word", u"未接続", false, 0.0, 0.0},
        {"empty", u"", false, 0.0, 0.0},
    };
    for (const FixRow& row : rows) {
        // Names the row in any failure inside the loop, including the ASSERT that ends the test.
        SCOPED_TRACE(row.name);
        const std::optional<GpsFix> fix = readGpsFixLine(QString::fromUtf16(row.text));
        ASSERT_EQ(fix.has_value(), row.isFix);
        if (!fix)
            continue;
        EXPECT_DOUBLE_EQ(fix->x, row.x);
        EXPECT_DOUBLE_EQ(fix->y, row.y);
    }
}

// The words are compared whole: a trailing blank, extra characters or an empty text all give
// Other.
TEST(GpsFixLine, StatusWordsCompareExactly)
{
    EXPECT_EQ(gpsStatusWord(u"中断"), GpsStatusWord::Suspended);
    EXPECT_EQ(gpsStatusWord(u"終了"), GpsStatusWord::Ended);
    EXPECT_EQ(gpsStatusWord(u"準備中"), GpsStatusWord::Preparing);
    EXPECT_EQ(gpsStatusWord(u"未接続"), GpsStatusWord::Unconnected);
    EXPECT_EQ(gpsStatusWord(u"未接続 "), GpsStatusWord::Other);
    EXPECT_EQ(gpsStatusWord(u"中断した"), GpsStatusWord::Other);
    EXPECT_EQ(gpsStatusWord(u""), GpsStatusWord::Other);
}

TEST(GpsFixLine, BlinkCountsFourFixLines)
{
    // Starting from 0, each call moves one step through 1, 2, 3, 0, so every fourth fix line
    // brings the count back to 0.
    std::int16_t blink = 0;
    std::vector<std::int16_t> seen;
    for (int tick = 0; tick < 9; ++tick)
        seen.push_back(blink = nextGpsBlink(blink));
    EXPECT_EQ(seen, (std::vector<std::int16_t>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

// Halves go to the even neighbour: 992.5 gives 992 and 993.5 gives 994. Leading blanks and
// trailing text are allowed, text with no number gives 0, and a value past the 32-bit range is
// held at 2147483647.
TEST(WorkbookSignal, RoundsToTheNearestWholeNumberHalvesToEven)
{
    EXPECT_EQ(workbookSignalValue(u"992"), 992);
    EXPECT_EQ(workbookSignalValue(u"992.4"), 992);
    EXPECT_EQ(workbookSignalValue(u"992.6"), 993);
    EXPECT_EQ(workbookSignalValue(u"992.5"), 992);
    EXPECT_EQ(workbookSignalValue(u"993.5"), 994);
    EXPECT_EQ(workbookSignalValue(u"  993 件"), 993);
    EXPECT_EQ(workbookSignalValue(u"接続不良"), 0);
    EXPECT_EQ(workbookSignalValue(u"1E400"), 0);  // beyond double range reads 0
    EXPECT_EQ(workbookSignalValue(u"9E15"), 2147483647);
}

// The difference is taken in double and then narrowed to float: 1234.567891 - 1000.0 is stored as
// the float nearest 234.567891. The first position goes to index 1.
TEST_F(GpsTrackTest, PositionsAreTheFixMinusTheOriginInSinglePrecision)
{
    EXPECT_EQ(appendGpsFix({1234.567891, 2345.678912}), TrackStep::Stored);
    EXPECT_EQ(GpsCount, 1);
    EXPECT_EQ(GpsX[1], static_cast<float>(1234.567891 - 1000.0));
    EXPECT_EQ(GpsY[1], static_cast<float>(2345.678912 - 2000.0));
}

// Five identical fixes leave one position. A repeat is judged on the stored float values, so
// 1500.00000001 narrows to the same float as 1500.0 and counts as a repeat.
TEST_F(GpsTrackTest, ARepeatedFixStoresOnePosition)
{
    for (int tick = 0; tick < 5; ++tick)
        appendGpsFix({1500.0, 2500.0});
    EXPECT_EQ(GpsCount, 1);
    // Values that differ only beyond single precision are a repeat too.
    EXPECT_EQ(appendGpsFix({1500.00000001, 2500.0}), TrackStep::Repeat);
    EXPECT_EQ(GpsCount, 1);
}

// The ten positions alternate 5000000 m apart in X and are all stored. From the eleventh on, a fix
// more than 1000000 m from position 10 is a Jump and is not stored.
TEST_F(GpsTrackTest, TheFirstTenPositionsAreKeptWhateverTheirDistance)
{
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(appendGpsFix({1000.0 + (k % 2) * 5000000.0, 2000.0 + k}), TrackStep::Stored) << k;
    EXPECT_EQ(GpsCount, 10);
    // The 11th: more than 1000000 m is dropped, exactly 1000000 m kept.
    const double lastX = GpsX[10] + OriginX;
    const double lastY = GpsY[10] + OriginY;
    EXPECT_EQ(appendGpsFix({lastX + 1000000.5, lastY}), TrackStep::Jump);
    EXPECT_EQ(GpsCount, 10);
    EXPECT_EQ(appendGpsFix({lastX + 1000000.0, lastY}), TrackStep::Stored);
    EXPECT_EQ(GpsCount, 11);
}

TEST_F(GpsTrackTest, AFullTrackRestartsTheCountAndNeverWritesPastItsEnd)
{
    // The track is made to look full; slot 1 and the last slot are given marker values to show
    // which slots the next fixes write.
    GpsCount = kGpsTrackSize;
    GpsX[1] = 11.0F;
    GpsY[1] = 12.0F;
    GpsX[kGpsTrackSize] = 5.0F;
    GpsY[kGpsTrackSize] = 6.0F;
    // On a full track the fix gives Restart: the count goes back to 1 and nothing is written, not
    // even slot 1.
    EXPECT_EQ(appendGpsFix({1100.0, 2100.0}), TrackStep::Restart);
    EXPECT_EQ(GpsCount, 1);
    EXPECT_EQ(GpsX[1], 11.0F) << "position 1 keeps its old value";
    // The next fix goes to slot 2 as 1100 - 1000 = 100 and 2100 - 2000 = 100, and the last slot
    // keeps its old 5.
    EXPECT_EQ(appendGpsFix({1100.0, 2100.0}), TrackStep::Stored);
    EXPECT_EQ(GpsCount, 2);
    EXPECT_EQ(GpsX[2], 100.0F);
    EXPECT_EQ(GpsY[2], 100.0F);
    EXPECT_EQ(GpsX[kGpsTrackSize], 5.0F);
}

}  // namespace
}  // namespace tavelcor
