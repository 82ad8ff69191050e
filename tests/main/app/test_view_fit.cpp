// SPDX-License-Identifier: LicenseRef-Tavelcor
// The view fit with the site origin, the parcel presets and the saved view
// window, on hand-built tables.
#include "main/app/view_fit.h"
#include "main/core/state/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavelcor {
namespace {

// Fixture whose tests write the global tables directly: each test starts from freshly allocated
// tables, and the helpers fill in coordinates and parcels without reading a file.
class ViewFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allocation comes before the reset, so every test starts from the same reset state.
        allocateTables();
        resetTables();
    }

    // Writes the name, X and Y of number n, and raises ZahyoMax to n when n is higher, so the
    // highest number written is the seed. Writing 1, 5 and 7 leaves ZahyoMax at 7.
    static void coordinate(int n, double x, double y, const QString& name = QStringLiteral("C"))
    {
        ZahyoName[n] = name;
        ZahyoX[n] = x;
        ZahyoY[n] = y;
        ZahyoMax = std::max(ZahyoMax, n);
    }

    // A parcel over coordinate numbers; open figures carry the open name.
    static int parcel(const std::vector<int>& vertices, bool open = false)
    {
        // Parcels are numbered from 1, and their vertices are packed one after another. A first
        // parcel {1,2,3} takes vertex slots 1..3, and a second {4,5} then takes 4..5, starting one
        // after the previous KakuchiLast.
        const int p = ++KakuchiCount;
        const int first = p == 1 ? 1 : KakuchiLast[p - 1] + 1;
        for (std::size_t k = 0; k < vertices.size(); ++k)
            KakuchiVertex[first + static_cast<int>(k)] = vertices[k];
        KakuchiFirst[p] = first;
        KakuchiLast[p] = first + static_cast<int>(vertices.size()) - 1;
        // Closed parcels are named P plus their number; open ones take openFigureName() and are
        // also counted in KakuchiOpenCount.
        KakuchiName[p] = open ? openFigureName() : QStringLiteral("P%1").arg(p);
        if (open)
            ++KakuchiOpenCount;
        return p;
    }
};

// X runs 1000..1200, a width of 200 whose 2.5 % is 5, giving 995..1205 and a span of 210. Y runs
// 1900..2100, giving 1895..2105. Both centres, 1100 and 2000, become the origin, and the
// previous-view values copy the new view.
TEST_F(ViewFitTest, ExtentGrowsByTwoAndAHalfPercentAndCentresTheOrigin)
{
    coordinate(1, 1000.0, 2000.0);
    coordinate(5, 1200.0, 2100.0);
    coordinate(7, 1100.0, 1900.0);
    fitViewToCoordinates();
    EXPECT_DOUBLE_EQ(DataXMax, 1205.0);
    EXPECT_DOUBLE_EQ(DataXMin, 995.0);
    EXPECT_DOUBLE_EQ(DataYMax, 2105.0);
    EXPECT_DOUBLE_EQ(DataYMin, 1895.0);
    EXPECT_DOUBLE_EQ(ViewSpanX, 210.0);
    EXPECT_DOUBLE_EQ(ViewSpanY, 210.0);
    EXPECT_DOUBLE_EQ(FitSpanX, ViewSpanX);
    EXPECT_DOUBLE_EQ(ViewCX, 1100.0);
    EXPECT_DOUBLE_EQ(ViewCY, 2000.0);
    EXPECT_DOUBLE_EQ(OriginX, ViewCX);
    EXPECT_DOUBLE_EQ(OriginY, ViewCY);
    EXPECT_DOUBLE_EQ(PrevCX, ViewCX);
    EXPECT_DOUBLE_EQ(PrevSpanY, ViewSpanY);
}


// Coordinates read without X or Y stand at a made-up 0: left out, as seed
// (the highest number) or below it, they do not stretch the view to the
// zone origin.
TEST_F(ViewFitTest, CoordinatesWithoutAPlaceAreLeftOut)
{
    coordinate(1, -37000.0, -8000.0);
    coordinate(2, -37050.1, 0.0);  // its Y was missing
    coordinate(3, -37100.0, -7900.0);
    coordinate(4, 0.0, -8000.0);   // its X was missing
    // With 2 and 4 excluded, X runs -37100..-37000, a width of 100 with margins of 2.5. Y runs
    // -8000..-7900, and the origin is the midpoint of both.
    fitViewToCoordinates({2, 4});
    EXPECT_DOUBLE_EQ(DataXMax, -37000.0 + 2.5);
    EXPECT_DOUBLE_EQ(DataXMin, -37100.0 - 2.5);
    EXPECT_DOUBLE_EQ(DataYMax, -7900.0 + 2.5);
    EXPECT_DOUBLE_EQ(DataYMin, -8000.0 - 2.5);
    EXPECT_DOUBLE_EQ(OriginX, -37050.0);
    EXPECT_DOUBLE_EQ(OriginY, -7950.0);
    // without the list they would count
    fitViewToCoordinates();
    // Counting number 4, X runs -37100..0, so the margin is 0.025 × 37100 = 927.5 above 0.
    EXPECT_DOUBLE_EQ(DataXMax, 0.0 + 0.025 * 37100.0);
}
// Number 2 has a free name and is skipped, though its 99999 would dominate. Seed 3 counts despite
// its free name, so X runs 0..10 with margins of 0.25. The fit also clears DragZoomArmed.
TEST_F(ViewFitTest, FreeNumbersArePassedOverButTheSeedIsTakenWhateverItsName)
{
    coordinate(1, 10.0, 10.0);
    coordinate(2, 99999.0, 99999.0, freeZahyoName());
    coordinate(3, 0.0, 0.0, freeZahyoName());  // ZahyoMax: the seed
    DragZoomArmed = 1;
    fitViewToCoordinates();
    EXPECT_DOUBLE_EQ(DataXMax, 10.25);
    EXPECT_DOUBLE_EQ(DataXMin, -0.25);
    EXPECT_EQ(DragZoomArmed, 0);
}

