// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/pointer_state.h"

#include "main/core/state/group_tables.h"

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(MoveLines), f(MoveLineOldX), f(MoveLineOldY), f(NameCandidates);
}

}  // namespace

void allocatePointerState()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetPointerState()
{
    allocatePointerState();
    forEachTable([](auto& table) { table.reset(); });
    pointerValues = PointerValues{};
}

void clearMoveLines()
{
    for (int n = 1; n <= kMoveLinesTop; ++n) {
        MoveLines(0, n) = 0;
        MoveLines(1, n) = 0;
    }
}

}  // namespace tavelcor
