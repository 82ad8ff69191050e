// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "fuzz/support/main_window.h"

#include "fuzz/support/fuzz_support.h"

#include "main/app/window_layout.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/export/export_commands.h"
#include "main/gui/render/print_wiring.h"
#include "main/gui/render/view_wiring.h"
#include "main/gui/render/window_plot_face.h"
#include "main/gui/survey/survey_wiring.h"
#include "main/gui/ui/ui_wiring.h"
#include "main/gui/window/plot.h"

namespace fuzz {

tavelcor::Plot& mainWindow()
{
    // Created once, on the first call; later calls return the same window.
    static tavelcor::Plot& window = [] () -> tavelcor::Plot& {
        using namespace tavelcor;
        // Sets up the process as a widgets application before any window exists.
        setUpOnce(App::Widgets);
        // The program's order (main/app/wirings.cpp) without the life cycle.
        addPlotWiring(wireWindowLayout);
        addPlotWiring(wireView);
        addPlotWiring(wirePrint);
        addPlotWiring(wireUi);
        addPlotWiring(wireBackground);
        addPlotWiring(wireExport);
        addPlotWiring(wireSurvey);
        // The tables are reset and the folders set before the window is created.
        resetSite();
        Plot& created = plot();
        created.Show();
        crtplot();
        // Registers the exit teardown, so the forms are destroyed before the QApplication.
        destroyWindowsAtExit();
        return created;
    }();
    return window;
}

}  // namespace fuzz
