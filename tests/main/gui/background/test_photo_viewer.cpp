// SPDX-License-Identifier: LicenseRef-Tavelcor
// The photo viewer jpegdisp, opened as the link mode opens it and driven
// through its buttons and the mouse handlers of its picture: layout and size
// steps, the candidates and the blue mark on the plot, zoom by buttons and by
// a right-dragged box, the pan, the turns.
#include "main/gui/background/photo_viewer.h"

#include "main/core/state/tables.h"
#include "main/gui/render/plot_render.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/testing.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelcor {
namespace {

// The colour values are in the order that platform::toQRgb and fromQRgb convert, with red in the
// low byte.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each test places linked photos in a temporary site folder, opens jpegdisp from the plot, and
// checks its canvas scale and pixel colours.
class PhotoViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        allocateTables();
        resetTables();
        clearPlotWirings();
        // Twips per pixel are set just above 15. Sizes below are checked to within 7.5, half such
        // a pixel.
        TwipPixX = TwipPixY = 15.0F * 1.002F;
        // Photos are linked by bare names found in SiteFolder. JPEGTEMP.BMP, written for turns, is
        // expected in WorkFolder.
        SiteFolder = dir.path() + u'/';
        WorkFolder = dir.filePath(QStringLiteral("Eld"));
        // The view is centred on the origin with a span of 100, so candidates at (i, 2i) lie near
        // its centre.
        OriginX = 1000.0;
        OriginY = 2000.0;
        ViewCX = OriginX;
        ViewCY = OriginY;
        ViewSpanX = ViewSpanY = 100.0;
    }

    void TearDown() override
    {
        platform::destroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A photo whose upper half is red and lower half blue.
    QString photo(const QString& name, QSize pixels)
    {
        // A 400 by 300 photo gets red rows 0 to 149 over blue rows 150 to 299. The bare name is
        // returned because that is what ZahyoLink stores.
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(platform::toQRgb(kBlue));
        for (int y = 0; y < pixels.height() / 2; ++y)
            for (int x = 0; x < pixels.width(); ++x)
                image.setPixel(x, y, platform::toQRgb(kRed));
        EXPECT_TRUE(image.save(dir.filePath(name), "PNG"));
        return name;
    }

    // Candidates: coordinates 10, 20, ... each linked to its own photo,
    // all near the plot's centre.
    void candidates(int n, QSize pixels = QSize(400, 300))
    {
        // LinkCand[0] holds the count and LinkCand[1..n] the coordinate numbers. For i = 3,
        // coordinate 30 links photo3.png, named P3, at PX 3 and PY 6.
        LinkCand[0] = n;
        for (int i = 1; i <= n; ++i) {
            const int coordinate = 10 * i;
            LinkCand[i] = coordinate;
            ZahyoLink[coordinate] = photo(QStringLiteral("photo%1.png").arg(i), pixels);
            ZahyoName[coordinate] = QStringLiteral("P%1").arg(i);
            ZahyoPX[coordinate] = i;
            ZahyoPY[coordinate] = 2.0 * i;
        }
    }

    Jpegdisp& open()
    {
        // The plot is drawn before the candidates are shown, as the link mode does.
        render::justsc(plotFace());
        showPhotoCandidates();
        Jpegdisp* viewer = jpegdispForm().ifLoaded();
        EXPECT_NE(viewer, nullptr);
        return *viewer;
    }

    static std::uint32_t colorAt(Jpegdisp& v, double fx, double fy)
    {
        // Fractions of the canvas image pick the pixel. On a 400 by 300 image, (0.5, 0.25) is
        // pixel (200, 75).
        const QImage& image = v.Picture1.canvas().image();
        return platform::fromQRgb(image.pixel(static_cast<int>(fx * image.width()),
                                              static_cast<int>(fy * image.height())));
    }

    static void rightDrag(Jpegdisp& v, QPointF from, QPointF to, int moves)
    {
        // Button 2 is the right button. Moves are spread evenly, so a drag from (1000, 1000) to
        // (1100, 1010) in six moves first reaches about (1016.7, 1001.7). The number of moves
        // matters, as fewer than four leave the view unchanged.
        v.Picture1.MouseDown(2, 0, from.x(), from.y());
        for (int m = 1; m <= moves; ++m) {
            const QPointF at = from + (to - from) * m / moves;
            v.Picture1.MouseMove(2, 0, at.x(), at.y());
        }
        v.Picture1.MouseUp(2, 0, to.x(), to.y());
    }

    static void leftDrag(Jpegdisp& v, QPointF from, QPointF to, int moves)
    {
        // Every move of a left drag jumps straight to the end point, so once panning starts the
        // shift equals to minus from.
        v.Picture1.MouseDown(1, 0, from.x(), from.y());
        for (int m = 1; m <= moves; ++m)
            v.Picture1.MouseMove(1, 0, to.x(), to.y());
        v.Picture1.MouseUp(1, 0, to.x(), to.y());
    }

    struct ViewRect {
        double left, top, width, height;
    };
    // The rectangle comes from the canvas scale, in the units the right-drag boxes and the pan
    // use.
    static ViewRect view(Jpegdisp& v)
    {
        const platform::Canvas& c = v.Picture1.canvas();
        return {c.ScaleLeft(), c.ScaleTop(), c.ScaleWidth(), c.ScaleHeight()};
    }

    QTemporaryDir dir;
    platform::testing::GTestScriptedPrompter script;
};

