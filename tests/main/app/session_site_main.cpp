// SPDX-License-Identifier: LicenseRef-Tavelcor
// Starts the main window in this process, opens a site through the chooser
// as a user would (the chooser's answer comes from a scripted prompter, not
// from any switch of the program), makes this run's own edits and waits for
// the end of the desktop session, which the program answers as it does in
// its own executable (session_watch.h): a signal, or a display that ends.
//
//     tavelcor_session_site <file to open> <mark> [<step>]...
//
// The edits write <mark> as the name of coordinate 1 and of point 1 and as
// text 1, so that a test can tell which run wrote a backup, and whether one
// backup holds files of two runs. The steps then run one after another in
// the event loop, as they come in a session:
//   backup        the hourly backup, shown by Timer2's tick as it is due
//   request       the session manager's request to save (keepSessionCopy,
//                 as commitDataRequest runs it)
//   tiles         names in the tile list and a local copy of a network
//                 raster, which the end of a session writes and removes
//   edit=<mark>   the edits again, with another mark
//   peergone      a write to a peer that has gone, as the display layer's
//                 answer to the last events of a display server that has
//                 just ended: the write fails, the program goes on
// The program folder, the system temporary folder and the user's runtime
// folder are private folders in a temporary folder of the system temporary
// folder the helper is given. It prints "ready" once the site is open, the
// steps are done and the end of the session is listened for. Exit code 0
// when the run ended by the session's end; 6 when a step failed or asked
// what the step did not expect; 7 when it was started to run with refused
// calls (TAVELCOR_REFUSE) and the library that refuses them is not loaded, so
// that a test of a share never passes on a local disk's calls.
#include "program_in_process.h"
#include "refusing_calls_loaded.h"

#include "main/app/backup.h"
#include "main/app/session_watch.h"
#include "main/app/shutdown.h"
#include "main/core/site/tile_list.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "platform/core/system/folders.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

void makeThisRunsEdits(const QString& mark)
{
    using namespace tavelcor;
    ZahyoName[1] = mark;
    ZahyoDirty = 1;
    if (PointCount < 1)
        PointCount = 1;
    PointName[1] = mark;
    PointMark[1] = 2;
    if (TxtCount < 1)
        TxtCount = 1;
    TxtString[1] = mark;
    TxtColor[1] = 12;
}

// The backup as its minute comes: Timer2's tick shows the backup window,
// whose activation backs the site up. True when it did.
bool backUpAsTheMinuteComes(tavelcor::helperprogram::Script& script)
{
    using namespace tavelcor;
    BackupMinutes = 1;
    PlotRunState& run = plotRunState();
    run.BackupTicks = 0;
    script->expectModal({}, QStringLiteral("バックアップ"));
    Timer2_Timer(plot());
    return !run.backupFailed && run.BackupTicks == 0;
}

// Tiles fetched this run, and a network raster copied to this machine.
bool keepTilesAndARasterCopy()
{
    tavelcor::setTileCache({QStringLiteral("tile-a.png"), QStringLiteral("tile-b.png")});
    const QString copies = platform::localRasterFolder();
    QFile copy(copies + QStringLiteral("/raster.png"));
    return QDir().mkpath(copies) && copy.open(QIODevice::WriteOnly) && copy.write("png") == 3;
}

// Writes to a pipe whose reader has left; true when the write failed as an
// error the writer sees (it comes back at all only when the process lives).
bool writeToAGonePeer()
{
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0)
        return false;
    ::close(ends[0]);
    const ssize_t written = ::write(ends[1], "x", 1);
    const int error = errno;
    ::close(ends[1]);
    return written == -1 && error == EPIPE;
}

// Runs one step; false for a step not known or one that failed.
bool runStep(const QString& step, tavelcor::helperprogram::Script& script)
{
    if (step == QStringLiteral("backup"))
        return backUpAsTheMinuteComes(script);
    if (step == QStringLiteral("tiles"))
        return keepTilesAndARasterCopy();
    if (step == QStringLiteral("peergone"))
        return writeToAGonePeer();
    if (step == QStringLiteral("request"))
        tavelcor::keepSessionCopy();
    else if (step.startsWith(QStringLiteral("edit=")))
        makeThisRunsEdits(step.mid(5));
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!testing_support::refusedCallsAsAsked())
        return 7;
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavelcor_session_site <file to open> <mark> [<step>]...\n");
        return 2;
    }
    QTemporaryDir root;
    if (!root.isValid())
        return 3;
    tavelcor::helperprogram::usePrivateFolders(root);

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TAVELCOR"));
    tavelcor::helperprogram::Script script;
    if (!tavelcor::helperprogram::openThroughChooser(script, QString::fromLocal8Bit(argv[1])))
        return 4;
    tavelcor::SessionWatch session(app);
    tavelcor::plot().Show();
    makeThisRunsEdits(QString::fromLocal8Bit(argv[2]));
    session.watchForLostDisplay();
    QStringList steps;
    for (int i = 3; i < argc; ++i)
        steps << QString::fromLocal8Bit(argv[i]);
    QTimer::singleShot(0, &app, [steps, &script] {
        for (const QString& step : steps) {
            if (!runStep(step, script) || !script->failures().isEmpty()) {
                std::fprintf(stderr, "the step %s failed\n", qPrintable(step));
                QCoreApplication::exit(6);
                return;
            }
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QApplication::exec();
    const bool ended = session.ended();
    platform::destroyAllForms();
    tavelcor::resetAppContext();
    return ended ? 0 : 5;
}
