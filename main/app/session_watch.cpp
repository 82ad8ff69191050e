// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/session_watch.h"

#include "main/app/shutdown.h"
#include "platform/core/system/termination_signals.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tavelcor {

namespace {

// Whether an end of the process now is one nobody asked for. Set while the
// event loop runs; the process-wide exit handler reads it.
std::atomic<bool> gProcessEndKeepsEdits{false};

// Runs when the process ends through exit(): a normal end has disarmed it
// first; the display layer's exit on a lost connection has not. The tables
// and windows still live then (exit() unwinds no stack), and the copy needs
// no display. Once the copy is kept the process ends at once, with the
// status the display layer gives a lost connection: the rest of exit()
// would destroy windows whose display is gone, which can crash after the
// edits are safe and leave a crash where the session simply ended.
extern "C" void keepEditsAtProcessEnd()
{
    if (!gProcessEndKeepsEdits.exchange(false))
        return;
    keepSessionCopy();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

SessionWatch::SessionWatch(QGuiApplication& app)
{
    // The end of the desktop session ends the program in order, also while
    // start-up's chooser or any other dialog is open.
    platform::onTerminationSignals(app, [this] {
        mEnded = true;
        gProcessEndKeepsEdits = false;
        endSession();
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { keepSessionCopy(); });
}

SessionWatch::~SessionWatch()
{
    gProcessEndKeepsEdits = false;
}

void SessionWatch::watchForLostDisplay()
{
    // Registered this late so that what start-up made (the tables, the
    // windows, the text codecs) is torn down only after the handler ran.
    static const bool registered = std::atexit(keepEditsAtProcessEnd) == 0;
    gProcessEndKeepsEdits = registered;
}

}  // namespace tavelcor
