// SPDX-License-Identifier: LicenseRef-Tavelcor
// This run's own copies of its site (copy_places.h): the notes it writes,
// its register file, and what holds their work.
//
// Work at risk: a copy says "unsaved" when its run held edits its site's
// files did not hold (siteHasUnsavedEdits, site_state.h), else "held".
// What holds an unsaved copy of an ended run, which is named at every start
// of its site until then, is one of these and nothing else:
// (a) its run saved the site whole, the coordinates included, or ended
//     with nothing unsaved (a run that ends keeping a session copy leaves
//     that copy at risk and holds its others);
// (b) the road back saved into its site's folder a copy that holds it:
//     the copy itself; a copy of its run told to be newer by seq where both
//     notes give it, else by the day and second their names give (copies
//     these do not order, two hour folders of one hour without seq, hold
//     each other not); or a copy of a run opened from it (fromrun, fromseq),
//     and so on back;
// (c) the user deleted it or moved it out of its day folder.
// No save of a run only told of it, of the copy elsewhere or of another
// site of the folder, no failed save, no No to the coordinates, no clock
// and no file time holds it. A copy of a SIMA, map XML or format-2000
// file's site has no road back (no save writes such a file). The road back
// from a copy into its site, which holds the copies of (b), is
// road_back.h's.
//
// The register: a run writes its file before a copy at risk goes into a
// day folder the file does not name (a copy that cannot be registered is
// not made); the file goes when none of the run's copies is at risk.
#pragma once

#include "main/app/app_context.h"
#include "main/core/site/copy_note.h"
#include "main/core/site/site_file_result.h"

#include <QString>

namespace tavelcor {

/// True when note is of a copy this run wrote.
bool isThisRuns(const CopyNote& note);

/// The note of a copy that this run writes now: its site file and run, the
/// next seq, the site's sign file and files as last read or saved, and whether it
/// holds unsaved edits (the caller's siteHasUnsavedEdits).
CopyNote copyNoteOfRun(bool unsavedWork);

/// Before a copy whose note says "unsaved" goes into the day folder
/// `dayFolder` of the site folder: this run's register file there names
/// that day. Skipped when it does already, Written when written, Failed with
/// the register file and the system's reason (then the copy is not made).
WriteResult registerCopyAtRisk(const QString& dayFolder, const CopyNote& note);

/// Remembers that this run's copy at folder holds note: one that says
/// "unsaved" is noted "held" by noteWorkHeld.
void rememberCopyOfRun(const QString& folder, const CopyNote& note);

/// This run's work is held elsewhere (a above): each copy of this run
/// that says "unsaved", but the copy `holding` (the session copy just made,
/// which holds it), is noted "held", where its note is still the one this
/// run wrote, those another program set aside under another name included
/// (found through the run's days in the register); a register file of this
/// run that names no copy left at risk goes. A note that cannot be written
/// stays as it was.
void noteWorkHeld(const QString& holding = {});

/// The road back from the copy `opened` into its site folder (b above):
/// the copies of its run not newer than it are held, and, where its run was
/// opened from an earlier copy of the site (fromrun, fromseq), the copies
/// of that run not newer than that copy, and so on back. The copy itself
/// only where holdTaken: one that keeps rows its site lacks (a file the
/// road back left as the site holds it) stays at risk, holding the work of
/// the others.
void holdCopiesTakenBack(const QString& siteFolder, const PlotRunState::SeenCopy& opened, bool holdTaken = true);

}  // namespace tavelcor
