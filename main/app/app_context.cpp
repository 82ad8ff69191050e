// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/app_context.h"

#include "main/core/site/files_of_run.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/state_resets.h"
#include "main/gui/window/ui_services.h"
#include "platform/core/system/files.h"
#include "platform/core/system/window_presence.h"

#include <algorithm>
#include <utility>

namespace tavelcor {

AppServices& appServices()
{
    static AppServices services;
    // The static const is set once, so registerServiceDefault sees this object only at the first
    // call.
    static const bool registered = registerServiceDefault(services);
    (void)registered;
    return services;
}

namespace {

// A fresh run's values; the single-instance lock is kept: this process
// holds it for as long as it lives, not as a value of the run.
void resetRunValues(PlotRunState& state)
{
    // The pointer is moved out and back, so the same shared instance survives the reset.
    std::shared_ptr<platform::SingleInstance> instance = std::move(state.instance);
    state = PlotRunState{};
    state.instance = std::move(instance);
}

// Each run value is compared with a fresh PlotRunState or checked for emptiness. instance is not
// compared, so a held lock still counts as the start.
bool runValuesAtStart(const PlotRunState& state)
{
    const PlotRunState start;
    return state.startupEnd == start.startupEnd && state.signWindow.has_value() == start.signWindow.has_value()
           && state.unplacedCoordinates.empty() && state.BackupTicks == start.BackupTicks
           && state.backupFailed == start.backupFailed && !state.lastBackupFailure.failed()
           && state.lastBackupFailure.path.isEmpty() && state.lastSessionCopy.isEmpty()
           && state.coordinatesFile.isEmpty() && !state.savedState.has_value()
           && !state.writtenCoordinates.has_value() && state.backedUpHour.isEmpty()
           && state.backedUpCoordinates == start.backedUpCoordinates
           && std::none_of(state.backedUpTables.begin(), state.backedUpTables.end(),
                           [](const std::optional<std::size_t>& table) { return table.has_value(); })
           && state.siteFile.isEmpty()
           && state.siteSign.isEmpty() && state.runId.isEmpty() && state.copiesWritten == 0
           && state.copiesAtRisk.isEmpty() && state.registeredAtRisk.empty() && !state.openedCopy.has_value()
           && state.copyOrigin.isEmpty() && state.copyFolder.isEmpty() && state.copyHoldingKeptRows.isEmpty()
           && state.goneFolderSaid.isEmpty();
}

}  // namespace

PlotRunState& plotRunState()
{
    static PlotRunState state;
    // Registered once, at the first call, under a name with a reset and a check that the reset
    // worked.
    static const bool registered = registerStateReset(
        {"main window run state", [] { resetRunValues(state); }, [] { return runValuesAtStart(state); }});
    (void)registered;
    return state;
}

void resetAppContext()
{
    // Unlike the registered reset, assigning a fresh PlotRunState here also drops instance.
    appServices() = AppServices{};
    uiServices() = UiServices{};
    plotRunState() = PlotRunState{};
}

QDateTime currentDateTime()
{
    const AppServices& services = appServices();
    // A set clock function replaces the system clock.
    return services.now ? services.now() : QDateTime::currentDateTime();
}

QString coordinatesFileOfRun()
{
    QString file = plotRunState().coordinatesFile;
    if (!KeptSima.isEmpty()) {
        // A reload writes the text it kept before into the site folder's
        // ZAHYO.SIM; until one has, that file may be another's (a SIMA file
        // of another name was opened beside it).
        const QString site = platform::findFileNoCase(SiteFolder, sitefiles::name(sitefiles::kZahyoSim));
        // The site's file replaces the run's file only when isFileOfRun accepts it.
        if (isFileOfRun(site))
            file = site;
    }
    // An empty string when the chosen file does not exist.
    return platform::fileExists(file) ? file : QString();
}

void unloadBackgroundWindow()
{
    const AppServices& services = appServices();
    // With no function set this does nothing; showBackgroundWindow below works the same way.
    if (services.unloadBackgroundWindow)
        services.unloadBackgroundWindow();
}

void showBackgroundWindow()
{
    const AppServices& services = appServices();
    if (services.showBackgroundWindow)
        services.showBackgroundWindow();
}

}  // namespace tavelcor
