// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/interact/press_dispatch.h"

#include "geodesy/format_fixed.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/gui/interact/key_in_pick.h"
#include "main/gui/interact/line_clicks.h"
#include "main/gui/interact/point_clicks.h"
#include "main/gui/interact/press_branches.h"
#include "main/gui/interact/press_readouts.h"
#include "main/gui/interact/rclick_menu.h"
#include "main/gui/interact/rclick_press.h"
#include "main/gui/interact/text_clicks.h"
#include "main/gui/render/filters.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/window/plot.h"
#include "platform/core/text/numbers.h"

#include <array>
#include <optional>

namespace tavelcor {
namespace {

// Button codes as the handler receives them: 1 left, 2 right, 4 middle. Draw mode 13 is the copy
// pen.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kCopyPen = 13;

// The panel branches of the left chain: the open panel, its chosen option
// and the branch, in the order they are tried. A point add by single press
// needs DblClickInput 0, the text move branch depends on TxtPick: both are
// tested apart.
struct PanelRow {
    platform::Frame Plot::*panel;
    platform::OptionButton Plot::*option;
    LeftBranch branch;
};

// Rows are tried in order, and the first visible panel whose option is chosen wins.
constexpr std::array kPanelRows{
    PanelRow{&Plot::Frame9, &Plot::Option17, LeftBranch::StrokeDeleteAnchor},
    PanelRow{&Plot::Frame10, &Plot::Option6, LeftBranch::LineMove},
    PanelRow{&Plot::Frame10, &Plot::Option20, LeftBranch::LineAdd},
    PanelRow{&Plot::Frame10, &Plot::Option21, LeftBranch::LineDeleteAnchor},
    PanelRow{&Plot::Frame10, &Plot::Option25, LeftBranch::LineColour},
    PanelRow{&Plot::Frame4, &Plot::Option12, LeftBranch::PointAdd},
    PanelRow{&Plot::Frame4, &Plot::Option10, LeftBranch::PointDeleteAnchor},
    PanelRow{&Plot::Frame4, &Plot::Option9, LeftBranch::PointAttribute},
    PanelRow{&Plot::Frame4, &Plot::Option11, LeftBranch::PointMove},
    PanelRow{&Plot::Frame11, &Plot::Option22, LeftBranch::TextAdd},
    PanelRow{&Plot::Frame11, &Plot::Option19, LeftBranch::TextDeleteAnchor},
    PanelRow{&Plot::Frame11, &Plot::Option18, LeftBranch::TextEdit},
    PanelRow{&Plot::Frame11, &Plot::Option24, LeftBranch::TextPick},
};

std::optional<LeftBranch> panelBranch(const Plot& window)
{
    for (const PanelRow& row : kPanelRows) {
        if (!(window.*row.panel).Visible() || !(window.*row.option).Value())
            continue;
        // With double-click input, a single press does not add a point, and the search goes on to
        // the later rows.
        if (row.branch == LeftBranch::PointAdd && DblClickInput != 0)
            continue;
        // While a text is already picked, the pick row places it instead.
        if (row.branch == LeftBranch::TextPick && TxtPick != 0)
            return LeftBranch::TextPlace;
        return row.branch;
    }
    return std::nullopt;
}

// An editing click of the panels: each ends with the common ending.
PressEnd editingClick(void (*click)(Plot&, const Press&), Plot& window, const Press& press)
{
    click(window, press);
    return PressEnd::Common;
}

// The branch bodies of the left chain.
PressEnd runLeftBranch(Plot& window, LeftBranch branch, const Press& press)
{
    // Each left branch returns whether the common ending restores the copy pen.
    switch (branch) {
    case LeftBranch::DiagonalRectangle: return diagonalRectanglePress(window, press);
    case LeftBranch::KeyInPick: return keyInPickPress(window, press);
    case LeftBranch::AreaVertex: return areaMeasurePress(window, press);
    case LeftBranch::StrokeDeleteAnchor:
    case LeftBranch::LineDeleteAnchor:
    case LeftBranch::PointDeleteAnchor:
    case LeftBranch::TextDeleteAnchor: return rangeAnchorPress(press);
    case LeftBranch::LineMove: return editingClick(moveLineEnd, window, press);
    case LeftBranch::LineAdd: return editingClick(addLineVertex, window, press);
    case LeftBranch::LineColour:
        // A press that recoloured no line leaves the draw mode as it is.
        return recolourPickedLine(window, press) ? PressEnd::Common : PressEnd::Skip;
    case LeftBranch::PointAdd: return editingClick(addPointAtPress, window, press);
    case LeftBranch::PointAttribute: return editingClick(pickPointAttributes, window, press);
    case LeftBranch::PointMove: return editingClick(movePointPress, window, press);
    case LeftBranch::TextAdd: return editingClick(addText, window, press);
    case LeftBranch::TextEdit: return editingClick(pickTextToEdit, window, press);
    case LeftBranch::TextPick: return editingClick(pickTextToMove, window, press);
    case LeftBranch::TextPlace: return editingClick(placePickedText, window, press);
    case LeftBranch::StationDesignation: return stationDesignationPress(window, press);
    case LeftBranch::ZoomWindowArm: return armZoomWindow(window, press);
    }
    return PressEnd::Common;
}

PressEnd leftChain(Plot& window, const Press& press)
{
    if (LineSubState == 1) {
        // The cross-section command is armed: the next line drawn is the
        // route's first.
        LineSubState = 2;
        RouteFirst = LineNext;
        RouteHistoryMark = historyMark();
    }
    // The readouts and the pan arm run on every left press, before the branch.
    showPressReadouts(window, press.x, press.y);
    armPanOnIdlePress(window, press);
    return runLeftBranch(window, leftBranchFor(window), press);
}

PressEnd rightChain(Plot& window, const Press& press)
{
    switch (rightBranchFor(window, press.button)) {
    case RightBranch::AbandonArea:
        AreaCount = 0;
        return PressEnd::Common;
    case RightBranch::ParcelInformation: return showParcelInformation(window, press);
    case RightBranch::Calculation: {
        // The band is cleared, and the press is copied because the hit test may move it. The
        // calculation then gets the moved position.
        BandX = 0.0;
        BandY = 0.0;
        Press moved = press;
        const CoordinatePick pick = PickCoordinate(window, moved.x, moved.y, true);
        return rightClickCalculation(window, moved, pick);
    }
    case RightBranch::PanelMenu:
        popUpRightClickMenu(window, press);
        return PressEnd::Skip;
    case RightBranch::Nothing: return PressEnd::Common;
    }
    return PressEnd::Common;
}

}  // namespace

// A press with the hand-stroke panel open is never idle. With double-click input, the point-add
// choice counts as idle. Otherwise a press is idle only when none of the point, text and line
// panels is open.
bool pressIsIdle(const Plot& window)
{
    if (window.Frame9.Visible())
        return false;
    if (DblClickInput == 1 && window.Frame4.Visible() && window.Option12.Value())
        return true;
    return !window.Frame4.Visible() && !window.Frame11.Visible() && !window.Frame10.Visible();
}

LeftBranch leftBranchFor(const Plot& window)
{
    // The tests run in priority order: the 対角 mode, the key-in window, a running area measurement,
    // the panel rows and the station frame. The zoom arm takes any press that none of them took.
    if (DiagonalArmed == 1)
        return LeftBranch::DiagonalRectangle;
    if (keyInWindowShown())
        return LeftBranch::KeyInPick;
    if (AreaCount > 0)
        return LeftBranch::AreaVertex;
    if (const std::optional<LeftBranch> branch = panelBranch(window))
        return *branch;
    if (window.Frame13.Visible())
        return LeftBranch::StationDesignation;
    return LeftBranch::ZoomWindowArm;
}

RightBranch rightBranchFor(const Plot& window, int button)
{
    // Only button 2 exactly counts, so a summed code such as 3 reaches Nothing.
    const bool right = button == kRightButton;
    if (right && AreaCount > 0)
        return RightBranch::AbandonArea;
    // Frame2 or Frame15 being visible counts as idle here.
    const bool idle = window.Frame2.Visible() || window.Frame15.Visible();
    if (idle && right && KakuchiCount > 0 && window.Option5.Value())
        return RightBranch::ParcelInformation;
    if (idle && right)
        return RightBranch::Calculation;
    // This is reached only when neither Frame2 nor Frame15 shows.
    if (right && !window.Frame2.Visible())
        return RightBranch::PanelMenu;
    return RightBranch::Nothing;
}

ShownNumberRanges shownNumberRanges(const Plot& window)
{
    // The four texts are read with Val as the number ranges of the points shown.
    return {platform::Val(window.Text2.Text()), platform::Val(window.Text5.Text()),
            platform::Val(window.Text15.Text()), platform::Val(window.Text16.Text())};
}

CoordinatePick PickCoordinate(Plot& window, double& x, double& y, bool withPoints)
{
    const render::PlotFace& face = plotFace();
    return PickCoordinate(x, y, shownNumberRanges(window), withPoints,
                          [&face](int j) { return PointShown(face, j); });
}

PressEnd rightClickCalculation(Plot& window, const Press& press, const CoordinatePick& pick)
{
    CoordinatePick taken = pick;
    // Option33 drops the picked number and clears RclickMode, so the menu pops up instead of a
    // calculation.
    if (window.Option33.Value()) {
        taken.number = 0;
        RclickMode = 0;
    }
    if (RclickMode == 0) {
        popUpRightClickMenu(window, press);
        return PressEnd::Skip;
    }
    return runRightClickCalculation(window, press, taken);
}

QString pressPositionText(double x, double y)
{
    // X is north = OriginX - y and Y is east = x + OriginY. For example, OriginX 1000 and y -25
    // give X = 1025.
    return QStringLiteral("X=") + QString::fromStdString(geodesy::FormatFixed(OriginX - y, 12, 3))
           + QStringLiteral(" Y=") + QString::fromStdString(geodesy::FormatFixed(x + OriginY, 12, 3));
}

void Picture1_MouseDown(Plot& window, int button, int shift, double x, double y)
{
    // The one-shot pan makes this press a middle press. The flag is cleared only at the release.
    if (PanOnce == 1)
        button = kMiddleButton;
    U_compact();  // does nothing until the history nears its end
    // PointerMoved is cleared so that the release sees a click unless a motion sets it again.
    PointerMoved = 0;
    RedrawCause = 0;
    window.Picture1.SetFocus();
    platform::Canvas& picture = window.Picture1.canvas();
    picture.setDrawMode(kCopyPen);
    // A middle press only records where the pan starts.
    if (button == kMiddleButton) {
        PanStartX = static_cast<float>(x);
        PanStartY = static_cast<float>(y);
        return;
    }
    PressX = static_cast<float>(x);
    PressY = static_cast<float>(y);
    window.Label5.setCaption(pressPositionText(x, y));
    LastClickX = x;
    LastClickY = y;
    const Press press{button, shift, x, y};
    // Button 1 runs the left chain, and any other code reaches the right chain.
    const PressEnd end = button == kLeftButton ? leftChain(window, press) : rightChain(window, press);
    // A branch that returns Skip keeps whatever draw mode it set.
    if (end == PressEnd::Common)
        picture.setDrawMode(kCopyPen);
}

}  // namespace tavelcor
