// SPDX-License-Identifier: LicenseRef-Tavelcor
#pragma once

// The region codes of the shared tables' coordinates and of free positions
// against the shared view record, as the drawers, the pointer handlers and
// the exports test them, and the drawers' precomputed window test.  No
// window: the view comes from the shared tables.

#include "main/core/render/grid_index.h"
#include "main/core/render/view_window.h"

namespace tavelcor::render {

/// The shared view record as a window.
ViewWindow currentView() noexcept;

/// Region code 1..9 of coordinate i (absolute ZahyoX, ZahyoY) against the
/// window 1.2 times the view (5 = inside).  A number outside 0..500000 gives
/// 0, which no caller takes for inside and which never rejects a segment.
int hantei(int i);
/// The same against the view itself.
int hantei6(int i);
/// The same for a free absolute position against a window just inside the view.
int Hantei3(double X, double Y);

/// Region test against one window, with the bounds worked out once.  Gives
/// the same codes as regionCode() for the same window.
struct RegionTester {
    double xHi, xLo, yHi, yLo;

    RegionTester(const ViewWindow& v, double f) noexcept
        : xHi(v.cx + f * v.spanX), xLo(v.cx - f * v.spanX), yHi(v.cy + f * v.spanY),
          yLo(v.cy - f * v.spanY)
    {
    }
    int code(double x, double y) const noexcept
    {
        // Rows 1, 4, 7 and columns 0, 1, 2 without branches.
        const int row = 4 - 3 * static_cast<int>(x > xHi) + 3 * static_cast<int>(!(x > xHi) & (x < xLo));
        const int column = 1 + static_cast<int>(y > yHi) - static_cast<int>(!(y > yHi) & (y < yLo));
        return row + column;
    }
    bool inside(double x, double y) const noexcept
    {
        return !(x > xHi) && !(x < xLo) && !(y > yHi) && !(y < yLo);
    }
    /// inside() without short-circuits, for loops whose outcome is random.
    bool insideNoBranch(double x, double y) const noexcept
    {
        return !(x > xHi) & !(x < xLo) & !(y > yHi) & !(y < yLo);
    }
    /// The window as a box in absolute metres.
    GridBox box() const noexcept { return GridBox{xLo, xHi, yLo, yHi}; }
};

/// hantei2 for the hot loops: 0 when both codes lie beyond one common side.
inline int segmentMayCross(int hb, int h) noexcept
{
    // Bits: north 1, south 2, west 4, east 8, indexed by region code 0..9.
    static constexpr unsigned char kSides[10] = {0, 5, 1, 9, 4, 0, 8, 6, 2, 10};
    const auto a = static_cast<unsigned>(hb) < 10 ? kSides[hb] : 0;
    const auto b = static_cast<unsigned>(h) < 10 ? kSides[h] : 0;
    return (a & b) != 0 ? 0 : 1;
}

}  // namespace tavelcor::render

namespace tavelcor {
using render::hantei;
using render::hantei2;
using render::Hantei3;
using render::Hantei4;
using render::hantei6;
}  // namespace tavelcor
