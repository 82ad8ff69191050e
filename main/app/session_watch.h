// SPDX-License-Identifier: LicenseRef-Tavelcor
// However the desktop session ends, the open site's unsaved edits are kept
// (keepSessionCopy, shutdown.h):
// - the session manager's request to save (X11 session management, which
//   Qt passes on as commitDataRequest) keeps a copy, and the program goes on;
// - SIGTERM, SIGHUP or SIGINT end the session in order (endSession);
// - a display that ends first: the program loses its connection to the X
//   server, and the display layer ends the process through exit() (Qt
//   says "The X11 connection broke" first, from its event processing or
//   from Xlib's handler of the broken connection). The copy is made when
//   Qt says so, while everything the run made still lives, or else at the
//   very start of that exit(), before anything is destroyed; then the
//   steps of the end that need no display (endSessionWithoutDisplay), and
//   the process ends at once. A write to the server that has just ended
//   (the display layer answering the server's last events) fails as an
//   error instead of ending the process through SIGPIPE, so this road is
//   taken whichever comes first, the write or the read of the end.
// The main program's executable and the test helpers that run it set this up
// alike.
#pragma once

class QGuiApplication;

namespace tavelcor {

class SessionWatch {
public:
    /// Starts watching the signals and the session manager's requests of
    /// app; one per program.
    explicit SessionWatch(QGuiApplication& app);
    /// Ends the watch for a lost display: a normal end of the program after
    /// this keeps nothing more.
    ~SessionWatch();
    SessionWatch(const SessionWatch&) = delete;
    SessionWatch& operator=(const SessionWatch&) = delete;

    /// True once a signal ended the session.
    bool ended() const { return mEnded; }

    /// From now until the watch goes, an end of the process from inside the
    /// event loop (a lost display connection) keeps the site's edits first.
    /// Called on the thread of the event loop once start-up has opened the
    /// site, just before the event loop; it installs a message handler that
    /// passes every message on to the one before it.
    void watchForLostDisplay();

private:
    bool mEnded = false;
};

}  // namespace tavelcor
