// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/edit/edit_dialogs_wiring.h"

#include "main/core/render/view_services.h"
#include "main/core/state/pointer_state.h"
#include "main/gui/edit/last_name_form.h"
#include "main/gui/edit/mesgbox.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/edit/xyin2.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

void Command42_Click(Plot& window)
{
    // ShowModal returns only once LastName has closed, so the focus goes back to the plot after
    // the window is gone.
    lastName().ShowModal();
    window.Picture1.SetFocus();
}

void Command47_Click(Plot& window)
{
    // The modal showing blocks until XYIN2 closes; the button is then hidden and MovePoint cleared
    // however the window ended.
    xyin2().ShowModal();
    window.Command47.setVisible(false);
    MovePoint = 0;
}

void Command85_Click(Plot&)
{
    // Modeless: Show returns at once and the main window stays usable beside XYIN.
    xyin().Show();
}

void wireEditDialogs(Plot& window)
{
    // Each lambda holds the window by reference, so the Plot must outlive its buttons' handlers.
    window.Command42.Click = [&window] { Command42_Click(window); };
    window.Command47.Click = [&window] { Command47_Click(window); };
    window.Command85.Click = [&window] { Command85_Click(window); };
    // The view part's yes/no question now goes to MESGBOX through MesgAnswer.
    viewServices().askYesNo = [](const QString& question) { return askInMesgbox(question); };
}

}  // namespace tavelcor