// PhotoWidth is 5000 here, as it is for the 400 by 300 photos later, and PhotoHeight is 5000 ×
// 0.75. The picture is twice that size, 10000 by 7500, at the PhotoFactor of 2 that the layout
// sets.
TEST_F(PhotoViewerTest, APhotoOf4000By3000PixelsOpensAt10000By7500Twips)
{
    candidates(1, QSize(4000, 3000));
    Jpegdisp& v = open();
    const PhotoViewerState& s = photoViewerState();
    EXPECT_FLOAT_EQ(s.PhotoHeight, 3750.0F);
    EXPECT_FLOAT_EQ(s.PhotoWidth, 5000.0F);
    EXPECT_FLOAT_EQ(s.PhotoAspect, 0.75F);
    // Twips held as whole pixels (15 twips each).
    EXPECT_NEAR(v.Picture1.Width(), 10000.0, 7.5);
    EXPECT_NEAR(v.Picture1.Height(), 7500.0, 7.5);
    EXPECT_GE(v.ScaleWidth(), 10000.0 - 15.0) << "the window's inner area holds the picture";
    EXPECT_EQ(v.Caption(), QStringLiteral("photo1.png"));
    EXPECT_EQ(colorAt(v, 0.5, 0.25), kRed);
    EXPECT_EQ(colorAt(v, 0.5, 0.75), kBlue);
    EXPECT_TRUE(v.Visible());
    EXPECT_TRUE(v.TopMost());
    // LinkCandCount is the 1-based position of the shown candidate.
    EXPECT_EQ(LinkCandCount, 1);
    EXPECT_TRUE(script->records().empty()) << "the viewer says nothing";
}

TEST_F(PhotoViewerTest, OneCandidateHidesTheSecondRowOfButtons)
{
    candidates(1);
    Jpegdisp& v = open();
    // With one candidate, the stepping buttons and the count caption are hidden, and Frame1 takes
    // half of kFrame1Height.
    EXPECT_FALSE(v.Command5.Visible());
    EXPECT_FALSE(v.Command6.Visible());
    EXPECT_FALSE(v.Command9.Visible());
    EXPECT_NEAR(v.Frame1.Height(), Jpegdisp::kFrame1Height / 2, 7.5) << "whole pixels";
    EXPECT_TRUE(v.Command10.Visible());
}

