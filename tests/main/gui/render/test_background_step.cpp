// SPDX-License-Identifier: LicenseRef-Tavelcor
// The background step of the redraw: which slots are drawn, whether the
// picture is cleared first, and how two backgrounds are blended, with the
// background part's procedures replaced by recorders.
#include "plot_fixture.h"

#include "main/core/state/background_state.h"
#include "main/gui/render/background_step.h"

#include <QImage>

#include <vector>

namespace tavelcor::render::testing_support {
namespace {

// Swaps the background part's draw, blend and placement-window calls for recorders, so each test
// can see which layer codes were drawn, the blend percent, and the blend buffer and pointer state
// at every draw.
class BackgroundStepTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        BackgroundCalls& calls = renderState().hooks.background;
        // Each layer fills the picture with grey 10 × code + 1, so code 1 leaves 11 and code 5
        // leaves 51; later checks read these values back from pixel (5, 5).
        calls.Haikei_Draw = [this](PlotFace& f, std::uint8_t& code) {
            drawn.push_back(code);
            bufferShownWhileDrawing.push_back(face->blendBufferShown());
            pointerWhileDrawing.push_back(f.pictureMousePointer());
            // Each layer fills the picture with a grey of its own.
            const int grey = 10 * code + 1;
            f.picture().imageForEdit().fill(qRgb(grey, grey, grey));
        };
        // Records the percent and whether the blend reads the picture and the blend buffer and
        // writes back into the picture. bufferGrey takes the buffer's red value at (5, 5), which
        // shows which layer the buffer held.
        calls.BlendPictures = [this](platform::Canvas& first, platform::Canvas& second, platform::Canvas& target,
                                     std::int16_t percent) {
            blends.push_back(percent);
            blendOnPicture = &first == &face->picture() && &target == &face->picture()
                && &second == &face->blendBuffer();
            bufferGrey = qRed(second.image().pixel(5, 5));
        };
        // Tests set placementShown to make the step behave as if the placement window were open.
        calls.rasterSetShown = [this] { return placementShown; };
        // Rasters 1 to 3 get non-empty definitions, so raster codes are drawn unless a test
        // empties one.
        for (int k = 0; k < 3; ++k)
            HaikeiDef[k] = QStringLiteral("/site/raster%1.AR2").arg(k + 1);
    }

    // Draws a black mark, runs the redraw's background step and tells
    // whether the mark is gone.
    bool stepClears()
    {
        // Black diagonal through the view centre. The whole-picture count is zero only if the step
        // wiped it.
        canvas().Line(-100, -100, 100, 100, platform::QBColor(0));
        composeBackground(*face, renderState().hooks.background);
        return countPixels(platform::QBColor(0)) == 0;
    }

    std::vector<int> drawn;
    std::vector<bool> bufferShownWhileDrawing;
    std::vector<int> pointerWhileDrawing;
    std::vector<int> blends;
    bool blendOnPicture = false;
    int bufferGrey = -1;
    bool placementShown = false;
};

TEST_F(BackgroundStepTest, CodesAndDefinitionsDecideClearingAndLayers)
{
    struct Row {
        const char* name;
        int h1;
        int h2;
        int emptyDefinition;  // raster whose HaikeiDef entry is emptied, 0 none
        bool clears;
        std::vector<int> drawn;
        bool blended;
    };
    // Per these rows, a lone code 5 or 7 in either slot is drawn over the old picture, and every
    // other row clears first. A raster with an empty definition is skipped, a code in both slots
    // is drawn once, and only two drawn layers produce a blend.
    const Row rows[] = {
        {"nothing", 0, 0, 0, true, {}, false},
        {"standard map alone", 5, 0, 0, false, {5}, false},
        {"orthophoto alone as background 2", 0, 7, 0, false, {7}, false},
        {"orthophoto alone", 7, 0, 0, false, {7}, false},
        {"standard map alone as background 2", 0, 5, 0, false, {5}, false},
        {"map 18 alone", 6, 0, 0, true, {6}, false},
        {"one raster in both slots", 3, 3, 0, true, {3}, false},
        {"raster without definition and a web layer", 1, 5, 1, true, {5}, false},
        {"raster and a raster without definition", 1, 2, 2, true, {1}, false},
        {"raster as background 2 without definition", 0, 2, 2, true, {}, false},
        {"two web layers", 5, 7, 0, true, {5, 7}, true},
        {"raster under a web layer", 2, 6, 0, true, {2, 6}, true},
    };
    // Layers that draw nothing: what is left of the mark shows the clearing.
    renderState().hooks.background.Haikei_Draw = [this](PlotFace&, std::uint8_t& code) { drawn.push_back(code); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drawn.clear();
        blends.clear();
        // Rebuilt for every row, so only that row's chosen raster lacks a definition and earlier
        // rows leave nothing behind.
        for (int k = 0; k < 3; ++k)
            HaikeiDef[k] = row.emptyDefinition == k + 1 ? QString() : QStringLiteral("/site/r%1.AR2").arg(k);
        Haikei1Code = static_cast<std::uint8_t>(row.h1);
        Haikei2Code = static_cast<std::uint8_t>(row.h2);
        EXPECT_EQ(stepClears(), row.clears);
        EXPECT_EQ(drawn, row.drawn);
        EXPECT_EQ(blends.size(), row.blended ? 1U : 0U);
    }
}

