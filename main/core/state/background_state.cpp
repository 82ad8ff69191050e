// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/background_state.h"

#include "main/core/state/group_tables.h"

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(TileCache), f(HaikeiFile), f(HaikeiXMin), f(HaikeiYMin), f(HaikeiXMax), f(HaikeiYMax), f(HaikeiBright);
    f(HaikeiDef), f(LinkCand);
}

}  // namespace

void allocateBackgroundState()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetBackgroundState()
{
    allocateBackgroundState();
    forEachTable([](auto& table) { table.reset(); });
    backgroundValues = BackgroundValues{};
}

}  // namespace tavelcor
