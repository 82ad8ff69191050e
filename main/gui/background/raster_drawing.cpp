// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/raster_drawing.h"

#include "main/core/state/program_state.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/prompter.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/canvas/picture_blend.h"

namespace tavelcor {

RasterTarget plotRasterTarget(render::PlotFace& face)
{
    return {face.picture(), face.pictureWidthTwips(), face.pictureHeightTwips()};
}

RasterTarget workPictureTarget(Plot& window)
{
    // Picture6's Width and Height are passed as its twip size.
    return {window.Picture6.canvas(), window.Picture6.Width(), window.Picture6.Height()};
}

std::optional<float> DrawRaster(const QString& file, const RasterEdges& image, const RasterEdges& view, float angle,
                                float size, const RasterTarget& target)
{
    // The screen's twips per pixel go with the twip size so that the drawing can work out the
    // picture's pixels.
    const platform::ImageTarget on{target.canvas, QSizeF(target.widthTwips, target.heightTwips),
                                   QPointF(TwipPixX, TwipPixY)};
    const platform::ImageDrawResult result =
        platform::drawImageFile(on, file, image, view, angle, size);
    switch (result.status) {
    // Only a drawn image refreshes the canvas and gives back its scale.
    case platform::ImageDrawStatus::Drawn:
        target.canvas.Refresh();
        return static_cast<float>(result.scale);
    // A failed placement is the only outcome with a message.
    case platform::ImageDrawStatus::Failed:
        platform::MsgBox(QStringLiteral("GDI ERROR"));
        return std::nullopt;
    // An image that could not be loaded falls through to nullopt silently.
    case platform::ImageDrawStatus::NotLoaded:
        break;
    }
    return std::nullopt;
}

void BlendPictures(platform::Canvas& first, platform::Canvas& second, platform::Canvas& target,
                   std::int16_t percent)
{
    const QImage& a = first.image();
    const QImage& b = second.image();
    // Blending needs equal sizes: both sources match each other and the target's pixels. A percent
    // outside 0..100 leaves the target as it was.
    if (percent < 0 || percent > 100 || a.size() != b.size() || a.size() != target.pixelSize())
        return;
    // The target is refreshed only when the byte blend reports success.
    if (platform::blendPictureBytes(a, b, target.imageForEdit(), percent))
        target.Refresh();
}

}  // namespace tavelcor
