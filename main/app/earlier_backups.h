// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies of a site that runs leave in its backup folders (the hour
// folders of backup.h, the session copies of session_copy.h): whose they
// are, which hold work at risk and until when, which a start names, which a
// backup sets aside or writes over, and the road back from a copy to its
// site. Each rule is stated here once.
//
// What a copy holds: every file a save writes, through their one writer
// (site_writer.h), so that it gives the site back whole.
//
// Whose a copy is: its note (copy_note.h) names the file its site was read
// from or last saved to (PlotRunState::siteFile), the run, its process, the
// run's count of its copies (seq) and what the site's files held as the run
// last read or saved them (their digest, site_files_held.h; the sign file's
// stamp in older notes). A copy is this site's when its note names the open
// site (namesOneSite: the same name in any letter case, or, for the
// folder's own data, any of its sign files and its ZAHYO.SIM); a folder
// without a readable note is nobody's: never named, set aside nor written
// into. A run opened from a copy, while it stays on the copy's folder,
// works on that copy's site: its copies go into the site's own day folders
// (backupSiteFolder), name the site and what its files held as the copy's
// note says, and name the copy opened (fromrun, fromseq). An earlier
// version kept them within the copy instead; such copies are the site's
// too, found through the registers within its copies (below), and their
// site is that of the outermost copy.
//
// When a run has ended (runMayBeOpen), judged by the process its notes
// name (platform::judgeRun): a note without a process, or of this process
// under another run, is of an ended run; on this host, a process that no
// longer runs or one of an earlier boot has ended; a process of another
// host or process space may be open until its note has not changed for a
// day, by the shared drive's clock (StagedFolder::quietAsAnEndedBuilder).
// A copy of a run that may be open is that run's alone.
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
// file's site has no road back (no save writes such a file).
//
// The register (copy_note.h): ".TVXRISK" in the site folder holds a small
// file per run at risk (its site, run, process, the day folders of its
// copies, and the copies of the site they lie in where an earlier version
// kept them there), so that a start costs the same however many day
// folders the site has. A run writes its file before a copy at risk goes
// into a day folder the file does not name (a copy that cannot be
// registered is not made); the file goes when none of the run's copies is
// at risk. A start whose register does not say "ALL-COPIES-READ" (a first
// start of this version, a register removed), holds a file that does not
// read or cannot be listed, reads every day folder and the registers within
// their copies once (registerEarlierCopies), writing the mark only where
// the register could be listed: the notes are what counts.
//
// Named at start-up (sayWhereEarlierWorkLies): every copy of this site at
// risk whose run has ended, newest first (by the time its note was written,
// then by the day and time of its name; one run's copies by its seq alone,
// whatever times a copy or sync tool left): "保存されていない作業が残っています",
// each folder on a line of its own, then what to do with them: the road
// back and the dismissal (kTakeBackLine), or, for a site with no road back,
// the dismissal once its work is safe (kDismissLine). An hour folder named
// is first set aside whole as "EARLIER-<name>" (a free name of that), which
// no backup writes and no sweep removes; it opens as a site through its
// TAVELCOR.TVX.
//
// Where a backup writes (hourFolderForBackup): "TVXBAK<yyyymmdd>/<hour>",
// or, where that is another site's, nobody's, of a run that may be open or
// the copy this run has open, the first free or free-to-take of
// "<hour>-2", "<hour>-3", ... It writes into a folder only while the
// folder's note is still this run's (or its last backup's folder has lost
// its note, and is completed). A folder of this site whose run has ended is
// written over whole when held, set aside first when unsaved or when it
// holds copies of its own.
//
// The road back from a copy into its site, which holds the copies of (b),
// is road_back.h's.
#pragma once

#include "main/app/app_context.h"
#include "main/core/site/copy_note.h"
#include "main/core/site/site_file_result.h"

#include <QDateTime>
#include <QString>

