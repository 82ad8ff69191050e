// SPDX-License-Identifier: LicenseRef-Tavelcor
// Starts the main window in this process, opens a site through the chooser
// as a user would (the chooser's answer comes from a scripted prompter, not
// from any switch of the program), makes this run's own edits and waits for
// the end of the desktop session, which the program answers as it does in
// its own executable (session_watch.h): a signal, or a display that ends.
//
//     tavelcor_session_site <file to open> <mark>
//
// The edits write <mark> as the name of coordinate 1 and of point 1 and as
// text 1, so that a test can tell which run wrote a backup, and whether one
// backup holds files of two runs. The program folder, the system temporary
// folder and the user's runtime folder are private temporary folders. It
// prints "ready" once the site is open and the end of the session is
// listened for. Exit code 0 when the run ended by the session's end.
#include "program_in_process.h"

#include "main/app/session_watch.h"
#include "main/core/state/site_tables.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavelcor_session_site <file to open> <mark>\n");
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
    std::printf("ready\n");
    std::fflush(stdout);
    QApplication::exec();
    const bool ended = session.ended();
    platform::destroyAllForms();
    tavelcor::resetAppContext();
    return ended ? 0 : 5;
}
