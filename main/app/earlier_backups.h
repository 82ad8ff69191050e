// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies of a site that runs leave in its backup folders (the hour
// folders of backup.h, the session copies of session_copy.h): whose they
// are, which hold work at risk, which are said when the site is opened,
// which a backup sets aside and which it writes over, and the road back
// from a copy to its site.
//
// What a copy holds: every file a save of the site writes, as the run held
// them (the sign file, ZAHYO.SIM, the DAT files, the parcel attribute file
// and the settings tavelcor.jkn, HAIKEI.JKN, LINEWID.JKN, COLSELECT.JKN, with
// POINT.JKN and TEXT.JKN copied), so that it gives the site back whole.
//
// Whose a copy is: each copy holds a note (copy_note.h) naming the file its
// site was read from (the sign file, SIMA, map XML or format-2000 file
// chosen at start-up, or the sign file a save of the run wrote since:
// PlotRunState::siteFile), the run that wrote it and that run's process. A
// copy is this site's when its note names the open site (namesOneSite: the
// same name in any letter case, or, for the folder's own data, any of its
// sign files and its ZAHYO.SIM, whichever opened the run); sites read from
// different files of one folder never name, set aside nor write over each
// other's copies. A folder without a readable note (of an earlier version,
// or of another program) is nobody's: never said, set aside nor written
// into. A copy whose run may still be open (runMayBeOpen: a process of this
// machine that still runs; one of another machine until its note has not
// changed for a day, as builders are judged in staged_folder.h) is that
// run's: never said, set aside nor written into by another run.
//
// Which copies hold work at risk: a copy says "unsaved" when its run held
// edits that the site's files did not hold when it was written
// (siteHasUnsavedEdits, session_copy.h says when the site counts as saved:
// rows added, changed or taken away, a table emptied, a display setting
// changed; work taken back before is no work), else "held". It says
// "unsaved" until a save holds its work, and only a save that wrote every
// file, the coordinates included, holds it (not a save that failed, nor No
// to writing the coordinates, nor a save of another site or of another
// run): then the saving run notes "held" in its own copies, in the copies
// its start named (the user was told of them and saved the site), and in
// the copy it was opened from (noteSavedWorkHeld). A close or session end
// with nothing unsaved notes the run's own copies held, and so does one that
// kept a session copy, which then holds all of it and keeps "unsaved"
// itself (noteWorkHeld). So only a run that was killed, or that closed with
// unsaved edits, leaves work at risk, and it stays at risk however many
// runs only look at the site.
//
// Said at start-up (sayWhereEarlierWorkLies): every copy of this site at
// risk whose run has ended, in one message, the newest first:
// "保存されていない作業が残っています" and each folder on a line of its own,
// at every start until a save holds their work, on later days too. An hour
// folder is set aside first (below), so that the folder named stays as it
// is. Only the notes are read, whatever the size of the site, and only the
// day folders from the day the look file (copy_note.h) gives for the site,
// the first day that may still hold a copy at risk or one of a run that may
// be open; without a line, from the day before the site's files last
// changed (its last save). No day folder older than that is read, however
// many there are. A look writes the line where a copy before that day must
// be looked at again, and a look or a save that holds the named copies'
// work moves it on to the day before today, or to the first copy of a run
// that may still be open, only by more than a week at a time: an ordinary
// start writes nothing in the site folder.
//
// Where a backup writes (hourFolderForBackup): the hour folder of its hour,
// "TVXBAK<yyyymmdd>/<hour>", or, where that is another site's, nobody's or
// that of a run that may still be open, the first of "<hour>-2", "<hour>-3",
// ... that is free or may be taken. It writes into a folder only while the
// folder's note is still this run's (or, for the folder of its last backup,
// while it has no note: its files were taken away, and it is completed):
// one that another run took over is that run's copy, whatever this run's
// last backup wrote there. A folder of this
// site whose run has ended is written over whole when its note says
// "held"; one that says "unsaved" is first set aside whole, inside its day
// folder, as "EARLIER-<name>" ("EARLIER-9", "EARLIER-9-2"; a further one of
// that name gets "-2", "-3", ...). A folder without a note and without any
// file in it holds nothing and is taken. No backup writes the EARLIER names
// and no sweep removes them; such a folder opens as a site through its
// TAVELCOR.TVX, as the hour folder did.
//
// The road back: a run opened from a copy (its folder holds a note and lies
// in a day folder) knows the site folder it is a copy of (noteCopyOpened).
// Where the copy holds that folder's own site as a run of its sign file held
// it (tables and coordinates; a run through the folder's ZAHYO.SIM held the
// coordinates alone), a save into that folder is a save of the site itself:
// nothing asks whether it is another site's, and the save writes the site
// whole as the copy holds it (save_command.h).
#pragma once

#include "main/core/site/copy_note.h"
#include "main/core/site/site_file_result.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

/// The note of a copy that this run writes now: its site file and run, and
/// whether it holds unsaved edits (siteHasUnsavedEdits).
CopyNote copyNoteOfRun();

/// Writes note into folder, replacing the one there. Written, or Failed
/// with the note's path and the system's reason.
WriteResult writeCopyNote(const QString& folder, const CopyNote& note);

/// Remembers that this run's copy at folder holds note: one that says
/// "unsaved" is noted "held" by noteWorkHeld.
void rememberCopyOfRun(const QString& folder, const CopyNote& note);

/// This run's work is held elsewhere (see above): each copy of this run
/// that says "unsaved", but the copy `holding` (the session copy just made,
/// which holds it), is noted "held", where its note is still the one this
/// run wrote. A note that cannot be written stays as it was.
void noteWorkHeld(const QString& holding = {});

/// A save that wrote every file holds the work of this run's copies, of the
/// copies its start named and of the copy it was opened from (above); the
/// look file of the site looked at then starts at the day before today, or
/// at the first copy of a run that may still be open.
void noteSavedWorkHeld();

/// Notes whether the site just opened is a copy of a site (see the road
/// back above).
void noteCopyOpened();

/// True when folder is the site folder of the copy this run was opened
/// from, and the copy holds that folder's own site: the road back.
bool isSiteOfOpenedCopy(const QString& folder);

/// Where this run's backup at `when` goes (above). ofThisRun: the folder
/// holds this run's own last backup, its note still this run's, to be
/// written into; otherwise a folder there is written over whole. failure:
/// an unsaved copy could not be set aside (the name tried and the reason);
/// then nothing may be written.
struct HourFolderChoice {
    QString folder;
    bool ofThisRun = false;
    WriteResult failure;
};
HourFolderChoice hourFolderForBackup(const QDateTime& when);

/// The look at the earlier runs' work when a site has been opened (above).
/// Notes what it named for noteSavedWorkHeld.
void sayWhereEarlierWorkLies();

}  // namespace tavelcor