TEST_F(PhotoViewerTest, CandidatesStepRoundAndEachIsMarkedInBlueOnThePlot)
{
    candidates(5);
    Jpegdisp& v = open();
    EXPECT_TRUE(v.Command5.Visible());
    EXPECT_EQ(v.Command9.Caption(), QStringLiteral("1/5"));
    // Stepping wraps: previous on 1 goes to 5, next on 5 goes to 1. The shown candidate's point,
    // drawn at (ZahyoPY, -ZahyoPX) on the plot, takes QBColor(9).
    v.Command5.Click();  // 前候補 on the first
    EXPECT_EQ(LinkCandCount, 5);
    EXPECT_EQ(v.Command9.Caption(), QStringLiteral("5/5"));
    EXPECT_EQ(v.Caption(), QStringLiteral("photo5.png"));
    const platform::Canvas& plotPicture = plot().Picture1.canvas();
    EXPECT_EQ(static_cast<std::uint32_t>(plotPicture.Point(ZahyoPY[50], -ZahyoPX[50])), platform::QBColor(9));
    v.Command6.Click();  // 次候補 on the last
    EXPECT_EQ(LinkCandCount, 1);
    EXPECT_EQ(v.Command9.Caption(), QStringLiteral("1/5"));
    v.Command6.Click();
    EXPECT_EQ(v.Caption(), QStringLiteral("photo2.png"));
    EXPECT_EQ(colorAt(v, 0.5, 0.25), kRed);
}

TEST_F(PhotoViewerTest, ARightDraggedBoxTakesThePhotosAspectAboutItsCentre)
{
    candidates(1);  // 400 x 300: aspect 0.75
    Jpegdisp& v = open();
    // The 100 by 10 box keeps its width and gets height 100 × 0.75 = 75, centred on (1050, 1005).
    // moveCount stays 0 because no pan took place.
    rightDrag(v, QPointF(1000, 1000), QPointF(1100, 1010), 6);
    const ViewRect r = view(v);
    EXPECT_NEAR(r.width, 100.0, 1e-3);
    EXPECT_NEAR(r.height, 75.0, 1e-3);
    EXPECT_NEAR(r.left + r.width / 2, 1050.0, 1e-3);
    EXPECT_NEAR(r.top + r.height / 2, 1005.0, 1e-3);
    EXPECT_EQ(photoViewerState().moveCount, 0);
}

TEST_F(PhotoViewerTest, SmallBoxesAndShortDragsChangeNothing)
{
    candidates(1);
    Jpegdisp& v = open();
    const QImage before = v.Picture1.canvas().image().copy();
    // A 5 by 4 box, a drag of three moves and a plain click each leave the full 5000 by 3750 view.
    // The comparison of images also shows the rubber bands were erased.
    rightDrag(v, QPointF(1000, 1000), QPointF(1005, 1004), 8);  // 5 units or less
    rightDrag(v, QPointF(1000, 1000), QPointF(2000, 1800), 3);  // fewer than four moves
    v.Picture1.MouseDown(2, 0, 100, 100);  // a right click
    v.Picture1.MouseUp(2, 0, 100, 100);
    const ViewRect r = view(v);
    EXPECT_DOUBLE_EQ(r.width, 5000.0);
    EXPECT_DOUBLE_EQ(r.height, 3750.0);
    EXPECT_TRUE(v.Picture1.canvas().image() == before) << "the boxes drawn while dragging are gone";
}

TEST_F(PhotoViewerTest, ALeftDragPansAfterTwoMoves)
{
    candidates(1);
    Jpegdisp& v = open();
    leftDrag(v, QPointF(2000, 2000), QPointF(2500, 1800), 1);
    EXPECT_DOUBLE_EQ(view(v).left, 0.0) << "one move is no drag";
    // Dragging by (+500, -200) moves the view by the opposite amount, to left -500 and top 200, so
    // white shows at the left edge.
    leftDrag(v, QPointF(2000, 2000), QPointF(2500, 1800), 2);
    const ViewRect r = view(v);
    EXPECT_DOUBLE_EQ(r.left, -500.0);
    EXPECT_DOUBLE_EQ(r.top, 200.0);
    EXPECT_DOUBLE_EQ(r.width, 5000.0);
    EXPECT_EQ(colorAt(v, 0.05, 0.5), kWhite) << "the photo moved right";
    EXPECT_EQ(v.Picture1.shownCursor(), platform::SystemCursor::SizeAll);
}

