// SPDX-License-Identifier: LicenseRef-Tavelcor
// The key table and the keypad's geometry: factor sizes, the compact keypad
// and its restore, the proportional resize.
#include "keypad/core/geometry.h"
#include "keypad/core/keys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The key numbers run from 0 to 23 with 12 left out, which makes 23 distinct numbers. keyDesign
// gives nullptr for that gap and for numbers on either side of the range.
TEST(KeyTable, NumbersAreZeroToTwentyThreeWithoutTwelve)
{
    // A set keeps each number once. So 23 members, a least of 0, a greatest of 23 and no 12
    // together mean that every other number from 0 to 23 is in the table.
    std::set<int> numbers;
    for (const kintab::KeyDesign& key : kintab::keyDesigns())
        numbers.insert(key.number);
    EXPECT_EQ(numbers.size(), 23u);
    EXPECT_EQ(numbers.count(12), 0u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 23);
    EXPECT_EQ(kintab::keyDesign(12), nullptr);
    EXPECT_EQ(kintab::keyDesign(24), nullptr);
    EXPECT_EQ(kintab::keyDesign(-1), nullptr);
}

// Each pair of keys is checked once, because j starts after i. Two rectangles are apart when one
// lies wholly to the left of, right of, above or below the other; because the checks use <=,
// shared edges still count as apart. Every key must also end within 3705 by 2475 twips.
TEST(KeyTable, KeysDoNotOverlapAndStayOnTheClientArea)
{
    const auto& keys = kintab::keyDesigns();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const kintab::KeyPlace a = kintab::keyPlace(keys[i]);
        EXPECT_LE(a.left + a.width, 3705) << keys[i].number;
        EXPECT_LE(a.top + a.height, 2475) << keys[i].number;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const kintab::KeyPlace b = kintab::keyPlace(keys[j]);
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left
                               || a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << keys[i].number << " and " << keys[j].number;
        }
    }
}

TEST(KeyTable, EnterCoversTheLastTwoColumnsOfTheBottomRow)
{
    // Enter is key 13. Its right edge, 2520 + 1095 = 3615, equals the right edge of the key at
    // left 3120 with width 495, so it spans the bottom row's last two columns.
    const kintab::KeyPlace enter = kintab::keyPlace(*kintab::keyDesign(13));
    EXPECT_EQ(enter.left, 2520);
    EXPECT_EQ(enter.top, 1920);
    EXPECT_EQ(enter.width, 1095);
    EXPECT_EQ(enter.left + enter.width, 3120 + 495);
}

// Exact halves round to the even neighbour: 1530.5 gives 1530, 1531.5 gives 1532 and -0.5 gives 0.
// Other values round to the nearest whole twip, so 1152.4 gives 1152.
TEST(WholeTwips, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(kintab::wholeTwips(1530.5), 1530);
    EXPECT_EQ(kintab::wholeTwips(1531.5), 1532);
    EXPECT_EQ(kintab::wholeTwips(-0.5), 0);
    EXPECT_EQ(kintab::wholeTwips(1152.4), 1152);
}

// At factor 1.2 the design size of 3825 by 2880 becomes 4590 by 3456. The corner sits 120 twips in
// from the right and 720 up from the bottom of a 19200 by 14400 area, which gives left 14490 and
// top 10224.
TEST(FactorSize, TwelveTenthsGiveTheDocumentedSizeAndPlace)
{
    const kintab::OuterSize size = kintab::sizeForFactor(1.2F);
    EXPECT_EQ(size.width, 4590);
    EXPECT_EQ(size.height, 3456);
    const kintab::Corner corner = kintab::placeForFactor(1.2F, size, 19200, 14400);
    EXPECT_NEAR(corner.left, 19200 - 4590 - 120, 1e-3);
    EXPECT_NEAR(corner.top, 14400 - 3456 - 720, 1e-3);
}

// Steps 5 to 15 are the factors 0.5 to 1.5. Each size may be within half a twip, so at step 5 the
// width 1912.5 passes as either 1912 or 1913. Factor 1 must give the design size exactly.
TEST(FactorSize, EveryStepOfTheScrollBar)
{
    for (int step = 5; step <= 15; ++step) {
        const float factor = static_cast<float>(step) / 10.0F;
        const kintab::OuterSize size = kintab::sizeForFactor(factor);
        EXPECT_NEAR(size.width, 3825.0 * step / 10.0, 0.5) << step;
        EXPECT_NEAR(size.height, 2880.0 * step / 10.0, 0.5) << step;
    }
    EXPECT_EQ(kintab::sizeForFactor(1.0F).width, 3825);
    EXPECT_EQ(kintab::sizeForFactor(1.0F).height, 2880);
}

