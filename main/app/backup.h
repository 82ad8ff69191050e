// SPDX-License-Identifier: LicenseRef-Tavelcor
// The hourly backup of an open site.
//
// Timer2 ticks every 60 s once a site was opened through its sign file.
// Each tick counts a minute while the main window is not minimised, the
// data count as changed (DataDirty), a site folder is set and the settings
// ask for backups (BackupMinutes above 0); at BackupMinutes counted minutes
// the tick shows the backup window modally, whose activation does the whole
// backup and closes the window again. A run that has changed nothing since
// start-up read the site (siteChangedSinceRead, site_state.h: it only
// looked at the site or at a copy of it) makes no hour folder: the count
// starts again instead. Once anything changed, every interval backs up as
// before, also after a save.
//
// Folders (inside SiteFolder, never outside it):
//   TVXBAK<yyyymmdd>/<hour>      hour 0..23 without a leading zero; a
//                                further one of the hour "<hour>-2", ...
//                                where another site of the folder holds it
//   .TVXBAK<yyyymmdd>.places     an empty note: that day folder may hold the
//                                place of a builder that later sweeps must
//                                look at again
// A backup writes the files of the site through the one list of the files
// a save writes (sitefiles::savedFiles, site_files.h), so that the hour
// folder holds every one of them and gives the site back whole
// (copy_places.h). The first backup of an hour makes the hour folder
// with copies of the site's TAVELCOR.TVX, POINT.JKN and TEXT.JKN (when the
// site has them), ZAHYO.SIM written from memory (the run's coordinates and
// parcels as they stand, typed and computed ones included), and the parcel
// attribute file and the settings files tavelcor.jkn, HAIKEI.JKN,
// LINEWID.JKN and COLSELECT.JKN as the run holds them, written again at
// each backup. The site is digested once per backup (SiteDigests,
// site_state.h): the note, the tables due and the coordinates due take
// their digests from that one reading. The first backup also marks every
// table for writing; each backup then writes from memory the DAT files of
// the tables that are marked or that changed since this run's backups last
// wrote them there (a line cut by a point dropped on it, line ends carried
// by a point's move, Undo and Rdo with the panel closed change tables that
// no panel marks), non-empty ones with their rows (POINT.DAT with every
// slot 1..PointCount), writes ZAHYO.SIM again when the coordinates changed
// since the hour folder took them, and clears a table's mark unless its
// operation panel is open: the hour folder holds the run's site as the
// hour's last backup found it. The site's own files, and a SIMA file read
// where it lies, are only read.
//
// Which hour folder a backup writes and what it may replace: the hour
// folder of its hour when that is free, this run's own, or a copy of this
// site that another run left (set aside first when it holds work at risk);
// otherwise "<hour>-2", "-3", ... (earlier_backups.h says it all). Each
// backup writes the note of the copy (copy_note.h) with the run's state,
// and registers the run first where the copy holds work at risk. A
// folder that is not this run's is built anew whole, so that it holds this
// run's site and nothing of another's. In the hour folder of this run, a
// marked table that is empty writes no rows and keeps its mark; its file
// there is emptied only where this run's backups of the hour wrote rows, by
// the one rule of the DAT writers that the save follows too (dat_files.h,
// files_of_run.h): so the hour folder keeps the state of the hour's last
// backup, and a row taken away since does not come back from it.
//
// A new hour folder is built whole (copies and DAT files) in a hidden place
// of this program's own beside it (platform/core/system/staged_folder.h) and
// put in place only when complete, so that a backup cut short (a kill, a
// full disk) never leaves an hour folder that looks done but cannot be
// opened, and two programs on one site never build in the same place: the
// later of two complete builds replaces the earlier one whole. Each backup
// first removes what cut-short backups and session copies left in the site
// folder, its newest day folders and the older ones a note names. This
// run's hour folder left without its copies meanwhile (no or an empty sign
// file, no ZAHYO.SIM) gets them made again, and every table written.
//
// A site whose folder holds no sign file (opened from a SIMA, map XML or
// format-2000 file and never saved there, or its sign file removed or
// renamed while it is open) has no sign file for an hour folder to copy:
// its backups, the one a SIMA reload makes first among them, write the
// whole site from memory instead (backUpWholeSite), so the hour folder opens
// as the site as it was.
//
// A backup that fails part-way (a copy or a write) keeps what it wrote,
// closes its window, and the tick shows "timer2_timerでエラーがかかりました"
// with the file and the reason on lines of their own; the minute count is
// kept, so the next tick tries again. A site folder that is gone (renamed,
// moved, its drive pulled out) is never made again by a backup, nor its day
// folder: the backup fails naming the site folder, the tick says so once
// for that folder and then tries again quietly until the folder is back,
// and the save says the folder is gone (save_command.h). The backup before a SIMA reload that
// fails says "バックアップに失敗しました" with the file and the reason the
// same way; the reload goes on. A day folder that a failed whole-site backup
// made is not left behind empty.
//
// At the end of the desktop session the whole site goes into a copy of its
// own beside the hour folders (session_copy.h).
#pragma once

#include "main/core/site/site_file_result.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

class Plot;
class Backup;

/// The hourly backup at `when` (backUpWholeSite for a site whose folder
/// holds no sign file). On failure the result names the file that could not
/// be copied or written and the system's reason; what was written before
/// stays, and a new hour folder is not put in place at all.
WriteResult backUpHour(Plot& window, const QDateTime& when);

/// backUpHour, true when it succeeded; a failure is kept for its report
/// (PlotRunState::lastBackupFailure).
bool runBackup(Plot& window, const QDateTime& when);

/// "バックアップに失敗しました", then the file and the reason of the failure on
/// lines of their own, each when known.
QString backupFailedMessage(const WriteResult& failure);

/// The whole site (writeWholeSite, site_writer.h) into the hour folder of
/// `when` that the backup takes (above), built aside and put in place whole.
/// The folder opens as a site. On failure the hour folder is as it was (a
/// day folder made for it goes again when empty), and the result names the
/// file and the reason.
WriteResult backUpWholeSite(Plot& window, const QDateTime& when);

/// The backup window's activation: places it at the main window's top right,
/// runs the backup at the current time, then unloads the window.
void Backup_Form_Activate(Backup& form);

/// The tick of Timer2.
void Timer2_Timer(Plot& window);

/// Wires Timer2's tick and offers the backup window to the survey part's
/// SIMA reload (surveyServices().showBackupWindow).
void wireBackup(Plot& window);

}  // namespace tavelcor