TEST_F(PhotoViewerTest, ZoomButtonsHalveAndDoubleAboutTheCentreWithinTheirLimits)
{
    candidates(1);
    Jpegdisp& v = open();
    // 拡大 halves both sides about the centre: left = (5000 - 2500) / 2 = 1250, and top = (3750 -
    // 1875) / 2 = 937.5.
    v.Command10.Click();  // 拡大
    ViewRect r = view(v);
    EXPECT_DOUBLE_EQ(r.width, 2500.0);
    EXPECT_DOUBLE_EQ(r.left, 1250.0);
    EXPECT_DOUBLE_EQ(r.top, 3750.0 / 4);
    // Halving 3750 nine times gives about 7.3, and no further halving takes place. Doubling it
    // back twelve times in 縮小 gives 30000, and no further doubling takes place.
    for (int i = 0; i < 20; ++i)
        v.Command10.Click();
    EXPECT_GE(view(v).height, 4.0) << "no zoom below a shown height of 8 units";
    EXPECT_LT(view(v).height, 8.0);
    for (int i = 0; i < 30; ++i)
        v.Command11.Click();  // 縮小
    EXPECT_LE(view(v).height, 40000.0);
    EXPECT_GT(view(v).height, 20000.0);
}

TEST_F(PhotoViewerTest, SizeStepsStopAtTheirEndsAndOutliveTheWindow)
{
    candidates(1);
    Jpegdisp& v = open();
    // From the factor of 2 set at opening, each + adds 0.5 up to 8.5, and each - goes down to 1.0.
    // The later 1.5 is kept through the close and the next open.
    for (int i = 0; i < 20; ++i)
        v.Command8.Click();  // +
    EXPECT_FLOAT_EQ(photoViewerState().PhotoFactor, 8.5F);
    EXPECT_NEAR(v.Picture1.Width(), 8.5 * 5000, 7.5);
    for (int i = 0; i < 30; ++i)
        v.Command7.Click();  // -
    EXPECT_FLOAT_EQ(photoViewerState().PhotoFactor, 1.0F);
    v.Command8.Click();
    jpegdispForm().unload();
    // Closing the viewer sets LinkCandCount back to 0.
    EXPECT_EQ(LinkCandCount, 0);
    Jpegdisp& again = open();
    EXPECT_FLOAT_EQ(photoViewerState().PhotoFactor, 1.5F);
    EXPECT_NEAR(again.Picture1.Width(), 1.5 * 5000, 7.5);
}