namespace tavelcor {

/// The process record this run writes into its notes and register files:
/// the services' (app_context.h), else platform::thisBuilderRecord().
QByteArray processRecordOfRun();

/// The note of a copy that this run writes now: its site file and run, the
/// next seq, the site's sign file and files as last read or saved, and whether it
/// holds unsaved edits (the caller's siteHasUnsavedEdits).
CopyNote copyNoteOfRun(bool unsavedWork);

/// The note of the copy at folder; nullopt when it has none that reads.
std::optional<CopyNote> readCopyNote(const QString& folder);

/// Copies within copies that an earlier version made (a run opened from a
/// copy backed up inside it) are climbed out of no deeper than this.
inline constexpr int kDeepestCopy = 16;

/// The site a copy at `copy` (its note `note`) is of, wherever it lies: the
/// folder whose day folder holds it and the file its note names there,
/// climbing out of copies that lie within copies (an earlier version kept
/// the backups of a run opened from a copy inside that copy).
struct SiteOfCopy {
    QString folder;
    QString siteFile;
};
SiteOfCopy outermostSiteOf(const QString& copy, const CopyNote& note);

/// The note of the copy `seq` of run among its copies in the site folder's
/// day folders that the register gives the run; nullopt where none is found
/// (its register file gone with its last copy at risk).
std::optional<CopyNote> noteOfCopyOfRun(const QString& siteFolder, const QString& run, qint64 seq);

/// The file `name` of the site folder's register of runs at risk.
QString registerFilePath(const QString& siteFolder, const QString& name);

/// Writes bytes as the file `name` of the site folder's register, the
/// register made when missing (its site folder is not made). Written, or
/// Failed with the file and the system's reason.
WriteResult writeRegisterFile(const QString& siteFolder, const QString& name, const QByteArray& bytes);

/// The road back from the copy `opened` into its site folder (b above):
/// the copies of its run not newer than it are held, and, where its run was
/// opened from an earlier copy of the site (fromrun, fromseq), the copies
/// of that run not newer than that copy, and so on back.
void holdCopiesTakenBack(const QString& siteFolder, const PlotRunState::SeenCopy& opened);

/// The site folder (ending in "/") whose day folders hold this run's
/// copies: the open site's, or, for a run on a copy of a site still on the
/// copy's folder, that site's (above).
QString backupSiteFolder();

/// Writes note into folder, replacing the one there. Written, or Failed
/// with the note's path and the system's reason.
WriteResult writeCopyNote(const QString& folder, const CopyNote& note);

/// Before a copy whose note says "unsaved" goes into the day folder
/// `dayFolder` of the site folder: this run's register file there names
/// that day. Skipped when it does already, Written when written, Failed with
/// the register file and the system's reason (then the copy is not made).
WriteResult registerCopyAtRisk(const QString& dayFolder, const CopyNote& note);

/// Remembers that this run's copy at folder holds note: one that says
/// "unsaved" is noted "held" by noteWorkHeld.
void rememberCopyOfRun(const QString& folder, const CopyNote& note);

/// This run's work is held elsewhere (see above): each copy of this run
/// that says "unsaved", but the copy `holding` (the session copy just made,
/// which holds it), is noted "held", where its note is still the one this
/// run wrote, those another program set aside under another name included
/// (found through the run's days in the register); a register file of this
/// run that names no copy left at risk goes. A note that cannot be written
/// stays as it was.
void noteWorkHeld(const QString& holding = {});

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

/// The last line of the start's message where a copy named is of the
/// folder's own site: how to take its work back (open the copy's sign file,
/// save it over the site's) and how to dismiss it (delete its folder or
/// move it out of its day folder).
inline constexpr char16_t kTakeBackLine[] =
    u"作業を戻すには、そのフォルダの TAVELCOR.TVX を開き、保存で現場のフォルダの TAVELCOR.TVX に上書きしてください。"
    u"不要なら、そのフォルダを削除するか、TVXBAK で始まるフォルダの外へ移してください";

/// The last line of the start's message where a copy named is of a SIMA,
/// map XML or format-2000 file's site, which a save never writes: the copy
/// can be looked at, and how to dismiss it once its work is safe.
inline constexpr char16_t kDismissLine[] =
    u"この現場へは保存で戻せません（そのフォルダの TAVELCOR.TVX を開けば作業は見られます）。"
    u"作業を保存し終えたら、そのフォルダを削除するか、TVXBAK で始まるフォルダの外へ移してください";

/// The look at the earlier runs' work when a site has been opened (above).
void sayWhereEarlierWorkLies();

}  // namespace tavelcor