// One absurd coordinate of a damaged file decided the origin: with 1e308 the
// extent became infinite and the origin not a number (the next save wrote
// blank X values); with 2e16 every other value lost its centimetres. It is
// left out, also as the seed.
TEST_F(ViewFitTest, ACoordinateThatCannotBeAPlaneCoordinateDoesNotDecideTheOrigin)
{
    // Each row also keeps the extent of the first test, span 210 about (1100, 2000): the absurd
    // point is expected to be ignored, whether at number 3 or as seed 9.
    const struct {
        const char* name;
        double x, y;
    } rows[] = {{"x 1e308", 1e308, 2000.0},  {"y -1e308", 1000.0, -1e308}, {"both huge", 1e308, -1e308},
                {"x 2e16", 2e16, 2000.0},    {"y 1e7 and a metre", 1000.0, 10000001.0},
                {"not a number", std::nan(""), 0.0}};
    for (const auto& row : rows) {
        for (const int absurd : {3, 9}) {  // 9 is the seed, ZahyoMax
            SCOPED_TRACE(std::string(row.name) + (absurd == 9 ? ", as the seed" : ""));
            // Reset on each pass, so an absurd value from the previous row cannot stay in the
            // table.
            resetTables();
            coordinate(1, 1000.0, 2000.0);
            coordinate(5, 1200.0, 2100.0);
            coordinate(7, 1100.0, 1900.0);
            coordinate(absurd, row.x, row.y);
            ZahyoMax = 9;
            // The ordinary seed lies inside 1000..1200 × 1900..2100, so it leaves the expected
            // extent unchanged.
            if (absurd != 9)
                coordinate(9, 1150.0, 1950.0);
            fitViewToCoordinates();
            EXPECT_DOUBLE_EQ(OriginX, 1100.0);
            EXPECT_DOUBLE_EQ(OriginY, 2000.0);
            EXPECT_DOUBLE_EQ(ViewSpanX, 210.0);
            EXPECT_DOUBLE_EQ(ViewSpanY, 210.0);
        }
    }
}

// With every coordinate out of plane range, the result is the same zero origin and span as an
// empty table.
TEST_F(ViewFitTest, OnlyImpossibleCoordinatesGiveThePointZero)
{
    coordinate(1, 1e300, -1e300);
    coordinate(2, -2e16, 3e16);
    fitViewToCoordinates();
    EXPECT_EQ(OriginX, 0.0);
    EXPECT_EQ(OriginY, 0.0);
    EXPECT_EQ(ViewSpanX, 0.0);
}

