// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/ui_bindings.h"

#include "main/app/app_context.h"
#include "main/app/control_bindings.h"
#include "main/app/window_layout.h"
#include "main/gui/background/haikei.h"
#include "main/gui/ui/command_buttons.h"
#include "main/gui/window/plot.h"
#include "main/gui/window/ui_services.h"

namespace tavelcor {

namespace {

// The background settings dialog behind the services of start-up, save and
// shut-down; services a test installed beforehand stay.
void installBackgroundWindow()
{
    AppServices& app = appServices();
    // Each of the three services is set only when empty, so one installed earlier is kept.
    if (!app.backgroundWindow) {
        app.backgroundWindow = [] {
            // The loader is made on the first call, and the same object is returned on every later
            // call.
            static HaikeiRasterLoader loader;
            return static_cast<BackgroundWindow*>(&loader);
        };
    }
    if (!app.unloadBackgroundWindow)
        app.unloadBackgroundWindow = [] { haikeiForm().unload(); };
    if (!app.showBackgroundWindow)
        app.showBackgroundWindow = [] { Command52_Click(plot()); };
}

}  // namespace

void wireUiBindings(Plot& window)
{
    UiServices& services = uiServices();
    // These factories look up plot() when called instead of using the window passed here.
    services.symbolButtons = [] { return std::make_unique<PlotSymbolButtons>(plot()); };
    services.presetControls = [] { return std::make_unique<PlotPresetControls>(plot()); };
    services.applyWindowLayout = [](float layoutCode) { applyWindowLayout(plot(), layoutCode); };
    services.closeBackgroundWindow = [] { unloadBackgroundWindow(); };
    installBackgroundWindow();
    wireSettingsCommands(window);
}

}  // namespace tavelcor
