// SPDX-License-Identifier: LicenseRef-Tavelcor
// The main window: its design layout, its resize rule and the plot face the
// drawing sees.
#include "main/app/app_forms.h"
#include "main/app/window_layout.h"
#include "main/core/state/tables.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"

#include "platform/core/prompt/testing.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/colors.h"
#include "platform/gui/forms/form_holder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

// Geometry lands on whole pixels (15 twips at 96 dpi), as on the designed
// platform; positions are compared to within one pixel.
#define EXPECT_TWIPS(actual, expected) EXPECT_NEAR((actual), (expected), 15.0)

namespace tavelcor {
namespace {

// Fixture that gives each test fresh tables, its own scripted prompter and a wiring list holding
// only the window layout, then destroys every form it made.
class MainWindowTest : public ::testing::Test {
protected:
    // Tables are allocated before they are reset. The wiring list is cleared before
    // wireWindowLayout is added, so plot() builds the window with exactly one layout wiring.
    void SetUp() override
    {
        allocateTables();
        resetTables();
        mScript.emplace();
        clearPlotWirings();
        addPlotWiring(wireWindowLayout);
    }

    // Forms are destroyed first, then the wirings and the prompter. Flushing DeferredDelete events
    // last makes the destroyed forms' objects really go before the next test builds new ones.
    void TearDown() override
    {
        platform::destroyAllForms();
        clearPlotWirings();
        mScript.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // Held in an optional so SetUp can build a fresh prompter and TearDown can end it at a chosen
    // point.
    std::optional<platform::testing::GTestScriptedPrompter> mScript;
};

// Checks the design values: Picture1 spans the full width and stands 360 twips shorter than the
// window, and protprp sits 4200 twips left of the right edge.
TEST_F(MainWindowTest, DesignPlacesPlotAndPanel)
{
    Plot& window = plot();
    EXPECT_EQ(window.Caption(), QStringLiteral("TAVELCOR v5.360"));
    EXPECT_DOUBLE_EQ(window.Picture1.Left(), 0.0);
    EXPECT_DOUBLE_EQ(window.Picture1.Width(), window.Width());
    EXPECT_DOUBLE_EQ(window.Picture1.Height(), window.Height() - 360.0);
    EXPECT_DOUBLE_EQ(window.protprp.Left(), window.Width() - 4200.0);
    EXPECT_TRUE(window.protprp.Visible());
    EXPECT_FALSE(window.Frame15.Visible());
    EXPECT_FALSE(window.Label28.Visible());
    EXPECT_FALSE(window.Command23.Visible());
    for (const platform::PictureBox* hidden :
         {&window.Picture3, &window.Picture4, &window.Picture5, &window.Picture6, &window.Picture7})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
    EXPECT_FALSE(window.Timer2.Enabled());
    EXPECT_EQ(window.Timer2.Interval(), 60000);
}

TEST_F(MainWindowTest, ResizeKeepsPlotAndPanelInPlace)
{
    Plot& window = plot();
    window.Move(0.0, 0.0, 12000.0, 9000.0);
    // At 12000 by 9000, Picture1 should come out 12000 by 8640, and protprp should sit at left
    // 7800, top 10.
    Form_Resize(window);
    EXPECT_TWIPS(window.Picture1.Width(), 12000.0);
    EXPECT_TWIPS(window.Picture1.Height(), 9000.0 - 360.0);
    EXPECT_TWIPS(window.protprp.Left(), 12000.0 - 4200.0);
    EXPECT_TWIPS(window.protprp.Top(), 10.0);
}

TEST_F(MainWindowTest, ResizeBelowMinimumGrowsToFiveThousandTwips)
{
    Plot& window = plot();
    // A 3000 by 3000 request is below the minimum, so Form_Resize grows the window, and Picture1
    // with it, to 5000 twips.
    window.Move(0.0, 0.0, 3000.0, 3000.0);
    Form_Resize(window);
    EXPECT_TWIPS(window.Width(), 5000.0);
    EXPECT_TWIPS(window.Height(), 5000.0);
    EXPECT_TWIPS(window.Picture1.Width(), 5000.0);
}

TEST_F(MainWindowTest, CompactLayoutMovesTheCommandFrame)
{
    Plot& window = plot();
    // With FullLayout at 0, a 10000-wide window puts Frame15 at left 8200 (10000 - 1800) and top
    // 200.
    FullLayout = 0;
    window.Move(0.0, 0.0, 10000.0, 8000.0);
    Form_Resize(window);
    EXPECT_TWIPS(window.Frame15.Left(), 10000.0 - 1800.0);
    EXPECT_TWIPS(window.Frame15.Top(), 200.0);
}

TEST_F(MainWindowTest, PlotFaceReadsTheWindowsControls)
{
    Plot& window = plot();
    render::PlotFace& face = plotFace();
    EXPECT_EQ(&face.picture(), &window.Picture1.canvas());
    // Index 12 reads 1 straight from the design and index 1 reads 0 until Check1 is set. Index 99
    // has no control and reads 0.
    EXPECT_EQ(face.checkValue(12), 1);
    EXPECT_EQ(face.checkValue(1), 0);
    window.Check1.setValue(1);
    EXPECT_EQ(face.checkValue(1), 1);
    EXPECT_EQ(face.checkValue(99), 0);
    EXPECT_EQ(face.rangeText(2), QStringLiteral("1"));
    EXPECT_EQ(face.rangeText(16), QStringLiteral("500000"));

    // The caption and colour of Option13(5) are read back through the face. Index 19 yields an
    // empty string.
    window.Option13(5).setCaption(QStringLiteral("◎"));
    window.Option13(5).setForeColor(platform::QBColor(12));
    EXPECT_EQ(face.symbolCaption(5), QStringLiteral("◎"));
    EXPECT_EQ(face.symbolColor(5), platform::QBColor(12));
    EXPECT_EQ(face.symbolCaption(19), QString());

    face.setPointNameFields(QStringLiteral("K1"), QStringLiteral("境界①"));
    EXPECT_EQ(window.Text6.Text(), QStringLiteral("K1"));
    EXPECT_EQ(window.Text7.Text(), QStringLiteral("境界①"));

    // A point gauge value of 150 shows as 100.0 on ProgressBar3.
    face.setGauge(render::Gauge::Point, 150);
    EXPECT_DOUBLE_EQ(window.ProgressBar3.Value(), 100.0);

    window.Label28.setVisible(true);
    face.hideStatusLabel();
    EXPECT_FALSE(window.Label28.Visible());
}

TEST_F(MainWindowTest, PlotFaceFollowsTheWindowAcrossUnload)
{
    Plot& first = plot();
    EXPECT_EQ(&plotFace().picture(), &first.Picture1.canvas());
    // The form is destroyed and its deferred deletion flushed, so the next plot() builds a new
    // window. The face must then hand out that window's canvas, not the old one.
    plotForm().destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Plot& second = plot();
    EXPECT_EQ(&plotFace().picture(), &second.Picture1.canvas());
}

TEST_F(MainWindowTest, CreditAndWhitePicturesHoldTheirImages)
{
    Plot& window = plot();
    const QImage white = window.Picture7.canvas().image();
    ASSERT_FALSE(white.isNull());
    // Only the low 24 colour bits are compared, so the pixel's alpha plays no part.
    EXPECT_EQ(white.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);

    const QImage credit = window.Picture4.canvas().image();
    ASSERT_FALSE(credit.isNull());
    int dark = 0;
    // Counts pixels whose gray level is below 128; more than 10 means the credit image is not
    // blank.
    for (int y = 0; y < credit.height(); ++y)
        for (int x = 0; x < credit.width(); ++x)
            dark += (qGray(credit.pixel(x, y)) < 128) ? 1 : 0;
    EXPECT_GT(dark, 10) << "the credit image shows its text";
}

// The small windows of the life cycle as designed: the splash window, the
// backup window and the registered-strings window.
TEST_F(MainWindowTest, SmallWindowsCarryTheirDesignedTexts)
{
    EXPECT_EQ(start().Caption(), QStringLiteral("背景ラスター準備中"));
    EXPECT_EQ(start().Label1.Caption(), QStringLiteral("起動準備中です"));
    EXPECT_TRUE(start().Label1.Visible());
    EXPECT_EQ(backup().Caption(), QStringLiteral("バックアップ"));
    EXPECT_EQ(backup().Label1.Caption(), QStringLiteral("ＴＶＸ自動バックアップ中"));
    EXPECT_EQ(plist().Caption(), QStringLiteral("登録文字"));
}

// Loading the registered-strings window places it 100 twips below the main
// window's top and 100 twips in from its right edge, above other windows.
TEST_F(MainWindowTest, RegisteredStringsWindowSitsAtTheMainWindowsTopRight)
{
    Plot& window = plot();
    // Window at left 1500, top 900, size 12000 by 9000. The strings window's top should be 1000
    // and its right edge 13400 (1500 + 12000 - 100).
    window.Move(1500.0, 900.0, 12000.0, 9000.0);
    const Plist& strings = plist();
    EXPECT_TWIPS(strings.Top(), 900.0 + 100.0);
    EXPECT_TWIPS(strings.Left() + strings.Width(), 1500.0 + 12000.0 - 100.0);
    EXPECT_TRUE(strings.TopMost());
    EXPECT_FALSE(strings.Visible());
}

TEST_F(MainWindowTest, WiringRunsBeforeLoad)
{
    // Only this wiring remains. It adds 1, then installs a Load that adds 10. A total of 11 shows
    // the wiring ran and the Load it set was then called once.
    clearPlotWirings();
    int seen = 0;
    addPlotWiring([&seen](Plot& window) {
        ++seen;
        window.Load = [&seen] { seen += 10; };
    });
    plot();
    EXPECT_EQ(seen, 11);
}

}  // namespace
}  // namespace tavelcor
