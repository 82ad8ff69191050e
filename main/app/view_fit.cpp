// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/view_fit.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "platform/core/text/strings.h"

#include <algorithm>
#include <cmath>

namespace tavelcor {
namespace {

// For a span of 1000, 25 is added on each side.
constexpr double kMargin = 0.025;          // of the span, on each side
// Example: a left of 0 and a right of 100 becomes a right of 130, giving a span of 130.
constexpr double kWidenSavedWindow = 0.3;  // of the window's width, towards the larger x
constexpr double kSmallestEastSpan = 0.15;

// Free coordinates are skipped both when fitting the extent and when setting plot coordinates, so
// they keep their earlier plot values.
bool isFree(int n)
{
    return platform::trimmedView(ZahyoName[n]) == freeZahyoName();
}

// True when coordinate n can decide the extent: one that cannot be a plane
// coordinate (the readers refuse such values) would move the origin so far
// that the other values lose their digits, or make it infinite.
bool isPlaneAt(int n)
{
    return isPlaneCoordinate(ZahyoX[n]) && isPlaneCoordinate(ZahyoY[n]);
}

}  // namespace

void fitViewToCoordinates(const std::vector<std::int32_t>& leftOut)
{
    const auto fits = [&leftOut](int n) {
        // leftOut must be sorted ascending for binary_search; an empty list excludes nothing.
        return isPlaneAt(n) && (leftOut.empty() || !std::binary_search(leftOut.begin(), leftOut.end(), n));
    };
    // The extent is seeded from entry ZahyoMax, clamped to the table. If no entry fits, every
    // bound stays 0 and the view centres on 0 with a zero span.
    const int seed = std::clamp(ZahyoMax, 0, kZahyoTop);
    const bool seedFits = fits(seed);
    double maxX = seedFits ? ZahyoX[seed] : 0.0;
    double minX = maxX;
    double maxY = seedFits ? ZahyoY[seed] : 0.0;
    double minY = maxY;
    bool seeded = seedFits;
    // The seed entry itself is excluded from the loop, since it was counted above; unlike the
    // others, it is not checked for being free.
    for (int n = 1; n < seed; ++n) {
        if (isFree(n) || !fits(n))
            continue;
        if (!seeded) {
            maxX = minX = ZahyoX[n];
            maxY = minY = ZahyoY[n];
            seeded = true;
        }
        maxX = std::max(maxX, ZahyoX[n]);
        minX = std::min(minX, ZahyoX[n]);
        maxY = std::max(maxY, ZahyoY[n]);
        minY = std::min(minY, ZahyoY[n]);
    }
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    // Example: X values of 100 and 300 give a span of 200, a margin of 5, bounds of 95 and 305,
    // and OriginX 200.
    DataXMax = maxX + kMargin * spanX;
    DataXMin = minX - kMargin * spanX;
    DataYMax = maxY + kMargin * spanY;
    DataYMin = minY - kMargin * spanY;

    // The view, fit and previous spans and centres all start equal, with the origin at the centre.
    DragZoomArmed = 0;
    ViewSpanX = DataXMax - DataXMin;
    ViewSpanY = DataYMax - DataYMin;
    FitSpanX = ViewSpanX;
    FitSpanY = ViewSpanY;
    ViewCX = (DataXMin + DataXMax) / 2.0;
    ViewCY = (DataYMin + DataYMax) / 2.0;
    OriginX = ViewCX;
    OriginY = ViewCY;
    PrevSpanX = ViewSpanX;
    PrevSpanY = ViewSpanY;
    PrevCX = ViewCX;
    PrevCY = ViewCY;
}

void setPlotCoordinates()
{
    const int last = std::min(ZahyoMax, kZahyoTop);
    for (int n = 1; n <= last; ++n) {
        if (isFree(n))
            continue;
        ZahyoPX[n] = ZahyoX[n] - OriginX;
        ZahyoPY[n] = ZahyoY[n] - OriginY;
    }
}

ParcelPresets parcelPresets()
{
    ParcelPresets presets;
    if (KakuchiCount == 1 && KakuchiOpenCount == 0) {
        presets.tickNumbers = true;
        presets.tickNames = true;
    } else if (KakuchiCount == 2 && KakuchiOpenCount == 1) {
        presets.tickNames = true;
    }
    // Zero parcels with zero open also hides the controls.
    presets.hideParcelControls = KakuchiOpenCount == KakuchiCount;
    return presets;
}

SavedView applySavedView(const std::optional<SignFileWindow>& window)
{
    if (KeepView != 1 || !window || window->left == window->top || window->right == window->bottom)
        return SavedView::NotApplied;
    double left = window->left;
    double right = window->right;
    const double top = window->top;
    const double bottom = window->bottom;
    // The window's left and right become the Y span and centre, and its top and bottom the X span.
    // X is measured opposite to top/bottom: with origin 0, a top of 50 and a bottom of 10 give
    // ViewCX -30.
    if (left > right)
        left += kWidenSavedWindow * (left - right);
    else
        right += kWidenSavedWindow * (right - left);
    ViewSpanY = std::fabs(left - right);
    ViewSpanX = std::fabs(top - bottom);
    ViewCY = OriginY + (left + right) / 2.0;
    ViewCX = OriginX - (top + bottom) / 2.0;
    // Only when both spans fall below their floors is the X span raised to kSmallestSpan; the Y
    // span stays as computed.
    if (ViewSpanX < kSmallestSpan && ViewSpanY < kSmallestEastSpan) {
        ViewSpanX = kSmallestSpan;
        return SavedView::AppliedAtFloor;
    }
    return SavedView::Applied;
}

QString smallestSpanMessage()
{
    return QStringLiteral("これ以上拡大できません");
}

}  // namespace tavelcor
