// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/edit_history.h"

#include "main/core/state/group_tables.h"

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(UndoKind), f(UndoItem), f(UndoVal1), f(UndoVal2), f(UndoText), f(UndoSerial);
}

}  // namespace

void allocateEditHistory()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetEditHistory()
{
    allocateEditHistory();
    forEachTable([](auto& table) { table.reset(); });
    editHistoryValues = EditHistoryValues{};
}

}  // namespace tavelcor
