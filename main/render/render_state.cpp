// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/render/render_state.h"

#include "main/render/render_internal.h"

#include <algorithm>

namespace tavelcor::render {

RenderState& renderState()
{
    static RenderState state;
    return state;
}

void forgetKeptCounts() noexcept
{
    RenderState& st = renderState();
    // Both spans go back to 1.0 together.
    st.CoordCountSpan = 1.0;
    st.LabelCountSpan = 1.0;
}

void FlagList::reset(std::size_t top)
{
    // The table holds top + 1 flags so indices 0..top are valid. It is rebuilt all zero only when
    // its size changes; otherwise only the indices listed in mItems are cleared. For example, with
    // top 100 and three set flags this makes three writes instead of 101, which holds only while
    // every item is below the table's size.
    if (mFlags.size() != top + 1) {
        mFlags.assign(top + 1, 0);
    } else {
        for (int i : mItems)
            mFlags[static_cast<std::size_t>(i)] = 0;
    }
    mItems.clear();
}

void prepareWorkingTables(RedrawWork& work)
{
    work.ParcelDrawn.reset(static_cast<std::size_t>(kParcelTop));
    work.LabelVisible.reset(static_cast<std::size_t>(kParcelTop));
    work.CoordVisible.reset(static_cast<std::size_t>(kCoordTop));
    work.MovedLabels.clear();
    // Room for kParcelTop moved labels, so pushing up to that many does not reallocate.
    work.MovedLabels.reserve(static_cast<std::size_t>(kParcelTop));
    work.CoordFontSize = 0.0F;
}

}  // namespace tavelcor::render
