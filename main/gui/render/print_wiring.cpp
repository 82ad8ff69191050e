// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/print_wiring.h"

#include "main/gui/render/print_dialog.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

// The window is captured by reference in the handler wired below, so it must outlive its print
// button's handler.
void Command11_Click(Plot& window)
{
    openPrintDialog(1);
    window.Picture1.SetFocus();
}

void wirePrint(Plot& window)
{
    window.Command11.Click = [&window] { Command11_Click(window); };
}

}  // namespace tavelcor
