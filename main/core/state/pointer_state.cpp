// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/pointer_state.h"

#include "main/core/state/group_tables.h"
#include "main/core/state/site_tables.h"

#include <utility>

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

void endLineChain()
{
    LineRubber = 0;
    LineStartWaiting = 0;
}

ChainVertex lineChainStart()
{
    if (LineStartWaiting != 0)
        return {LineStartNorth, LineStartEast};
    return {std::as_const(LineX1)[LineNext], std::as_const(LineY1)[LineNext]};
}

}  // namespace tavelcor
