// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/view_regions.h"

#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"

#include <utility>

namespace tavelcor::render {

ViewWindow currentView() noexcept
{
    return ViewWindow{ViewCX, ViewCY, ViewSpanX, ViewSpanY};
}

int hantei(int i)
{
    // The number is checked before the tables are read, so it never indexes outside them; 0 is
    // none of the codes 1..9.
    if (i < 0 || i > kZahyoTop)
        return 0;
    // Reading through std::as_const does not count as a change, so the site index's stamps stay
    // put.
    return regionCode(std::as_const(ZahyoX)[i], std::as_const(ZahyoY)[i], currentView(), kWideWindowFactor);
}

int hantei6(int i)
{
    if (i < 0 || i > kZahyoTop)
        return 0;
    // The three tests differ only in the factor that scales the view's spans.
    return regionCode(std::as_const(ZahyoX)[i], std::as_const(ZahyoY)[i], currentView(), kViewWindowFactor);
}

int Hantei3(double X, double Y)
{
    return regionCode(X, Y, currentView(), kInnerWindowFactor);
}

}  // namespace tavelcor::render
