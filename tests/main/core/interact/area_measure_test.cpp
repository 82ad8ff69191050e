// SPDX-License-Identifier: LicenseRef-Tavelcor
// The on-map area measurement: vertices stored per press, the closing press
// within twice the pick radius of vertex 1, the area of the closed polygon
// by the shoelace sum, the drop at the 200th vertex, and the result text.
#include "main/core/interact/area_measure.h"
#include "main/core/state/tables.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavelcor {
namespace {

// Presses are given as plot north, east; the press position is (x = east,
// y = -north).
class AreaMeasureTest : public ::testing::Test {
protected:
    // Every test starts from cleared tables. AreaCount is the slot the next press writes, so 1
    // makes the first press vertex 1.
    void SetUp() override
    {
        resetTables();
        AreaCount = 1;  // the area command armed the measurement
    }

    // Turns plot north and east into press coordinates (x = east, y = -north). The closing window
    // uses the default radius of 0.1 unless a test gives another.
    static AreaPress press(double north, double east, double radius = 0.1)
    {
        return areaVertexPress(east, -north, radius);
    }
};

TEST_F(AreaMeasureTest, AUnitSquareClosedNearVertexOneIsOneSquareMetre)
{
    EXPECT_EQ(press(0.0, 0.0).step, AreaStep::Open);
    EXPECT_EQ(press(0.0, 1.0).step, AreaStep::Open);
    EXPECT_EQ(press(1.0, 1.0).step, AreaStep::Open);
    EXPECT_EQ(press(1.0, 0.0).step, AreaStep::Open);
    // Four vertices are stored, so the counter has moved on to slot 5.
    EXPECT_EQ(AreaCount, 5);
    // The press lies 0.05 north and 0.05 west of vertex 1, inside 0.1 on both axes, so it closes
    // the square instead of adding a fifth corner.
    const AreaPress closing = press(0.05, -0.05);
    EXPECT_EQ(closing.step, AreaStep::Closed);
    // Shoelace sum over (0,0), (0,1), (1,1), (1,0): half the absolute sum is 1.
    EXPECT_DOUBLE_EQ(closing.area, 1.0);
    EXPECT_EQ(AreaCount, 6) << "one past the closing vertex, for the drawing";
    EXPECT_EQ(std::as_const(AreaX)[5], 0.0F) << "the closing vertex is vertex 1 itself";
    EXPECT_EQ(std::as_const(AreaY)[5], 0.0F);
    EXPECT_EQ(areaMessage(closing.area), QStringLiteral("面積=1㎡"));
}

TEST_F(AreaMeasureTest, ClosingAfterTwoVerticesGivesZero)
{
    press(0.0, 0.0);
    press(3.0, 4.0);
    const AreaPress closing = press(0.0, 0.0);
    EXPECT_EQ(closing.step, AreaStep::Closed);
    // Two vertices enclose nothing. The closed polygon has zero area, and the message still shows
    // it as 0.
    EXPECT_EQ(closing.area, 0.0);
    EXPECT_EQ(areaMessage(closing.area), QStringLiteral("面積=0㎡"));
}

TEST_F(AreaMeasureTest, TheSecondPressNearVertexOneDoesNotClose)
{
    press(0.0, 0.0);
    // With only vertex 1 stored, a press beside it is kept as vertex 2 and closes nothing.
    EXPECT_EQ(press(0.01, 0.0).step, AreaStep::Open);
    EXPECT_EQ(AreaCount, 3);
}

TEST_F(AreaMeasureTest, ThePressMustLieWithinTheRadiusAlongBothAxes)
{
    for (const auto& [north, east] : std::vector<std::pair<double, double>>{{0, 0}, {0, 10}, {10, 10}})
        press(north, east, 0.5);
    // The press is 0.4 north and 0.6 east of vertex 1. East is not below 0.5, so this press
    // becomes vertex 4 and the polygon stays open.
    EXPECT_EQ(press(0.4, 0.6, 0.5).step, AreaStep::Open) << "east 0.6 is not below 0.5";
    // Both offsets, 0.49 and 0.49, are below 0.5, so this press closes the polygon.
    EXPECT_EQ(press(-0.49, 0.49, 0.5).step, AreaStep::Closed);
}

TEST_F(AreaMeasureTest, TheAreaDoesNotDependOnWhereTheClosingPressLands)
{
    for (const auto& [north, east] : std::vector<std::pair<double, double>>{{0, 0}, {0, 20}, {10, 20}})
        press(north, east, 1.0);
    // The closing vertex is vertex 1, not the press at (0.9, 0.9). The triangle (0,0), (0,20),
    // (10,20) then gives half of 20 * 10 = 100.
    const double area = press(0.9, 0.9, 1.0).area;
    EXPECT_DOUBLE_EQ(area, 100.0);
}

TEST_F(AreaMeasureTest, TheTwoHundredthVertexWithoutClosingDropsTheMeasurement)
{
    // The vertices lie at (k, k²), so after vertex 1 at (1, 1) none comes near it and none closes.
    for (int k = 1; k <= 199; ++k)
        ASSERT_EQ(press(k, k * k).step, AreaStep::Open);
    EXPECT_EQ(AreaCount, 200);
    // The 200th vertex is the last slot. Filling it without closing ends the measurement as Full.
    EXPECT_EQ(press(-5.0, 7.0).step, AreaStep::Full);
    EXPECT_EQ(AreaCount, 201) << "one past the 200th vertex until the open polygon is drawn";
}

TEST_F(AreaMeasureTest, ACounterOutsideTheVerticesEndsTheMeasurementWithoutWriting)
{
    // A counter past 200, or below 1, writes no vertex. It ends the measurement and resets the
    // counter to 0.
    AreaCount = 201;
    EXPECT_EQ(press(1.0, 1.0).step, AreaStep::Full);
    EXPECT_EQ(AreaCount, 0);
    AreaCount = -3;
    EXPECT_EQ(press(1.0, 1.0).step, AreaStep::Full);
    EXPECT_EQ(AreaCount, 0);
}

TEST(AreaMessage, RoundsToTwoDecimalsWithoutTrailingZeros)
{
    const struct {
        double area;
        const char16_t* text;
    } rows[] = {{123.45, u"面積=123.45㎡"}, {123.454, u"面積=123.45㎡"}, {123.455, u"面積=123.46㎡"},
                {0.5, u"面積=0.5㎡"},      {2.0, u"面積=2㎡"},          {0.004, u"面積=0㎡"}};
    for (const auto& row : rows)
        EXPECT_EQ(areaMessage(row.area), QString::fromUtf16(row.text)) << row.area;
}

TEST(ClosedAreaOf, TakesTheVerticesCyclicallyInEitherTurn)
{
    resetTables();
    // A 3-4-5 right triangle, clockwise then counter-clockwise.
    const float xs[] = {0.0F, 0.0F, 3.0F};
    const float ys[] = {0.0F, 4.0F, 0.0F};
    for (int k = 0; k < 3; ++k) {
        // Vertices go into slots 1 to 3. Slot 0 of AreaX and AreaY is left unused.
        AreaX[k + 1] = xs[k];
        AreaY[k + 1] = ys[k];
    }
    // Legs 3 and 4 give half of 3 * 4 = 6.
    EXPECT_DOUBLE_EQ(closedAreaOf(3), 6.0);
    std::swap(AreaX[2], AreaX[3]);
    std::swap(AreaY[2], AreaY[3]);
    // Swapping vertices 2 and 3 reverses the turn. The area stays positive.
    EXPECT_DOUBLE_EQ(closedAreaOf(3), 6.0);
    // Fewer than three vertices give 0, and so does a count past the 200 slots.
    EXPECT_EQ(closedAreaOf(2), 0.0);
    EXPECT_EQ(closedAreaOf(201), 0.0);
}

}  // namespace
}  // namespace tavelcor
