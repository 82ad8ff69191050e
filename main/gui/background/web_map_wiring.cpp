// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/background/web_map_wiring.h"

#include "main/core/background/web_maps.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

// Binds the main window's buttons Command46, Command56 and Command58 each to the command of the
// same name, run on every click.
void wireWebMaps(Plot& window)
{
    window.Command46.Click = [] { Command46_Click(); };
    window.Command56.Click = [] { Command56_Click(); };
    window.Command58.Click = [] { Command58_Click(); };
}

}  // namespace tavelcor
