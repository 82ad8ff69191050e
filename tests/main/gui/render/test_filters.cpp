// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the plot shows: colour conversions, the item predicates, the shown
// number ranges and the region codes of coordinates.
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "main/gui/render/filters.h"

#include "plot_fixture.h"

#include <QString>

#include <limits>

namespace tavelcor::render::testing_support {
namespace {

TEST(ColorIndexTest, ExactPaletteMatchesOnly)
{
    // inPlace is the value after the in-place conversion, where no match gives 0. index is what
    // QbIndex returns, with nullopt for no match.
    struct Row { std::int64_t value; int inPlace; std::optional<int> index; };
    // Only exact palette colours convert. 0x0000FE, one step from index 12's 0x0000FF, does not.
    // Neither does 0x1000000 (beyond 24 bits) or -1.
    const Row rows[] = {
        {0x0000FF, 12, 12}, {0xC0C0C0, 7, 7}, {0xFFFFFF, 15, 15}, {0x000000, 0, 0},
        {0x800000, 1, 1},   {0x0000FE, 0, std::nullopt}, {0x1000000, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const Row& r : rows) {
        std::int64_t v = r.value;
        ToQbIndexInPlace(v);
        EXPECT_EQ(v, r.inPlace) << std::hex << r.value;
        EXPECT_EQ(QbIndex(r.value), r.index) << std::hex << r.value;
    }
}

TEST(ShownRangesTest, LeadingNumbersAndClosedRanges)
{
    // There are two closed ranges, each given by a lower and an upper text. contains is true when
    // the number lies in either range, ends included.
    const ShownRanges defaults = shownRangesFromTexts("1", "10000", "10001", "500000");
    for (double n : {1.0, 10000.0, 10001.0, 250000.0, 500000.0})
        EXPECT_TRUE(defaults.contains(n)) << n;
    EXPECT_FALSE(defaults.contains(0));
    EXPECT_FALSE(defaults.contains(500001));

    // The first range, 200..100, is empty. The empty text and "abc" read as 0, so the second range
    // becomes 0..0.
    const ShownRanges empty = shownRangesFromTexts("200", "100", "", "abc");
    EXPECT_FALSE(empty.contains(150)) << "lower bound above upper bound";
    EXPECT_TRUE(empty.contains(0)) << "two texts without a number read 0..0";

    // The leading space is skipped and the leading number 12 is read, so the first range is
    // 12..15.
    const ShownRanges lead = shownRangesFromTexts(" 12a", "15", "0", "0");
    EXPECT_TRUE(lead.contains(12));
    EXPECT_FALSE(lead.contains(11));
}

using PredicateTest = PlotFixture;

// A point shows when box 12 is not 0 and the shown flag of its symbol's colour is 1. A colour
// outside the palette follows the flag of index 0. Symbol 0, 105, 30 and indices outside
// 0..kPointTop never show.
TEST_F(PredicateTest, PointFollowsItsSymbolColourAndTheLayerSwitch)
{
    face->setSymbol(5, QStringLiteral("▲"), platform::QBColor(12));
    face->setSymbol(6, QStringLiteral("x"), 0x123456);  // not a palette colour
    const int p5 = addPoint("A", "", 0, 0, 5);
    const int p6 = addPoint("B", "", 0, 0, 6);
    const int none = addPoint("C", "", 0, 0, 0);
    const int deleted = addPoint("D", "", 0, 0, 105);
    const int noButton = addPoint("E", "", 0, 0, 30);
    EXPECT_TRUE(PointShown(*face, p5));
    face->setCheck(12, 0);
    EXPECT_FALSE(PointShown(*face, p5));
    face->setCheck(12, 2);
    EXPECT_TRUE(PointShown(*face, p5)) << "a greyed switch counts as ticked";
    PointColorShown[12] = 0;
    EXPECT_FALSE(PointShown(*face, p5));
    EXPECT_TRUE(PointShown(*face, p6)) << "unknown colour follows black";
    PointColorShown[0] = 0;
    EXPECT_FALSE(PointShown(*face, p6));
    EXPECT_FALSE(PointShown(*face, none));
    EXPECT_FALSE(PointShown(*face, deleted));
    EXPECT_FALSE(PointShown(*face, noButton));
    EXPECT_FALSE(PointShown(*face, -1));
    EXPECT_FALSE(PointShown(*face, kPointTop + 1));
}

TEST_F(PredicateTest, LinesAndTextsFollowTheirColourFlags)
{
    // LineShown ignores box 13. It tests only the deleted code 112, the missing colour flag of 40
    // and LineColorShown.
    const int red = addLine(0, 0, 1, 1, 12);
    const int deleted = addLine(0, 0, 1, 1, 112);
    const int noFlag = addLine(0, 0, 1, 1, 40);
    face->setCheck(13, 0);
    EXPECT_TRUE(LineShown(red)) << "the layer switch is the caller's";
    EXPECT_FALSE(LineShown(deleted));
    EXPECT_FALSE(LineShown(noFlag));
    LineColorShown[12] = 0;
    EXPECT_FALSE(LineShown(red));

    // TextShown rejects empty text, the deleted code 112, a cleared colour flag and an index past
    // kTxtTop.
    const int text = addText("A", 0, 0, 12);
    const int emptyText = addText("", 0, 0, 12);
    const int deletedText = addText("B", 0, 0, 112);
    EXPECT_TRUE(TextShown(text));
    EXPECT_FALSE(TextShown(emptyText));
    EXPECT_FALSE(TextShown(deletedText));
    TxtColorShown[12] = 0;
    EXPECT_FALSE(TextShown(text));
    EXPECT_FALSE(TextShown(kTxtTop + 5));
}

TEST_F(PredicateTest, RegionCodesOfCoordinatesAndFreePositions)
{
    // View 300 x 400 around the origin: the wide window reaches 180 N, 240 E.
    addCoordinate(3, "N", 181, 0);
    // The wide window is 0.6 of each span: 0.6 × 300 = 180 north and 0.6 × 400 = 240 east. So 181
    // lies beyond it (code 2), (180, 240) on its edge counts inside (code 5), and hantei6 judges
    // against the view itself (code 3).
    addCoordinate(4, "IN", 180, 240);
    addCoordinate(kZahyoTop, "LAST", -200, -300);
    EXPECT_EQ(hantei(3), 2);
    EXPECT_EQ(hantei(4), 5);
    EXPECT_EQ(hantei6(4), 3) << "outside the view itself";
    EXPECT_EQ(hantei(kZahyoTop), 7);
    EXPECT_EQ(hantei(kZahyoTop + 1), 0) << "no such coordinate";
    EXPECT_EQ(hantei(-1), 0);
    // Hantei3 takes absolute positions and uses 0.49 of the extent: 0.49 × 300 = 147, so 147 is
    // inside (5) and 148 is not (2).
    EXPECT_EQ(Hantei3(OriginX + 147, OriginY), 5);
    EXPECT_EQ(Hantei3(OriginX + 148, OriginY), 2) << "0.49 of the extent";
}

TEST_F(PredicateTest, JustscFitsTheScaleAndKeepsTheWantedExtents)
{
    // The view is north 10 and east 20 from the origin, 100 by 100. The 400 by 300 picture keeps
    // the north span of 100 as the canvas height and widens the east span to 100 × 4 / 3. The
    // canvas x is east, centred on 20, and the canvas y is negated north, so the top edge is -(10
    // + 50).
    setView(10, 20, 100, 100);
    ASSERT_TRUE(justsc(*face));
    EXPECT_DOUBLE_EQ(FitSpanX, 100);
    EXPECT_DOUBLE_EQ(ViewSpanX, 100);
    EXPECT_NEAR(ViewSpanY, 400.0 / 3.0, 1e-4);
    EXPECT_NEAR(canvas().ScaleLeft(), 20 - ViewSpanY / 2, 1e-4);
    EXPECT_NEAR(canvas().ScaleTop(), -(10 + 50), 1e-4);
    EXPECT_NEAR(canvas().ScaleHeight(), 100, 1e-4);
}

TEST_F(PredicateTest, FillTakesAtMostTenThousandVertices)
{
    // A thin 10500-vertex parcel: vertices 1..10000 run along a 100 m
    // rectangle's west, north and east sides, the last 500 close it far away.
    int n = 3;
    std::vector<int> vertices;
    auto corner = [](int k) -> std::pair<double, double> {
        // Up the west side, along the north side, down the east side.
        const double t = (k % 3334) / 3333.0;
        if (k < 3334)
            return {-50 + 100 * t, -50};
        if (k < 6668)
            return {50, -50 + 100 * t};
        return {50 - 100 * t, 50};
    };
    for (int k = 0; k < 10000; ++k, ++n) {
        const auto [x, y] = corner(k);
        addCoordinate(n, "V", x, y);
        vertices.push_back(n);
    }
    for (int k = 0; k < 500; ++k, ++n) {
        addCoordinate(n, "W", 140, 190);
        vertices.push_back(n);
    }
    const int i = addParcel("BIG", vertices);
    // The redraw sets up the view, and Cls then clears it, so only Draw_Pol's fill is left to
    // check.
    crtplot(*face);
    canvas().Cls();
    Draw_Pol(*face, KakuchiFirst[i], KakuchiLast[i]);
    EXPECT_EQ(colorAt(0, 0), platform::RGB(255, 218, 185)) << "inside the first 10000 vertices";
    EXPECT_EQ(colorAt(13, 63), 0xFFFFFFu) << "the triangle to the far vertices is not filled";
    Draw_Pol(*face, 0, 5);         // no such slots: nothing, no crash
    // The first slot comes after the last here; the test only requires that the call returns.
    Draw_Pol(*face, 10, 5);
}

}  // namespace
}  // namespace tavelcor::render::testing_support
