// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/gui/render/view_wiring.h"

#include "main/gui/render/display_switches.h"
#include "main/gui/render/search.h"
#include "main/gui/render/view_navigation.h"
#include "main/gui/render/wheel_zoom.h"

namespace tavelcor {

void wireView(Plot& window)
{
    // Each call sets the handlers of its own controls on the same window: navigation buttons,
    // wheel timer, display switches and search.
    wireViewNavigation(window);
    wireWheelZoom(window);
    wireDisplaySwitches(window);
    wireSearch(window);
}

}  // namespace tavelcor
