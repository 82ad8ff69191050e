// SPDX-License-Identifier: LicenseRef-Tavelcor
// DrawRaster and BlendPictures, by the pixels of small solid-colour images.
#include "background_fixture.h"

#include "main/core/state/program_state.h"
#include "main/gui/background/raster_drawing.h"
#include "platform/core/prompt/testing.h"

#include <cmath>

namespace tavelcor::backgroundtest {
namespace {

// Draws into the fixture's plot face and records every message box through script, so a test can
// check both the pixels and what the user was told.
class RasterDrawingTest : public BackgroundFixture {
protected:
    // The view of the fixture's plot: top, left, bottom, right.
    static constexpr RasterEdges kView{-100.0F, -150.0F, 100.0F, 150.0F};

    std::optional<float> draw(const QString& file, const RasterEdges& image, float angle = 0.0F, float size = 1.0F)
    {
        // The result is empty when nothing was drawn; otherwise it is the scale the image was
        // drawn at.
        return DrawRaster(file, image, kView, angle, size, plotRasterTarget(*face));
    }

    platform::testing::GTestScriptedPrompter script;
};

TEST_F(RasterDrawingTest, AnImageOnTheViewIsDrawnAtTheTopLeftAtTheBoxSizeOverTheTwipsFactors)
{
    const auto scale = draw(image(QStringLiteral("red.png"), QSize(30, 20), kRed), kView);
    ASSERT_TRUE(scale.has_value());
    // 4500 / 15.03 = 299.4 and 3000 / 15.03 = 199.6 pixels.
    EXPECT_EQ(boundsOf(kRed), QRect(0, 0, 299, 200));
    // The count equals the area of the bounds, so the fill is solid and no red falls outside them.
    EXPECT_EQ(countColor(kRed), 299 * 200);
    // The scale is the box width of 4500 over the image's 30 pixels, each counted as kTwipPix.
    EXPECT_NEAR(*scale, 4500.0 / (kTwipPix * 30), 1e-4);
}

TEST_F(RasterDrawingTest, TheViewsLeftEdgeHalfWayAcrossShowsOnlyTheRightHalf)
{
    // 200 image pixels across 600 of the box: the smoothing of the drawing
    // mixes the halves within about a pixel of their border.
    QImage halves(200, 10, QImage::Format_RGB32);
    // The left 100 columns are red and the right 100 are blue.
    halves.fill(platform::toQRgb(kRed));
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 10; ++y)
            halves.setPixel(x, y, platform::toQRgb(kBlue));
    const QString file = dir.filePath(QStringLiteral("halves.png"));
    ASSERT_TRUE(halves.save(file));
    // The box is 600 wide for 200 pixels, so each pixel is 3 units. The red half spans -450 to
    // -150, wholly left of the view. The blue half spans -150 to 150 and fills the view.
    draw(file, {-100.0F, -450.0F, 100.0F, 150.0F});
    EXPECT_EQ(countColor(kRed), 0) << "the left half lies left of the box";
    // Both samples lie more than a pixel from the border between the halves, clear of the
    // smoothing.
    EXPECT_EQ(pixel(3, 100), kBlue);
    EXPECT_EQ(pixel(290, 100), kBlue);
}

TEST_F(RasterDrawingTest, SizeOnePercentUpGrowsTheImageWithItsTopLeftCornerFixed)
{
    const QString file = image(QStringLiteral("red.png"), QSize(10, 10), kRed);
    // 100 by 150 pixels; the size is single precision (1.0099999904...).
    const RasterEdges box{-75.0F, -100.0F, 75.0F, 0.0F};
    draw(file, box);
    const QRect plain = boundsOf(kRed);
    // The canvas is cleared so the second drawing's bounds are not merged with the first.
    canvas().Cls();
    draw(file, box, 0.0F, 1.01F);
    const QRect grown = boundsOf(kRed);
    EXPECT_EQ(grown.topLeft(), plain.topLeft());
    EXPECT_EQ(plain.size(), QSize(100, 150));
    // The height is 150 × 1.01 = 151.5, which becomes 151, and the width is 100 × 1.01 = 101.
    EXPECT_EQ(grown.size(), QSize(101, 151));
}

TEST_F(RasterDrawingTest, HalfADegreeTurnsTheImageAboutTheBoxsTopLeftCorner)
{
    // A strip 200 pixels long along the picture's top edge: turned half a
    // degree clockwise, its far end sinks 200 sin 0.5 deg = 1.7 pixels
    // while its corner stays.
    const QString file = image(QStringLiteral("strip.png"), QSize(200, 20), kRed);
    // The box is 200 across and 20 high at the view's top-left, one unit per image pixel.
    draw(file, {-100.0F, -150.0F, -80.0F, 50.0F}, 0.5F);
    EXPECT_EQ(pixel(1, 1), kRed) << "the corner stays";
    // Finds the lowest of the first 40 rows that is still clearly red after smoothing, or -1 when
    // there is none.
    const auto lowestRed = [this](int x) {
        int lowest = -1;
        for (int y = 0; y < 40; ++y)
            if (qRed(canvas().image().pixel(x, y)) > 200 && qGreen(canvas().image().pixel(x, y)) < 60)
                lowest = y;
        return lowest;
    };
    EXPECT_EQ(lowestRed(2), 19);
    // The far end sits 1 to 2 rows lower, which matches the 1.7 pixel sink.
    EXPECT_GE(lowestRed(196) - lowestRed(2), 1);
    EXPECT_LE(lowestRed(196) - lowestRed(2), 2);
}

TEST_F(RasterDrawingTest, AnImageThatCannotBeLoadedDrawsNothingAndSaysNothing)
{
    EXPECT_FALSE(draw(dir.filePath(QStringLiteral("missing.png")), kView).has_value());
    EXPECT_FALSE(draw(QString(), kView).has_value());
    // The whole 300 by 200 canvas stays white.
    EXPECT_EQ(countColor(kWhite), 300 * 200);
    EXPECT_TRUE(script->records().empty());
}

TEST_F(RasterDrawingTest, ZeroDivisorsShowGdiErrorAndDrawNothing)
{
    const QString file = image(QStringLiteral("red.png"), QSize(10, 10), kRed);
    script->expectMessage(platform::MsgResult::Ok, QStringLiteral("GDI ERROR"));
    // Left and right are both 20, so the box has no width.
    EXPECT_FALSE(draw(file, {-50.0F, 20.0F, 50.0F, 20.0F}).has_value()) << "right equals left";
    script->expectMessage(platform::MsgResult::Ok, QStringLiteral("GDI ERROR"));
    EXPECT_FALSE(DrawRaster(file, kView, {-100.0F, 10.0F, 100.0F, 10.0F}, 0.0F, 1.0F, plotRasterTarget(*face)))
        << "a view of no width";
    // A zero twips factor is the third zero divisor.
    TwipPixX = 0.0F;
    script->expectMessage(platform::MsgResult::Ok, QStringLiteral("GDI ERROR"));
    EXPECT_FALSE(draw(file, kView).has_value()) << "no twips factor yet";
    EXPECT_EQ(countColor(kRed), 0);
    EXPECT_EQ(script->records().front().buttons, platform::MsgButtons::OkOnly);
}

class BlendTest : public BackgroundFixture {
protected:
    platform::Canvas first{QSize(4, 3)};
    platform::Canvas second{QSize(4, 3)};
    platform::Canvas target{QSize(4, 3)};

