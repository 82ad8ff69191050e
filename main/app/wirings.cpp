// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/wirings.h"

#include "main/app/site_wiring.h"
#include "main/app/ui_bindings.h"
#include "main/app/window_layout.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/edit/edit_wiring.h"
#include "main/gui/edit/panel_wiring.h"
#include "main/gui/export/export_commands.h"
#include "main/gui/interact/interact_wiring.h"
#include "main/gui/render/print_wiring.h"
#include "main/gui/render/view_wiring.h"
#include "main/gui/survey/field_link_wiring.h"
#include "main/gui/survey/survey_wiring.h"
#include "main/gui/ui/ui_wiring.h"
#include "main/gui/window/plot.h"

namespace tavelcor {

// Collects the Plot window's wiring functions, registering each part of the program's handler
// setup with addPlotWiring in a fixed sequence that begins with the window layout and ends with
// the UI bindings. wireWindowLayout, for instance, takes the Plot window and sets its Resize
// handler; when and how often the registered functions run is left to addPlotWiring.
void registerPlotWirings()
{
    // One line per part of the program, each wiring its own handlers.
    addPlotWiring(wireWindowLayout);
    addPlotWiring(wireSiteLifecycle);
    addPlotWiring(wireView);
    addPlotWiring(wirePrint);
    addPlotWiring(wireUi);
    addPlotWiring(wireBackground);
    addPlotWiring(wireExport);
    addPlotWiring(wireSurvey);
    addPlotWiring(wireFieldLinks);
    addPlotWiring(wireInteract);
    addPlotWiring(wireEdit);
    addPlotWiring(wirePanels);
    addPlotWiring(wireUiBindings);
}

}  // namespace tavelcor
