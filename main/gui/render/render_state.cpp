// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/render_state.h"

#include "main/core/state/state_resets.h"
#include "main/gui/render/render_internal.h"

#include <algorithm>
#include <utility>

namespace tavelcor::render {

namespace {

// The kept values go back to their start; the layers' call points stay
// installed (the parts that own them install them once, with the window).
void resetKeptValues(RenderState& state)
{
    // The hooks are moved out and then put back so that assigning a fresh RenderState resets every
    // kept value without removing the layers' installed call points.
    RedrawHooks hooks = std::move(state.hooks);
    state = RenderState{};
    state.hooks = std::move(hooks);
}

bool keptValuesAtStart(const RenderState& state)
{
    // Compares against a default-built state rather than literals, so start values changed in the
    // struct stay in step; the hooks are left out of the check.
    const RenderState start;
    return state.CoordCountSpan == start.CoordCountSpan && state.CoordCountKept == start.CoordCountKept
           && state.LabelCountSpan == start.LabelCountSpan && state.LabelCountKept == start.LabelCountKept
           && state.GeocodeX == start.GeocodeX && state.GeocodeY == start.GeocodeY
           && state.ScaleBarTop == start.ScaleBarTop && state.ScaleBarLeft == start.ScaleBarLeft;
}

}  // namespace

RenderState& renderState()
{
    static RenderState state;
    // The reset is registered once, on the first call, through the initialisation of this static.
    static const bool registered = registerStateReset(
        {"render state", [] { resetKeptValues(state); }, [] { return keptValuesAtStart(state); }});
    (void)registered;
    return state;
}

void forgetKeptCounts() noexcept
{
    RenderState& st = renderState();
    // A span of 1.0 will not match the next view extent unless ViewSpanX is exactly 1.0, so
    // countForExtent keeps a fresh count instead of the old one; the kept counts themselves are
    // left.
    st.CoordCountSpan = 1.0;
    st.LabelCountSpan = 1.0;
}

void FlagList::reset(std::size_t top)
{
    // A table of another size is reallocated all zero; one of the right size only has its flagged
    // items cleared, so 3 flagged parcels cost 3 writes rather than 32768.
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
    // One slot per parcel is reserved because each parcel is moved at most once, so pushes during
    // the label search never reallocate.
    work.MovedLabels.reserve(static_cast<std::size_t>(kParcelTop));
    work.CoordFontSize = 0.0F;
}

}  // namespace tavelcor::render
