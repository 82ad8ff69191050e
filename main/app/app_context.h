// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the start-up, save, backup and shut-down of the main window take from
// their surroundings, and the main window's own variables that live for the
// whole run (they outlive the form object, which an unload destroys).
//
// The surroundings are replaceable so tests run without a desktop: the
// clipboard, the clock, the map-XML reader's helper
// programs and the background settings window of the background part. The
// executable installs the desktop's; each member's default is given below.
#pragma once

#include "main/core/site/copy_note.h"
#include "main/core/site/mapxml.h"
#include "main/core/site/sign_file.h"
#include "main/core/site/site_file_result.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Clipboard;
class SingleInstance;
}  // namespace platform

namespace tavelcor {

class BackgroundWindow;

struct AppServices {
    // The clipboard start-up reads and empties; nullptr: the desktop's.
    platform::Clipboard* clipboard = nullptr;
    // The current local date and time (backup folders, save times). Empty:
    // the system clock.
    std::function<QDateTime()> now;
    // The map-XML reader's converter, editor and stage captions; an empty
    // showStage shows the stage in the start-up splash window.
    MapXmlEnvironment mapXml;
    // The background settings window that loads the site's rasters while
    // start-up reads HAIKEI.JKN (the background part installs it); nullptr:
    // none, the raster paths are kept as read.
    std::function<BackgroundWindow*()> backgroundWindow;
    // Unloads the background settings window (save command, minimising);
    // empty: there is none to unload.
    std::function<void()> unloadBackgroundWindow;
    // Opens the background settings window as its button 背景 does (the
    // map-only view presses it after its first redraw); empty: there is none
    // to show.
    std::function<void()> showBackgroundWindow;
    // The record of the program's process that this run writes into the
    // notes of its copies and the register of runs at risk
    // (copy_places.h); empty: platform::thisBuilderRecord(). A test gives
    // a run another live process's record, as a second program on the site.
    std::function<QByteArray()> processRecord;
};

// The one set of services of this run.
AppServices& appServices();

// How start-up ended.
enum class StartupEnd {
    NotRun,       // Form_Load has not run (or has not finished)
    Drawn,        // a site, a file or a clipboard text was read and drawn
    MapOnly,      // the map-only view without any file
    ProgramEnds,  // the user declined, or a reader found a malformed file:
                  // the program ends without saving
};

// Variables of the main window kept for the run.
struct PlotRunState {
    StartupEnd startupEnd = StartupEnd::NotRun;
    // The view window of the site sign file as start-up read it; nullopt
    // when no sign file was read or it held fewer than four values.
    std::optional<SignFileWindow> signWindow;
    // The coordinate numbers the SIMA file read at start-up gave no X or Y
    // (ascending): the view is not fitted to them.
    std::vector<std::int32_t> unplacedCoordinates;
    // Minutes counted towards the next hourly backup.
    int BackupTicks = 0;
    // The last backup failed part-way (its tick reports it), and what
    // failed (the file and the reason) for the report of a reload's backup.
    bool backupFailed = false;
    WriteResult lastBackupFailure;
    // The last copy that an end of the session kept in this run: a later one
    // with nothing changed since is not made.
    QString lastSessionCopy;
    // The SIMA file start-up read the coordinates from, then the ZAHYO.SIM
    // of each save's folder; read through coordinatesFileOfRun(), which
    // says which file holds the run's coordinates.
    QString coordinatesFile;
    // The site's data as its files hold them (noteSiteStateSaved,
    // site_state.h), as this run last read the site or saved it: what
    // differs from it now is unsaved, wherever the site's folder went.
    std::optional<std::size_t> savedState;
    // The coordinates as the file that holds them (coordinatesFileOfRun)
    // holds them, as this run last read or wrote it (coordinatesDigest,
    // site_state.h).
    std::optional<std::size_t> writtenCoordinates;
    // The hour folder this run last backed up into, and the coordinates its
    // ZAHYO.SIM holds (coordinatesDigest): an hour folder of another path is
    // not this run's (backup.h).
    QString backedUpHour;
    std::size_t backedUpCoordinates = 0;
    // The tables (POINT, LINE, TEGAKI, TEXT: their digests, site_state.h)
    // as this run's backups last wrote them into an hour folder: a table
    // that differs is written at the next backup, marked or not (backup.h).
    std::array<std::optional<std::size_t>, 4> backedUpTables;
    // The bare name of the file the site was read from (the file chosen at
    // start-up), then of the sign file each save wrote: the site this run's
    // copies belong to (copy_places.h).
    QString siteFile;
    // The site's sign file as this run last read or saved it
    // (platform::fileStamp), written into the notes of its copies for the
    // road back (road_back.h); empty when the site had none.
    QByteArray siteSign;
    // This run's id in the notes of its copies; made when the first is
    // written. copiesWritten counts the notes it wrote (a note's seq).
    QString runId;
    qint64 copiesWritten = 0;
    // This run's copies whose note says "unsaved", to be noted "held" once
    // their work is held elsewhere (noteWorkHeld, own_copies.h).
    QStringList copiesAtRisk;
    // The register files of runs at risk that this run wrote, by the site
    // folder whose register holds them, as they stand there
    // (own_copies.h).
    std::map<QString, RunAtRisk> registeredAtRisk;
    // The copy this run was opened from (its folder, its note and when the
    // note was written, as read at the opening) until its work is back in
    // its site, the site folder it is a copy of when it holds that folder's
    // own site, and the copy's folder, whose files say which files of the
    // site the run's saves there leave as they are (the road back,
    // road_back.h).
    struct SeenCopy {
        QString folder;
        CopyNote note;
        QDateTime written;
    };
    std::optional<SeenCopy> openedCopy;
    QString copyOrigin;
    QString copyFolder;
    // The copy a road back took but left named, as it holds the run's rows
    // of a DAT file the road back left as the site holds it (road_back.h):
    // a file the run keeps as it is holds the run's rows there.
    QString copyHoldingKeptRows;
    // The site folder whose loss a backup last said (backup.h): said once,
    // until the folder is back or the site is another.
    QString goneFolderSaid;
    // This run holds the program's single-instance lock while it lives.
    std::shared_ptr<platform::SingleInstance> instance;
};

/// The run's state. resetTables() gives it its start values and keeps the
/// single-instance lock.
PlotRunState& plotRunState();

// Back to a fresh run: empty services (the main window's controls' too) and
// state (tests).
void resetAppContext();

// The current local date and time through the services.
QDateTime currentDateTime();

// Which file holds the run's coordinates, as last read or written, for the
// save, the session end and the look at earlier runs' work alike: the SIMA
// file start-up read them from, wherever it lies (a chosen *.SIM file, a
// site's ZAHYO.SIM or the file chosen for it), and from a save on that
// save's folder's ZAHYO.SIM (written or kept); once a workbook reload or a
// clipboard hand-over wrote its kept text into the site folder's ZAHYO.SIM
// (KeptSima not empty), that file. Empty when no existing file holds them
// (read from a map XML file, a format-2000 set or the clipboard and never
// saved, or their file removed since). A folder's ZAHYO.SIM that is not this
// file is not the run's (save_command.h says what the save does with it,
// files_of_run.h what a reload does). The hour backups and session copies
// write the coordinates from memory.
QString coordinatesFileOfRun();

// Unloads the background settings window through the services; nothing when
// none is installed.
void unloadBackgroundWindow();

// Opens the background settings window as its button 背景 does, through the
// services; nothing when none is installed.
void showBackgroundWindow();

}  // namespace tavelcor
