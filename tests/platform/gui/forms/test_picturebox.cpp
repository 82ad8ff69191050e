// SPDX-License-Identifier: LicenseRef-Tavelcor
// The picture box: a canvas as large as its client area that keeps its
// picture when resized, shows what is drawn on it, and places its labels in
// its user scale.
#include "forms_fixture.h"
#include "sample_form.h"

#include "platform/gui/canvas/colors.h"

#include <QLabel>
#include <QTemporaryDir>

namespace formstest {
namespace {

// Adds nothing to FormsTest, so every test here gets that fixture's setup and a SampleForm built
// fresh or taken from the shared instance.
class Pictures : public FormsTest {};

TEST_F(Pictures, CanvasCoversTheClientAreaInsideTheBorder)
{
    SampleForm f;
    // The outer widget is 4 pixels wider and taller than the client area, which is 2 pixels of
    // border on each side, hence the client origin at (2, 2).
    EXPECT_EQ(f.Picture1.widget()->size(), QSize(204, 124));
    EXPECT_EQ(f.Picture1.clientPixels(), QSize(200, 120));
    EXPECT_EQ(f.Picture1.canvas().pixelSize(), QSize(200, 120));
    EXPECT_EQ(f.Picture1.clientWidget()->geometry(), QRect(2, 2, 200, 120));
    // With border style 0 there is no border left, so the client area grows to the whole 204 x 124
    // widget.
    f.Picture1.setBorderStyle(0);
    EXPECT_EQ(f.Picture1.clientPixels(), QSize(204, 124));
}

TEST_F(Pictures, ResizingKeepsThePictureAtTheTopLeft)
{
    SampleForm f;
    platform::Canvas& canvas = f.Picture1.canvas();
    // Pixel scale makes PSet and Point take pixel coordinates, so (10, 10) is the same pixel
    // before and after the resize.
    canvas.setScaleMode(platform::ScaleMode::Pixels);
    canvas.PSet(10, 10, platform::QBColor(12));
    // The setters take twips: 1560 / 15 gives 104 pixels, and less the 2 + 2 border pixels that
    // leaves 100.
    f.Picture1.setWidth(1560);  // 104 pixels: 100 of client area
    f.Picture1.setHeight(1560);
    EXPECT_EQ(canvas.pixelSize(), QSize(100, 100));
    // The canvas shrank from 200 x 120 to 100 x 100, yet the pixel near the top-left corner keeps
    // its colour.
    EXPECT_EQ(canvas.Point(10, 10), static_cast<std::int32_t>(platform::QBColor(12)));
}

TEST_F(Pictures, ShowsWhatIsDrawn)
{
    // Grabbing the client widget shows only what is painted on screen, so this test uses the
    // shared form and needs it shown and active.
    SampleForm& f = sampleForm().instance();
    ASSERT_TRUE(showActive(f));
    platform::Canvas& canvas = f.Picture1.canvas();
    // 100 by 60 units over a 200 x 120 client is 2 pixels per unit, so the box from (10, 10) to
    // (30, 20) fills pixels 20 to 60 across and 20 to 40 down.
    canvas.Scale(0, 0, 100, 60);
    canvas.Line(10, 10, 30, 20, platform::QBColor(9), platform::LineOpt::BoxFill);
    const QImage shown = f.Picture1.clientWidget()->grab().toImage();
    // Pixel (30, 30) lies inside that box. Pixel (150, 100) lies outside it and still shows the
    // background.
    EXPECT_EQ(QColor(shown.pixel(30, 30)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(150, 100)), QColor(255, 255, 255));
}

TEST_F(Pictures, LabelsLieInTheUserScale)
{
    SampleForm f;
    ASSERT_TRUE(f.Picture1.canvas().Scale(0, 0, 100, 60));  // half a unit per pixel
    // In pixels this is (20, 40, 60, 10): each unit is doubled.
    f.Label28.Move(10, 20, 30, 5);
    // The label's widget now belongs to the picture's client widget, not to the form, so its
    // geometry is relative to the canvas.
    EXPECT_EQ(f.Label28.widget()->parentWidget(), f.Picture1.clientWidget());
    EXPECT_EQ(f.Label28.widget()->geometry(), QRect(20, 40, 60, 10));
    EXPECT_DOUBLE_EQ(f.Label28.Left(), 10.0);
    EXPECT_DOUBLE_EQ(f.Label28.Top(), 20.0);
    EXPECT_DOUBLE_EQ(f.Label28.Width(), 30.0);

    // x runs from -50 to 50 over 200 pixels and y from 30 down to -30 over 120 pixels. Pixel 20
    // across reads -50 + 20 * 0.5 = -40, and pixel 40 down reads 30 - 40 * 0.5 = 10.
    f.Picture1.canvas().Scale(-50, 30, 50, -30);  // the same label read in another scale
    EXPECT_DOUBLE_EQ(f.Label28.Left(), -40.0);
    EXPECT_DOUBLE_EQ(f.Label28.Top(), 10.0);
}

TEST_F(Pictures, ColoursAndFontAreTheCanvasOnes)
{
    SampleForm f;
    f.Picture1.setForeColor(platform::QBColor(4));
    f.Picture1.setFontName(QStringLiteral("ＭＳ ゴシック"));
    f.Picture1.setFontSize(11);
    // The picture box's setters write through to its canvas, so both objects report the same
    // colour, font name and size.
    EXPECT_EQ(f.Picture1.canvas().ForeColor(), platform::QBColor(4));
    EXPECT_EQ(f.Picture1.ForeColor(), platform::QBColor(4));
    EXPECT_EQ(f.Picture1.canvas().FontName(), QStringLiteral("ＭＳ ゴシック"));
    // The two getters are compared with each other, not with the 11 that was set.
    EXPECT_DOUBLE_EQ(f.Picture1.canvas().FontSize(), f.Picture1.FontSize());
    f.Picture1.canvas().setScaleMode(platform::ScaleMode::Pixels);
    f.Picture1.canvas().PSet(3, 3, platform::QBColor(12));
    f.Picture1.setBackColor(platform::QBColor(14));  // clears to the new colour
    // The red pixel set just before is gone: the back colour change repainted the whole canvas.
    EXPECT_EQ(f.Picture1.canvas().Point(3, 3), static_cast<std::int32_t>(platform::QBColor(14)));
}

TEST_F(Pictures, TransparentLabelShowsThePictureBehind)
{
    SampleForm& f = sampleForm().instance();
    ASSERT_TRUE(showActive(f));
    f.Picture1.canvas().setScaleMode(platform::ScaleMode::Pixels);
    // In pixel scale this box covers the whole 200 x 120 client area in green.
    f.Picture1.canvas().Line(0, 0, 199, 119, platform::QBColor(10), platform::LineOpt::BoxFill);
    // The label's coordinates are in the canvas scale, here pixels, so the sampled pixel (25, 10)
    // lies at the label's centre.
    f.Label28.Move(0, 0, 50, 20);
    // An empty caption puts no glyph over the sampled pixel, so only the back style decides its
    // colour.
    f.Label28.setCaption(QString());
    f.Label28.setBackStyle(0);
    const QImage transparent = f.Picture1.clientWidget()->grab().toImage();
    EXPECT_EQ(QColor(transparent.pixel(25, 10)), QColor(0, 255, 0));
    f.Label28.setBackStyle(1);
    f.Label28.setBackColor(platform::QBColor(15));
    const QImage opaque = f.Picture1.clientWidget()->grab().toImage();
    EXPECT_EQ(QColor(opaque.pixel(25, 10)), QColor(255, 255, 255));
}

// A form that holds nothing but one Image control, which lies directly on the form.
class ImageForm : public platform::Form {
public:
    platform::Image Image1{*this, QStringLiteral("Image1")};
};

TEST_F(Pictures, ImageTakesThePictureSizeUnlessStretched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(path));