TEST_F(BackgroundStepTest, BothRastersWithoutDefinitionsLeaveAClearedPicture)
{
    Haikei1Code = 1;
    Haikei2Code = 2;
    HaikeiDef[0].clear();
    HaikeiDef[1].clear();
    EXPECT_TRUE(stepClears());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(BackgroundStepTest, WhileThePlacementWindowIsShownOnlyThePreviewIsDrawn)
{
    placementShown = true;
    // While the placement window is shown, only code 4 is drawn and nothing is blended. This holds
    // even when both slots are 0 or hold a raster and a web layer.
    for (const auto& [h1, h2] : {std::pair{0, 0}, std::pair{1, 5}, std::pair{5, 0}}) {
        drawn.clear();
        Haikei1Code = static_cast<std::uint8_t>(h1);
        Haikei2Code = static_cast<std::uint8_t>(h2);
        composeBackground(*face, renderState().hooks.background);
        EXPECT_EQ(drawn, std::vector<int>{4});
        EXPECT_TRUE(blends.empty());
    }
}

TEST_F(BackgroundStepTest, BrightnessLevelsWeighTheBlend)
{
    struct Row {
        int b1;
        int b2;
        int percent;
    };
    // Swapping the two levels turns the percent into 100 minus it: (2, 4) gives 38 and (4, 2)
    // gives 62. Equal levels, including 0 and 0, give 50.
    for (const Row row : {Row{2, 4, 38}, Row{4, 2, 62}, Row{0, 1, 33}, Row{3, 3, 50}, Row{0, 0, 50},
                          Row{0, 5, 14}, Row{5, 0, 86}}) {
        SCOPED_TRACE(testing::Message() << row.b1 << ", " << row.b2);
        EXPECT_EQ(blendPercent(row.b1, row.b2), row.percent);
        blends.clear();
        Haikei1Code = 2;
        Haikei2Code = 7;
        // Brightness is indexed by layer code, so entries 2 and 7 weigh slots 1 and 2 here.
        HaikeiBright[2] = static_cast<std::uint8_t>(row.b1);
        HaikeiBright[7] = static_cast<std::uint8_t>(row.b2);
        composeBackground(*face, renderState().hooks.background);
        EXPECT_EQ(blends, std::vector<int>{row.percent});
    }
}

// Background 1 waits in the buffer, shown over the plot, while background 2
// is drawn under the hourglass; then the plot's picture is the target.
TEST_F(BackgroundStepTest, TheFirstBackgroundWaitsInTheShownBufferDuringTheSecond)
{
    // Pointer 2 is set first so the test can see it change during the second draw and come back
    // afterwards.
    face->setPictureMousePointer(2);
    Haikei1Code = 1;
    Haikei2Code = 5;
    composeBackground(*face, renderState().hooks.background);
    EXPECT_EQ(drawn, (std::vector<int>{1, 5}));
    EXPECT_EQ(bufferShownWhileDrawing, (std::vector<bool>{false, true}));
    // The first layer is drawn under the caller's pointer 2 and the second under 11. Meanwhile the
    // buffer is shown only during the second draw.
    EXPECT_EQ(pointerWhileDrawing, (std::vector<int>{2, 11}));
    EXPECT_EQ(face->pictureMousePointer(), 2) << "the pointer is put back";
    EXPECT_FALSE(face->blendBufferShown());
    EXPECT_EQ(face->blendBuffer().pixelSize(), canvas().pixelSize());
    EXPECT_EQ(bufferGrey, 11) << "the buffer holds background 1";
    // 51 is code 5's grey and 11 is code 1's, so the picture holds slot 2 while the buffer keeps
    // slot 1.
    EXPECT_EQ(qRed(canvas().image().pixel(5, 5)), 51) << "the picture holds background 2 until the blend";
    EXPECT_TRUE(blendOnPicture);
}

TEST_F(BackgroundStepTest, WithoutTheBackgroundPartNothingIsDrawnButTheClearing)
{
    // Emptying the calls removes the recorders too, so the test checks that the step still clears
    // and that a direct layer draw runs without any procedures set.
    renderState().hooks.background = BackgroundCalls{};
    Haikei1Code = 2;
    Haikei2Code = 6;
    EXPECT_TRUE(stepClears());
    std::uint8_t snapshot = 0;
    drawBackgroundLayer(*face, snapshot);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace tavelcor::render::testing_support
