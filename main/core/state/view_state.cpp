// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/view_state.h"

#include "main/core/state/group_tables.h"

#include <cstddef>

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(TxtLinePos), f(TxtLineStr), f(PointColorShown), f(LineColorShown), f(TxtColorShown);
    f(TegakiColorShown), f(LineWidthOf);
}

}  // namespace

void allocateViewState()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetViewState()
{
    allocateViewState();
    forEachTable([](auto& table) { table.reset(); });
    for (int c = 0; c <= kColorTableTop; ++c) {
        const std::uint8_t shown = c <= kLastShownColour ? 1 : 0;
        PointColorShown[c] = shown;
        LineColorShown[c] = shown;
        TxtColorShown[c] = shown;
        TegakiColorShown[c] = shown;
        LineWidthOf[c] = kLineWidthStart[std::size_t(c)];
    }
    viewValues = ViewValues{};
}

}  // namespace tavelcor