TEST_F(PhotoViewerTest, AfterAQuarterTurnZoomAndPanWorkOnTheTurnedPictureAndGoingBackShowsThePhoto)
{
    candidates(1);  // red above blue
    Jpegdisp& v = open();
    // A turn is drawn from JPEGTEMP.BMP in the work folder, and PhotoUseTemp is set to 1 while
    // that file is in use.
    v.Command2.Click();  // ⊃
    EXPECT_EQ(PhotoUseTemp, 1);
    EXPECT_TRUE(QFile::exists(WorkFolder + QStringLiteral("/JPEGTEMP.BMP")));
    EXPECT_TRUE(v.Picture1.Visible());
    EXPECT_FLOAT_EQ(photoViewerState().PhotoFactor, 2.0F) << "the layout resets the factor";
    // Turned clockwise, at the picture's full height: the photo's top (red)
    // is on the right, its bottom (blue) on the left, both between 0.19 and
    // 0.75 of the picture's width.
    EXPECT_EQ(colorAt(v, 0.65, 0.5), kRed);
    EXPECT_EQ(colorAt(v, 0.3, 0.5), kBlue);
    EXPECT_EQ(colorAt(v, 0.9, 0.5), kWhite);

    // 拡大 halves the view about the centre, so shown fraction f is 0.25 + f / 2 of the turned
    // picture: 0.1 gives 0.3 and 0.75 gives 0.625.
    v.Command10.Click();  // 拡大 on the turned picture
    EXPECT_EQ(photoViewerState().PhotoFile, WorkFolder + QStringLiteral("/JPEGTEMP.BMP"));
    EXPECT_EQ(colorAt(v, 0.1, 0.5), kBlue);   // 0.3 of the turned picture
    EXPECT_EQ(colorAt(v, 0.75, 0.5), kRed);   // 0.625 of it
    // A drag of 1250 to the right moves the zoomed view's left from 1250 to 0. Shown 0.6 is then
    // 0.6 × 2500 = 1500, which is 0.3 of the turned picture and blue.
    leftDrag(v, QPointF(2500, 1800), QPointF(3750, 1800), 2);  // a quarter width to the right
    EXPECT_EQ(colorAt(v, 0.6, 0.5), kBlue);

    // 元 goes back to the linked file and the full 5000-wide view.
    v.Command1.Click();  // 元
    EXPECT_EQ(PhotoUseTemp, 0);
    EXPECT_EQ(colorAt(v, 0.5, 0.25), kRed);
    EXPECT_EQ(colorAt(v, 0.5, 0.75), kBlue);
    EXPECT_DOUBLE_EQ(view(v).width, 5000.0);
}

TEST_F(PhotoViewerTest, AHalfTurnShowsThePhotoUpsideDown)
{
    candidates(1);
    Jpegdisp& v = open();
    v.Command4.Click();  // 180
    EXPECT_EQ(colorAt(v, 0.5, 0.25), kBlue);
    EXPECT_EQ(colorAt(v, 0.5, 0.75), kRed);
    // Closing after a turn sets PhotoUseTemp back to 0.
    jpegdispForm().unload();
    EXPECT_EQ(PhotoUseTemp, 0) << "closing goes back to the linked file";
}

TEST_F(PhotoViewerTest, AFileThatCannotBeReadOrIsNoBareNameShowsNothingAndSaysNothing)
{
    candidates(3);
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Coordinate 10's file is not a picture, and coordinate 20's link is not a bare name. Both
    // show only white, yet the caption still names the link and no prompt is raised.
    ZahyoLink[10] = QStringLiteral("broken.png");
    ZahyoLink[20] = QStringLiteral("../photo1.png");
    Jpegdisp& v = open();
    EXPECT_EQ(v.Caption(), QStringLiteral("broken.png"));
    EXPECT_EQ(colorAt(v, 0.5, 0.5), kWhite);
    v.Command6.Click();
    EXPECT_EQ(LinkCandCount, 2);
    EXPECT_EQ(colorAt(v, 0.5, 0.5), kWhite);
    v.Command6.Click();
    EXPECT_EQ(colorAt(v, 0.5, 0.25), kRed);
    EXPECT_TRUE(script->records().empty());
}

TEST_F(PhotoViewerTest, OpeningAgainWhileShownLaysTheViewerOutWithTheNewCandidates)
{
    candidates(2);
    Jpegdisp& v = open();
    v.Command6.Click();
    EXPECT_EQ(LinkCandCount, 2);
    // The candidate list now holds only coordinate 20, which links photo2.png.
    LinkCand[0] = 1;
    LinkCand[1] = 20;
    // The user clicks the plot: the viewer is no longer the active window.
    plot().Show();
    QApplication::setActiveWindow(plot().window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(plot().window()));
    open();
    // Reopening lays the viewer out for one candidate and hides the stepping buttons. PhotoReload
    // is back to 0.
    EXPECT_EQ(LinkCandCount, 1);
    EXPECT_EQ(PhotoReload, 0) << "the activation laid it out";
    EXPECT_EQ(v.Caption(), QStringLiteral("photo2.png"));
    EXPECT_FALSE(v.Command6.Visible());
}

}  // namespace
}  // namespace tavelcor