struct CompactCase {
    const char* name;
    kintab::KeypadPlace normal;
};

class CompactMode : public testing::TestWithParam<CompactCase> {};

// Compact mode keeps 40% of each side and keeps the bottom-right corner in place. For the design
// case, 3825 by 2880 becomes 1530 by 1152, and the left edge moves from 15075 to 15075 + 3825 -
// 1530 = 17370.
TEST_P(CompactMode, ShrinksAtTheSameCornerAndComesBackWithinATwip)
{
    const kintab::KeypadPlace normal = GetParam().normal;
    const kintab::KeypadPlace compact = kintab::shrunkPlace(normal);
    EXPECT_NEAR(compact.width, 0.4 * normal.width, 0.5);
    EXPECT_NEAR(compact.height, 0.4 * normal.height, 0.5);
    // The bottom-right corner stays within a twip.
    EXPECT_NEAR(compact.left + compact.width, normal.left + normal.width, 1.0);
    EXPECT_NEAR(compact.top + compact.height, normal.top + normal.height, 1.0);

    // restoredForClose must undo the shrink to within a twip. restoredByPress is compared with it
    // only when the normal place is at least one twip from the top-left, because the press restore
    // stops at zero, as the next test shows.
    const kintab::KeypadPlace back = kintab::restoredForClose(compact);
    EXPECT_NEAR(back.width, normal.width, 1.0);
    EXPECT_NEAR(back.height, normal.height, 1.0);
    EXPECT_NEAR(back.left, normal.left, 1.0);
    EXPECT_NEAR(back.top, normal.top, 1.0);
    if (normal.left >= 1 && normal.top >= 1) {
        EXPECT_EQ(kintab::restoredByPress(compact), back);
    }
}

// The cases cover the design size, factors 0.5 and 1.5, fractional corners with odd sizes, and a
// keypad at 0,0, where the press restore is not compared.
INSTANTIATE_TEST_SUITE_P(
    Places, CompactMode,
    testing::Values(CompactCase{"design", {15075, 10920, 3825, 2880}},
                    CompactCase{"factor_half", {2000, 3000, 1912, 1440}},
                    CompactCase{"factor_one_and_a_half", {100, 200, 5738, 4320}},
                    CompactCase{"odd_sizes", {333.3, 777.7, 4591, 3457}},
                    CompactCase{"at_the_top_left", {0, 0, 3825, 2880}}),
    [](const testing::TestParamInfo<CompactCase>& paramInfo) { return std::string(paramInfo.param.name); });

// For a compact keypad at 600,300, the close restore moves back by 0.6 of the design size, to
// -1695,-1428. The press restore clamps both edges to 0 instead and still gives the design size of
// 3825 by 2880.
TEST(CompactMode, RestoreByPressNearTheTopLeftStopsAtZero)
{
    // A compact keypad dragged near the screen's top-left corner.
    const kintab::KeypadPlace compact{600, 300, 1530, 1152};
    const kintab::KeypadPlace pressed = kintab::restoredByPress(compact);
    EXPECT_EQ(pressed.left, 0);
    EXPECT_EQ(pressed.top, 0);
    EXPECT_EQ(pressed.width, 3825);
    EXPECT_EQ(pressed.height, 2880);
    const kintab::KeypadPlace closing = kintab::restoredForClose(compact);
    EXPECT_DOUBLE_EQ(closing.left, 600 - 0.6 * 3825);
    EXPECT_DOUBLE_EQ(closing.top, 300 - 0.6 * 2880);
}

// Left and width scale by the width ratio 1.5, and top and height by the height ratio 1.25. The
// font follows the width ratio only: 720 becomes 1080, 495 becomes 742.5, 1320 becomes 1650, 495
// becomes 618.75 and 15.75 points become 23.625.
TEST(ControlResize, PlaceFollowsItsOwnRatioAndTheFontTheWidthRatio)
{
    const kintab::ControlLayout recorded{720, 1320, 495, 495, 15.75};
    const kintab::ControlLayout scaled = kintab::scaledLayout(recorded, 1.5, 1.25);
    EXPECT_DOUBLE_EQ(scaled.left, 1080);
    EXPECT_DOUBLE_EQ(scaled.width, 742.5);
    EXPECT_DOUBLE_EQ(scaled.top, 1650);
    EXPECT_DOUBLE_EQ(scaled.height, 618.75);
    EXPECT_DOUBLE_EQ(scaled.fontPoints, 23.625);
}

}  // namespace
