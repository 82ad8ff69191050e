// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/canvas/colors.h"

#include "platform/core/palette/palette.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Clamping keeps a channel from spilling into its neighbour's byte, so RGB(300, -5, 0) gives
// 0x0000FF.
std::uint32_t channel(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

} // namespace

std::uint32_t QBColor(int index)
{
    return isQBColorIndex(index) ? kQBPalette[static_cast<std::size_t>(index)] : 0u;
}

std::uint32_t RGB(int red, int green, int blue)
{
    // Red takes the low byte, so RGB(1, 2, 3) is 0x030201.
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

QColor toQColor(std::uint32_t value)
{
    return QColor::fromRgb(toQRgb(value));
}

std::uint32_t fromQColor(const QColor& color)
{
    return fromQRgb(color.rgb());
}

} // namespace platform
