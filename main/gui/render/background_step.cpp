// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/background_step.h"

#include "main/core/state/background_state.h"
#include "main/gui/render/plot_face.h"
#include "platform/gui/canvas/canvas.h"

#include <QImage>

#include <cmath>
#include <cstring>

namespace tavelcor::render {

namespace {

// These mode values match those documented for BackgroundPlan: none, background 1, background 2,
// and both blended.
constexpr int kModeNone = 0;
constexpr int kModeFirst = 1;
constexpr int kModeSecond = 2;
constexpr int kModeBoth = 12;
// The plot's mouse pointer shown while the second background is drawn.
constexpr int kHourglass = 11;
constexpr std::uint8_t kPlacementPreview = 4;

bool isUserRaster(std::uint8_t code)
{
    return code >= 1 && code <= 3;
}

bool rasterWithoutDefinition(std::uint8_t code)
{
    // Slot codes 1..3 look up HaikeiDef at code - 1, so code 1 reads entry 0.
    return isUserRaster(code) && HaikeiDef[code - 1].isEmpty();
}

// A single web layer: the standard map or the orthophoto alone.
bool singleWebLayer(std::uint8_t h1, std::uint8_t h2)
{
    const auto web = [](std::uint8_t code) { return code == 5 || code == 7; };
    // Codes 5 or 7 in one slot with 0 in the other. Code 5 in both slots does not count.
    return (web(h1) && h2 == 0) || (h1 == 0 && web(h2));
}

int brightnessOf(std::uint8_t code)
{
    // A code past the brightness table weighs as level 0.
    return code <= kHaikeiLayerTop ? HaikeiBright[code] : 0;
}

// The buffer takes the plot's picture as it is (the buffer has its size).
void copyPicture(const QImage& from, platform::Canvas& to)
{
    QImage& into = to.imageForEdit();
    // A buffer of another size or format is replaced by the whole picture. Otherwise the rows are
    // copied in place, one bytesPerLine each.
    if (into.size() != from.size() || into.format() != from.format()) {
        to.setPicture(from);
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(from.bytesPerLine());
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(into.scanLine(y), from.constScanLine(y), rowBytes);
}

// Background 1 is kept in the buffer, shown over the plot, while background 2
// is drawn; then the two are mixed in the plot's picture.
void drawBlended(PlotFace& face, const BackgroundCalls& calls)
{
    platform::Canvas& picture = face.picture();
    // The order matters. Background 1, already in the picture, is saved to the buffer before
    // background 2 overwrites the picture. The pointer and the buffer's visibility are restored
    // before blending.
    const int pointer = face.pictureMousePointer();
    face.setPictureMousePointer(kHourglass);
    face.showBlendBuffer(true);
    copyPicture(picture.image(), face.blendBuffer());
    calls.Haikei_Draw(face, Haikei2Code);
    face.setPictureMousePointer(pointer);
    face.showBlendBuffer(false);
    const std::int16_t percent = blendPercent(brightnessOf(Haikei1Code), brightnessOf(Haikei2Code));
    // Without a blend function, the picture is left with background 2 alone.
    if (calls.BlendPictures)
        calls.BlendPictures(picture, face.blendBuffer(), picture, percent);
}

}  // namespace

BackgroundPlan planBackground(std::uint8_t h1, std::uint8_t h2)
{
    BackgroundPlan plan;
    plan.clear = !singleWebLayer(h1, h2);
    // When both slots hold the same code, mode 1 draws it once. For example, h1=2 and h2=5 give
    // mode 12.
    if (h1 > 0 && h2 == 0)
        plan.mode = kModeFirst;
    else if (h1 == 0 && h2 > 0)
        plan.mode = kModeSecond;
    else if (h1 > 0 && h2 > 0)
        plan.mode = h1 == h2 ? kModeFirst : kModeBoth;
    // A user raster with no definition drops out of the plan. For example, h1=1 undefined with
    // h2=6 turns mode 12 into mode 2.
    if (rasterWithoutDefinition(h1)) {
        if (plan.mode == kModeFirst)
            plan.mode = kModeNone;
        else if (plan.mode == kModeBoth)
            plan.mode = kModeSecond;
    }
    if (rasterWithoutDefinition(h2)) {
        if (plan.mode == kModeSecond)
            plan.mode = kModeNone;
        else if (plan.mode == kModeBoth)
            plan.mode = kModeFirst;
    }
    return plan;
}

std::int16_t blendPercent(int b1, int b2)
{
    // Adding 1 to each level keeps a pair of zeros from dividing by zero: levels 0 and 0 give 50.
    const int sum = b1 + b2 + 2;
    // Negative levels can make the sum zero or less, for example -1 and -1; these fall back to an
    // even 50.
    if (sum <= 0)
        return 50;
    // With the default rounding mode, levels 2 and 4 give 37.5, which rounds to 38.
    return static_cast<std::int16_t>(std::nearbyint(100.0 * (b1 + 1) / sum));
}

void composeBackground(PlotFace& face, const BackgroundCalls& calls)
{
    const BackgroundPlan plan = planBackground(Haikei1Code, Haikei2Code);
    // The picture is cleared before any layer is drawn.
    if (plan.clear) {
        platform::Canvas& picture = face.picture();
        picture.Refresh();
        picture.Cls();
    }
    // With no drawer installed, the step only clears.
    if (!calls.Haikei_Draw)
        return;
    // While the placement window is shown, only the preview layer is drawn and the slots are
    // ignored.
    if (calls.rasterSetShown && calls.rasterSetShown()) {
        std::uint8_t preview = kPlacementPreview;
        calls.Haikei_Draw(face, preview);
        return;
    }
    // In mode 12 background 1 goes into the picture first, where drawBlended then copies it.
    if (plan.mode == kModeFirst || plan.mode == kModeBoth)
        calls.Haikei_Draw(face, Haikei1Code);
    else if (plan.mode == kModeSecond)
        calls.Haikei_Draw(face, Haikei2Code);
    if (plan.mode == kModeBoth)
        drawBlended(face, calls);
}

void drawBackgroundLayer(PlotFace& face, std::uint8_t& code)
{
    // This drawer comes from the render state's hooks, not from a BackgroundCalls value.
    if (const auto& draw = renderState().hooks.background.Haikei_Draw)
        draw(face, code);
}

}  // namespace tavelcor::render