// The limit is ±1e7 inclusive; a centimetre beyond, infinity and NaN are all rejected.
TEST_F(ViewFitTest, PlaneCoordinatesReachTenThousandKilometres)
{
    EXPECT_TRUE(isPlaneCoordinate(-10000000.0));
    EXPECT_TRUE(isPlaneCoordinate(10000000.0));
    EXPECT_FALSE(isPlaneCoordinate(10000000.01));
    EXPECT_FALSE(isPlaneCoordinate(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(isPlaneCoordinate(std::nan("")));
}

TEST_F(ViewFitTest, EmptyTableGivesThePointZeroAndNoSpan)
{
    // Only number 1 is in range, and nothing was written to it in this test.
    ZahyoMax = 1;
    fitViewToCoordinates();
    EXPECT_DOUBLE_EQ(ViewSpanX, 0.0);
    EXPECT_DOUBLE_EQ(ViewSpanY, 0.0);
    EXPECT_DOUBLE_EQ(OriginX, 0.0);
    EXPECT_DOUBLE_EQ(OriginY, 0.0);
}

// Plot coordinates are offsets from the origin: 110 − 100 = 10 and 220 − 200 = 20.
TEST_F(ViewFitTest, PlotCoordinatesOfNumbersInUse)
{
    coordinate(1, 110.0, 220.0);
    coordinate(2, 5.0, 5.0, QStringLiteral(" _?> "));
    OriginX = 100.0;
    OriginY = 200.0;
    setPlotCoordinates();
    EXPECT_DOUBLE_EQ(ZahyoPX[1], 10.0);
    EXPECT_DOUBLE_EQ(ZahyoPY[1], 20.0);
    EXPECT_DOUBLE_EQ(ZahyoPX[2], 0.0);  // free after trimming: untouched
}

// In these rows, tick numbers need exactly one closed parcel and no open ones; tick names need
// exactly one closed parcel, whatever the open count; the controls hide when there is no closed
// parcel.
TEST_F(ViewFitTest, PresetsFollowTheParcels)
{
    const struct {
        const char* name;
        int closed;
        int open;
        bool numbers;
        bool names;
        bool hide;
    } rows[] = {
        {"none", 0, 0, false, false, true},
        {"one closed", 1, 0, true, true, false},
        {"one open", 0, 1, false, false, true},
        {"one closed, one open", 1, 1, false, true, false},
        {"two closed", 2, 0, false, false, false},
        {"two open", 0, 2, false, false, true},
    };
    for (const auto& row : rows) {
        // Only the counts are set, with no vertices, so these presets depend on KakuchiCount and
        // KakuchiOpenCount alone.
        KakuchiCount = static_cast<std::int16_t>(row.closed + row.open);
        KakuchiOpenCount = row.open;
        const ParcelPresets presets = parcelPresets();
        EXPECT_EQ(presets.tickNumbers, row.numbers) << row.name;
        EXPECT_EQ(presets.tickNames, row.names) << row.name;
        EXPECT_EQ(presets.hideParcelControls, row.hide) << row.name;
    }
}

TEST_F(ViewFitTest, SavedWindowIsAppliedOnlyWhenAskedAndNotFlat)
{
    OriginX = 1000.0;
    OriginY = 2000.0;
    ViewSpanX = 7.0;
    const SignFileWindow window{-45.0F, -20.0F, 45.0F, 20.0F};
    KeepView = 0;
    EXPECT_EQ(applySavedView(window), SavedView::NotApplied);
    KeepView = 1;
    EXPECT_EQ(applySavedView(std::nullopt), SavedView::NotApplied);
    // The test expects these two windows to be refused, and ViewSpanX to keep its 7.
    EXPECT_EQ(applySavedView(SignFileWindow{5.0F, 5.0F, 45.0F, 20.0F}), SavedView::NotApplied);
    EXPECT_EQ(applySavedView(SignFileWindow{-45.0F, -20.0F, 20.0F, 20.0F}), SavedView::NotApplied);
    EXPECT_DOUBLE_EQ(ViewSpanX, 7.0);

    // The first pair spans -45..45. Widened 30 % of 90 towards +45, it becomes -45..72: span 117,
    // centre 13.5, plus OriginY gives 2013.5. The second pair, -20..20, gives ViewSpanX 40.
    ASSERT_EQ(applySavedView(window), SavedView::Applied);
    EXPECT_DOUBLE_EQ(ViewSpanY, 117.0);
    EXPECT_DOUBLE_EQ(ViewSpanX, 40.0);
    EXPECT_DOUBLE_EQ(ViewCY, 2013.5);
    EXPECT_DOUBLE_EQ(ViewCX, 1000.0);
}

TEST_F(ViewFitTest, SavedWindowWidensTowardsTheLargerX)
{
    KeepView = 1;
    // The first pair spans 10..0, and widening 10 by 3 gives 13..0, centre 6.5. The second pair
    // centres on -2, while ViewCX is expected at 2.
    ASSERT_EQ(applySavedView(SignFileWindow{10.0F, 0.0F, 0.0F, -4.0F}), SavedView::Applied);
    // left is the larger x: it moves out by 30 % of the width
    EXPECT_DOUBLE_EQ(ViewSpanY, 13.0);
    EXPECT_DOUBLE_EQ(ViewCY, 6.5);
    EXPECT_DOUBLE_EQ(ViewCX, 2.0);
}

TEST_F(ViewFitTest, TinySavedWindowGetsTheSmallestNorthExtent)
{
    KeepView = 1;
    const struct {
        float height;
        SavedView result;
        double spanX;
    } rows[] = {{0.1F, SavedView::AppliedAtFloor, 0.12}, {0.2F, SavedView::Applied, 0.2}};
    for (const auto& row : rows) {
        const SignFileWindow window{0.02F, 0.0F, 0.12F, row.height};
        EXPECT_EQ(applySavedView(window), row.result) << row.height;
        EXPECT_NEAR(ViewSpanX, row.spanX, 1e-6) << row.height;
        EXPECT_NEAR(ViewSpanY, 0.13, 1e-6) << row.height;
    }
}

}  // namespace
}  // namespace tavelcor
