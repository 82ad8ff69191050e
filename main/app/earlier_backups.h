// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies of a site that runs leave in its backup folders (the hour
// folders of backup.h, the session copies of session_copy.h): whose they
// are, which hold work at risk, which are said when the site is opened,
// which a backup sets aside and which it writes over.
//
// Whose a copy is, and whether it holds work at risk: each copy holds a
// note (copy_note.h) naming the file its site was read from (the sign
// file, SIMA, map XML or format-2000 file chosen at start-up, or the sign
// file a save of the run wrote since: PlotRunState::siteFile), the run that
// wrote it, and "unsaved" when the run held edits that the site's files did
// not hold when the copy was written (siteHasUnsavedEdits, session_copy.h
// says when the site counts as saved; rows added, changed or taken away, a
// table emptied, a display setting changed), else "held". Work taken back
// before the copy was written is no work. The run notes "held" in every
// copy of its own that says "unsaved" once that work is held elsewhere: a
// save that wrote every file (the coordinates included), a close or session
// end with nothing unsaved, or one that kept a session copy, which then
// holds all of it and keeps "unsaved" itself. So a copy says "unsaved" only
// after a run that was killed, or that closed with unsaved edits and could
// not keep them otherwise. A copy is this site's when its note names the
// open site's file (any letter case); sites read from different files of
// one folder never name, set aside nor write over each other's copies. A
// folder without a readable note (of an earlier version, or of another
// program) is nobody's: never said, set aside nor written into.
//
// Said at start-up: when a site is opened, its backups' day folders are
// looked at from the newest back to the first that holds a copy of this
// site. Of that day folder, the copies of this site that say "unsaved" and
// whose note is as new as the site's files or newer (its sign file, data
// files and coordinates file: no save since) are said, the newest:
// "保存されていない作業が残っています" and its folder on a line of its own.
// An hour folder is set aside first (below), so that the folder named stays
// as it is. Only the notes are read, whatever the size of the site.
//
// Where a backup writes (hourFolderForBackup): the hour folder of its hour,
// "TVXBAK<yyyymmdd>/<hour>", or, where that is another site's or nobody's,
// the first of "<hour>-2", "<hour>-3", ... that is free or this site's.
// Such a folder of this site that another run left is written over whole
// when its note says "held"; one that says "unsaved" is first set aside
// whole, inside its day folder, as "EARLIER-<name>" ("EARLIER-9",
// "EARLIER-9-2"; a further one of that name gets "-2", "-3", ...). A folder
// without a note and without any file in it holds nothing and is taken. No
// backup writes the EARLIER names and no sweep removes them; such a folder
// opens as a site through its TAVELCOR.TVX, as the hour folder did.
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

/// Where this run's backup at `when` goes (above). ofThisRun: the folder
/// holds this run's own last backup, to be written into; otherwise a folder
/// there is written over whole. failure: an unsaved copy could not be set
/// aside (the name tried and the reason); then nothing may be written.
struct HourFolderChoice {
    QString folder;
    bool ofThisRun = false;
    WriteResult failure;
};
HourFolderChoice hourFolderForBackup(const QDateTime& when);

/// The look at the earlier runs' work when a site has been opened (above).
void sayWhereEarlierWorkLies();

}  // namespace tavelcor
