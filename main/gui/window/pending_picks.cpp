// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/window/pending_picks.h"

#include "main/core/state/pointer_state.h"
#include "main/core/state/site_tables.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

namespace {

// One pick: the item it holds (0: none) and how it ends.
struct Pick {
    // The table the held item belongs to; the ends predicate decides by it.
    PickedTable table;
    // Returns the item held now; 0 means no pick.
    int (*held)();
    void (*end)(Plot* window);
    bool marked;  // shown in magenta on the plot while it is held
};

// Ends run in this order. Each end hides its button only in the mode where that button serves the
// pick: Command31 only outside Option9, Command32 only under Option9, Command34 only under
// Option18.
const Pick kPicks[] = {
    {PickedTable::Points, [] { return int(MovePoint); },
     [](Plot* w) {
         MovePoint = 0;
         if (w != nullptr)
             w->Command47.setVisible(false);
     },
     true},
    {PickedTable::Points, [] { return int(MovedPoint); },
     [](Plot* w) {
         MovedPoint = 0;
         clearMoveLines();
         if (w != nullptr && !w->Option9.Value())
             w->Command31.setVisible(false);
     },
     false},
    {PickedTable::Points, [] { return int(CurPoint); },
     [](Plot* w) {
         CurPoint = 0;
         if (w != nullptr && w->Option9.Value())
             w->Command32.setVisible(false);
     },
     true},
    {PickedTable::Texts, [] { return int(TxtEdit); },
     [](Plot* w) {
         TxtEdit = 0;
         if (w != nullptr && w->Option18.Value())
             w->Command34.setVisible(false);
     },
     true},
    {PickedTable::Texts, [] { return int(TxtPick); }, [](Plot*) { TxtPick = 0; }, true},
    {PickedTable::Lines, [] { return LineDragging != 0 ? int(MoveLine) : 0; }, [](Plot*) { LineDragging = 0; },
     true},
    {PickedTable::Lines, [] { return int(PickedLine); }, [](Plot*) { PickedLine = 0; }, false},
};

}  // namespace

bool endPicks(Plot* window, const std::function<bool(PickedTable, int)>& ends)
{
    bool marked = false;
    for (const Pick& pick : kPicks) {
        const int item = pick.held();
        // Empty picks are skipped, so `ends` never sees item 0.
        if (item == 0 || !ends(pick.table, item))
            continue;
        pick.end(window);
        // Every matching pick is ended. The result is true if any one of them was marked.
        marked = marked || pick.marked;
    }
    return marked;
}

bool endAllPicks(Plot& window)
{
    return endPicks(&window, [](PickedTable, int) { return true; });
}

bool endPicksOutsideTables(Plot* window)
{
    return endPicks(window, [](PickedTable table, int item) {
        switch (table) {
        // For example, with PointCount 10, a held MovePoint of 12 ends and a CurPoint of 10 is
        // kept.
        case PickedTable::Points: return item > PointCount;
        case PickedTable::Lines: return item >= LineNext;
        case PickedTable::Texts: return item > TxtCount;
        }
        // An unlisted table value keeps its pick.
        return false;
    });
}

}  // namespace tavelcor
