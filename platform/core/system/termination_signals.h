// SPDX-License-Identifier: LicenseRef-Tavelcor
// The end of the desktop session as an event of the program: SIGTERM, SIGHUP
// and SIGINT, which would end the process at once, run a handler on the UI
// thread instead, so the program closes its windows in order (and saves what
// it saves at its close box). A write to a peer that has gone can be made a
// plain error, so that it does not end the process either.
//
// Needs a QCoreApplication; nothing here needs a display.
#pragma once

#include <functional>

class QObject;

namespace platform {

// From now on each SIGTERM, SIGHUP or SIGINT runs `handler` from the event
// loop of the UI thread. The notifier that carries the signal belongs to
// `owner` (the application). Called once per program. False when the
// signals cannot be caught (their default then stays).
bool onTerminationSignals(QObject& owner, std::function<void()> handler);

// From now on a write to a peer that has gone (a display server that has
// just ended, a pipe whose reader left) fails with EPIPE, which the writer
// handles, instead of ending the process at once through SIGPIPE: the
// display layer then reports its broken connection, and whatever watches
// for that still runs. Programs started later get SIGPIPE's default again.
// False when it could not be set.
bool surviveWritesToGonePeers();

}  // namespace platform