    ImageForm f;
    // In pixels this is (10, 10, 100, 100), at 15 twips per pixel as the later checks show.
    f.Image1.Move(150, 150, 1500, 1500);
    EXPECT_FALSE(f.Image1.LoadPicture(dir.filePath(QStringLiteral("missing.png"))));
    // A failed load leaves no picture behind.
    EXPECT_TRUE(f.Image1.Picture().isNull());
    ASSERT_TRUE(f.Image1.LoadPicture(path));
    // Without stretch the control keeps its top-left corner but takes the picture's own 40 x 30
    // pixels, which is 40 * 15 = 600 twips wide.
    EXPECT_EQ(f.Image1.widget()->geometry(), QRect(10, 10, 40, 30));
    EXPECT_DOUBLE_EQ(f.Image1.Width(), 600.0);

    f.Image1.setStretch(true);
    f.Image1.Move(150, 150, 1500, 1500);
    ASSERT_TRUE(f.Image1.LoadPicture(path));
    // With stretch the control keeps the 100 x 100 it was given, and the picture is drawn to fill
    // it.
    EXPECT_EQ(f.Image1.widget()->size(), QSize(100, 100));
    const QImage shown = f.Image1.widget()->grab().toImage();
    // Pixel (90, 90) lies beyond the picture's own 40 x 30, so it is red only because the picture
    // was scaled up to the control's size.
    EXPECT_EQ(QColor(shown.pixel(90, 90)), QColor(255, 0, 0));
}

TEST_F(Pictures, LabelAutoSizeFollowsItsCaption)
{
    SampleForm f;
    f.Label1.setAutoSize(true);
    f.Label1.setCaption(QStringLiteral("短"));
    const int narrow = f.Label1.widget()->width();
    f.Label1.setCaption(QStringLiteral("ずっと長い見出しの文字列"));
    // With AutoSize the widget's width follows the caption, so the longer caption makes the label
    // wider.
    EXPECT_GT(f.Label1.widget()->width(), narrow);
    // Resizing for the caption leaves the left edge where it was, at 2400 twips.
    EXPECT_DOUBLE_EQ(f.Label1.Left(), 2400.0);
}

}  // namespace
}  // namespace formstest
