// SPDX-License-Identifier: LicenseRef-Tavelcor
// Tavelcor, the main program: the main window with its plot.
#include "main/app/app_context.h"
#include "main/app/session_watch.h"
#include "main/app/wirings.h"
#include "main/core/state/tables.h"
#include "main/gui/window/plot.h"
#include "main/gui/window/ui_services.h"

#include "platform/core/prompt/prompter.h"
#include "platform/core/system/network_state.h"
#include "platform/gui/desktop/foreground.h"
#include "platform/gui/dialogs/qt_prompter.h"
#include "platform/gui/forms/fonts.h"
#include "platform/gui/forms/form_holder.h"
#include "platform/gui/forms/qt_translations.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TAVELCOR"));
    platform::installFontSubstitutions();
    platform::installQtTranslations();
    platform::setPrompter(std::make_unique<platform::QtPrompter>());

    // Start-up records the window in front (on X11; none elsewhere).
    std::unique_ptr<platform::ForegroundWindows> desktop = platform::openForegroundWindows();
    tavelcor::uiServices().foreground = desktop.get();

    tavelcor::allocateTables();
    tavelcor::resetTables();

    tavelcor::registerPlotWirings();
    // However the desktop session ends (the session manager's request to
    // save, a signal, a display that goes first), the edits are kept.
    tavelcor::SessionWatch session(app);
    // Using the main window loads it: its start-up runs here, before the
    // event loop. A start-up that ends the program leaves nothing to save.
    tavelcor::Plot& window = tavelcor::plot();
    if (session.ended() || tavelcor::plotRunState().startupEnd == tavelcor::StartupEnd::ProgramEnds) {
        platform::destroyAllForms();
        tavelcor::resetAppContext();
        return 0;
    }
    window.Show();
    session.watchForLostDisplay();
    // Whether the machine is online is loaded once, at the first turn of the
    // event loop: its backend may wait on the system's network service, and
    // a redraw only reads what was loaded.
    QTimer::singleShot(0, &app, [] { platform::loadNetworkInformation(); });

    // The program ends when its last window is unloaded.
    platform::endWhenAllFormsUnload(true);
    const int result = QApplication::exec();
    platform::destroyAllForms();
    tavelcor::resetAppContext();
    return result;
}
