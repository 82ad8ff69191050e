// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/profile_command.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/print_state.h"
#include "main/core/state/program_state.h"
#include "main/gui/background/danmen_frm.h"
#include "main/gui/background/raster_drawing.h"
#include "main/gui/render/plot_face.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/gui/canvas/canvas.h"
#include "platform/gui/forms/form_holder.h"

namespace tavelcor {

namespace {

// The corner box's side and its offsets from the left and bottom edges, in twips;
// drawCornerPicture turns them into the picture's scale units.
constexpr double kCornerSize = 500.0;
constexpr double kCornerLeft = 50.0;
constexpr double kCornerBottom = 200.0;

// The coordinate key-in window, when it is open (it belongs to the editing
// part, which this part does not depend on).
void hideKeyInWindow()
{
    // The form is looked up by its name and hidden only when it is loaded, so this needs no link
    // to the editing part's types.
    if (platform::FormHolderBase* holder = platform::holderOfLoadedForm(QStringLiteral("XYIN")))
        if (platform::Form* form = holder->loadedForm())
            form->Hide();
}

}  // namespace

void drawCornerPicture(render::PlotFace& face)
{
    platform::Canvas& canvas = face.picture();
    const double widthTwips = face.pictureWidthTwips();
    const double heightTwips = face.pictureHeightTwips();
    // A picture without a size in twips would make the per-twip factors below divide by zero.
    if (widthTwips <= 0.0 || heightTwips <= 0.0)
        return;
    // Scale units per twip: a ScaleWidth of 10000 over 5000 twips gives 2, so the 500-twip box
    // spans 1000 units across.
    const double perTwipX = canvas.ScaleWidth() / widthTwips;
    const double perTwipY = canvas.ScaleHeight() / heightTwips;
    RasterEdges image;
    image.left = canvas.ScaleLeft() + (kCornerLeft + PrintOffsetL) * perTwipX;
    image.right = image.left + kCornerSize * perTwipX;
    // Measured down from the scale top: the full height less the bottom offset and margin; the top
    // edge then lies one box height above it.
    image.bottom = canvas.ScaleTop() + (heightTwips - kCornerBottom - PrintMarginB) * perTwipY;
    image.top = image.bottom - kCornerSize * perTwipY;
    // The view is the whole visible scale rectangle, so the image edges are placed within it as
    // they stand.
    RasterEdges view;
    view.top = canvas.ScaleTop();
    view.left = canvas.ScaleLeft();
    view.bottom = canvas.ScaleTop() + canvas.ScaleHeight();
    view.right = canvas.ScaleLeft() + canvas.ScaleWidth();
    // No turn and no growth; whether the picture was drawn is not checked.
    DrawRaster(WorkFolder + QStringLiteral("/ELD.BMP"), image, view, 0.0F, 1.0F, plotRasterTarget(face));
}

void Command57_Click(Plot& window)
{
    hideKeyInWindow();
    window.Command85.setVisible(false);
    LineSubState = 1;
    window.Option20.setValue(true);
    window.Command21.setValue(true);  // the line panel's opening
    // ShowModal blocks, so the corner picture is drawn only after the dialog has closed.
    danmenFrm().ShowModal();
    drawCornerPicture(plotFace());
}

void wireElevationProfile(Plot& window)
{
    // The handler keeps a reference to the window, so the window must outlive Command57's Click.
    window.Command57.Click = [&window] { Command57_Click(window); };
}

}  // namespace tavelcor