    // The fill is grey, so every channel holds value and one channel stands for the pixel.
    static void fill(platform::Canvas& c, int value) { c.imageForEdit().fill(qRgb(value, value, value)); }
    // Reads the last pixel, at (3, 2).
    static int byteOf(platform::Canvas& c) { return qGreen(c.image().pixel(3, 2)); }
};

TEST_F(BlendTest, BytesAreMixedByThePercentOfTheFirst)
{
    struct Row {
        std::int16_t percent;
        int expected;
    };
    // At 50 percent, 10 and 21 give 15. At 0 percent the result is the second picture's 21, and at
    // 100 percent the first's 10. Percents of 101 and -1 leave the target at 99.
    for (const Row row : {Row{50, 15}, Row{0, 21}, Row{100, 10}, Row{101, 99}, Row{-1, 99}}) {
        SCOPED_TRACE(row.percent);
        fill(first, 10);
        fill(second, 21);
        fill(target, 99);
        BlendPictures(first, second, target, row.percent);
        EXPECT_EQ(byteOf(target), row.expected);
    }
}

TEST_F(BlendTest, TheFirstPictureCanBeTheTargetAndUnequalSizesChangeNothing)
{
    fill(first, 200);
    fill(second, 100);
    BlendPictures(first, second, first, 38);
    EXPECT_EQ(byteOf(first), 138);  // 0.62 * 100 + 0.38 * 200
    platform::Canvas wider(QSize(5, 3));
    fill(wider, 0);
    // The widths of 4 and 5 differ, so the target keeps 138.
    BlendPictures(first, wider, first, 50);
    EXPECT_EQ(byteOf(first), 138);
}

}  // namespace
}  // namespace tavelcor::backgroundtest
