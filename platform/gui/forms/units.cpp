// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/units.h"

#include "platform/gui/desktop/screen.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kPointsPerInch = 72.0;

}  // namespace

double twipsPerPixelX()
{
    const auto metrics = primaryScreenMetrics();
    // Without a primary screen, the default ScreenMetrics value is used.
    return metrics ? metrics->twipsPerPixelX : ScreenMetrics{}.twipsPerPixelX;
}

double twipsPerPixelY()
{
    const auto metrics = primaryScreenMetrics();
    return metrics ? metrics->twipsPerPixelY : ScreenMetrics{}.twipsPerPixelY;
}

int fontPixels(double points)
{
    // The resolution comes from twips per pixel: 1440 / 15 = 96 dpi. Then 9 pt × 96 / 72 = 12 px.
    const double dotsPerInch = kTwipsPerInch / twipsPerPixelY();
    return std::max(1, static_cast<int>(std::lround(points * dotsPerInch / kPointsPerInch)));
}

double fontPointsOfPixels(int pixels)
{
    const double dotsPerInch = kTwipsPerInch / twipsPerPixelY();
    // This is the inverse without rounding: 11 × 72 / 96 = 8.25 pt.
    return pixels * kPointsPerInch / dotsPerInch;
}

int nearestPixel(double pixels)
{
    constexpr double kLargest = QWIDGETSIZE_MAX;
    if (std::isnan(pixels))
        return 0;
    // floor(x + 0.5) rounds halves up, so -2.5 gives -2. Clamping before the cast keeps infinities
    // within int range.
    return static_cast<int>(std::clamp(std::floor(pixels + 0.5), -kLargest, kLargest));
}

}  // namespace platform
