// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/app/session_watch.h"

#include "main/app/shutdown.h"
#include "platform/core/system/termination_signals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QString>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tavelcor {

namespace {

// Whether an end of the process now is one nobody asked for. Set while the
// event loop runs.
std::atomic<bool> gProcessEndKeepsEdits{false};
// The thread of the event loop, which owns the tables and the windows.
std::thread::id gEventLoopThread;
// The message handler before this watch's (Qt's own when none was set).
std::atomic<QtMessageHandler> gNextMessageHandler{nullptr};

// Qt's X11 layer says this, from its own event processing and from the
// Xlib handler of a broken connection, right before it ends the process
// through exit().
constexpr QStringView kConnectionBroke = u"The X11 connection broke";

// The edits are kept, with the steps of the end that need no display, and
// the process ends at once with the status the display layer gives a lost
// connection: the rest of exit() would destroy windows whose display is
// gone, which can crash after the edits are safe and leave a crash where
// the session simply ended.
void keepEditsAndEnd()
{
    if (!gProcessEndKeepsEdits.exchange(false))
        return;
    endSessionWithoutDisplay();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

// Sees every message of the program, and passes each on as it came. The
// display layer's word that the connection broke keeps the edits while
// everything the event loop made still lives, before the display layer's
// exit() could begin to destroy any of it.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (const QtMessageHandler next = gNextMessageHandler.load())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtWarningMsg && message.startsWith(kConnectionBroke)
        && std::this_thread::get_id() == gEventLoopThread)
        keepEditsAndEnd();
}

// When the process ends through exit() without the display layer's word
// (its messages filtered out, another path of the display library), the
// copy is made from here. The C library calls the destructors of the
// thread_local objects of the thread that calls exit() before anything
// else: before any exit handler, before any static is destroyed. So
// whatever was made at any time before (the date formatting of a backup,
// the file lists of a copy) still lives; an exit handler registered before
// the event loop would run after the statics made since are gone.
struct ExitOfTheEventLoopThread {
    ~ExitOfTheEventLoopThread() { keepEditsAndEnd(); }
};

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
    // A display server that ends may still have its last events answered:
    // that write must not end the process before the edits are kept.
    platform::surviveWritesToGonePeers();
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { keepSessionCopy(); });
}

SessionWatch::~SessionWatch()
{
    gProcessEndKeepsEdits = false;
}

void SessionWatch::watchForLostDisplay()
{
    gEventLoopThread = std::this_thread::get_id();
    static const bool watchingMessages = [] {
        gNextMessageHandler = qInstallMessageHandler(watchMessages);
        return true;
    }();
    thread_local const ExitOfTheEventLoopThread exitWatch;
    static_cast<void>(watchingMessages);
    static_cast<void>(exitWatch);
    gProcessEndKeepsEdits = true;
}

}  // namespace tavelcor
