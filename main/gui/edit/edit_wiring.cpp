// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/edit_wiring.h"

#include "main/gui/edit/edit_dialogs_wiring.h"
#include "main/gui/edit/history_commands.h"
#include "main/gui/edit/koho.h"
#include "main/gui/edit/point_panel.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

void wireEdit(Plot& window)
{
    // The lambdas hold the window by reference, so the Plot must outlive these handlers.
    window.Command60.Click = [&window] { Command60_Click(window); };
    window.Command61.Click = [&window] { Command61_Click(window); };
    window.Command62.Click = [&window] { Command62_Click(window); };
    window.Command63.Click = [&window] { Command63_Click(window); };
    window.Command48.Click = [&window] { Command48_Click(window); };
    // The dialogs' openers with the yes/no hook, then the point panel, are wired by their own
    // parts after the history and candidate buttons.
    wireEditDialogs(window);
    wirePointPanel(window);
}

}  // namespace tavelcor
