// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies of a site that runs leave in its backup folders (the hour
// folders of backup.h, the session copies of session_copy.h): whose they
// are, which hold work at risk and until when, which a start names, which a
// backup sets aside or writes over, and the road back from a copy to its
// site. Each rule is stated here once.
//
// What a copy holds: every file a save of the site writes, as the run held
// them, written through the one list of those files (sitefiles::savedFiles,
// site_files.h), with the site's catalogues POINT.JKN and TEXT.JKN copied,
// so that it gives the site back whole.
//
// Whose a copy is: its note (copy_note.h) names the file its site was read
// from (the file chosen at start-up, or the sign file a save of the run
// wrote since: PlotRunState::siteFile), the run that wrote it, that run's
// process, which copy of the run it is (seq), the site's sign file as the
// run last read or saved it, and what the site's files held then (their
// digest, site_files_held.h). A copy is this site's when its note names the
// open site (namesOneSite: the same name in any letter case, or, for the
// folder's own data, any of its sign files and its ZAHYO.SIM, whichever
// opened the run); sites read from different files of one folder never
// name, set aside nor write over each other's copies. A folder without a
// readable note (of an earlier version, or of another program) is nobody's:
// never named, set aside nor written into.
//
// When a run has ended (runMayBeOpen), judged by the process its notes
// name (platform::judgeRun): a note without a process, or of this very
// process under another run, is of an ended run; on this host, a process
// that no longer runs or a process of an earlier boot (the machine was
// started again since: a power cut, a crash) has ended; a process of
// another host, or of another process space of this boot, may still be
// open until its note has not changed for a day, by the shared drive's own
// clock (platform::StagedFolder::quietAsAnEndedBuilder). A copy of a run
// that may still be open is that run's: never named, set aside nor written
// into by another run.
//
// Work at risk: a copy says "unsaved" when its run held edits that the
// site's files did not hold when it was written (siteHasUnsavedEdits,
// site_state.h: rows added, changed or taken away, a table emptied, a
// display setting changed; work taken back before is no work), else "held".
// An "unsaved" copy stays at risk, and is named at every start of its site
// once its run has ended, until its work is back in that site or the user
// removed it:
// - its run saved the site, every file written, the coordinates included
//   (noteSavedWorkHeld), or ended with nothing unsaved (noteWorkHeld); a
//   run that ends keeping a session copy leaves that copy at risk, which
//   holds all of its work, and notes its other copies held;
// - the road back (below): the copy, or a later copy of the same run, was
//   saved into its site's folder (a copy of the folder's own site; a copy of
//   a run through its ZAHYO.SIM too, whose save there asks as over another
//   site's data); the copy saved and every copy of that run told to be not
//   newer than it are then held: by seq where both notes give it, else by
//   the day and the second of the day their names give, else by the times
//   their notes were written (as read when the copy was opened); one that
//   none of these tells apart may be the newer, and stays at risk. A copy
//   of a SIMA, map XML or format-2000 file's site has no road back (a save
//   writes no such file): it is named until the user removes it;
// - the user deleted its folder or moved it out of its day folder.
// Nothing else holds it: not a save of a run that was only told of it (the
// start's message offers nothing to choose, and its OK holds nothing), not
// a save of the copy anywhere but its site's folder, nor a save of another
// site of the folder, a save that failed or No to writing the coordinates;
// no clock and no file time. A copy said "held" is never at risk again.
//
// The register (copy_note.h): the site folder keeps one small file per run
// at risk in ".TVXRISK", so that a start reads what is at risk directly,
// at the same cost however many day folders the site has. A run writes its
// file (its site, run, process and the day folders of its copies) before
// it puts its first copy at risk in place, and again before a copy at risk
// goes into a day folder the file does not name yet; a copy that cannot be
// registered is not made (its backup fails with the file and the reason).
// The file goes when none of the run's copies is at risk any more: at the
// run's own save or end that holds them, at the road back that holds the
// last of them, and at a start that finds none of them left at risk (the
// user removed them) once the run has ended. A start of a folder whose
// register does not say "ALL-DAYS-READ" (the first start of this version,
// or a register removed), or holds a file that does not read, first reads
// every day folder once and registers every run with a copy at risk there
// (registerEarlierCopies): the notes in the copies are what counts, and the
// register is only where a start finds them. A register folder that is
// there but cannot be listed (a share that refuses it now) is read round
// the same way, its mark not written: what it holds is not known.
//
// Named at start-up (sayWhereEarlierWorkLies): every copy of this site at
// risk whose run has ended, in one message, the newest first (by the time
// its note was written, then by the day and time its name gives and its
// seq; the copies of one run among them by its seq alone, whatever times a
// copy or sync tool left on their notes): "保存されていない作業が残っています"
// and each folder on a line of its own, at every start until it is held or
// removed, then what the user can do with them in a line of plain words:
// for a copy of the folder's own site (a run of its sign file or its
// ZAHYO.SIM) the road back and the dismissal (kTakeBackLine), for a copy
// of a SIMA, map XML or format-2000 file's site, which has no road back,
// how to dismiss it once its work is safe (kDismissLine). An hour folder
// is first
// set aside whole, inside its day folder, as "EARLIER-<name>" ("EARLIER-9",
// "EARLIER-9-2"; a further one of that name gets "-2", "-3", ...), so that
// the folder named stays as it is; no backup writes the EARLIER names and
// no sweep removes them. Such a folder opens as a site through its
// TAVELCOR.TVX, as the hour folder did.
//
// Where a backup writes (hourFolderForBackup): the hour folder of its hour,
// "TVXBAK<yyyymmdd>/<hour>", or, where that is another site's, nobody's or
// that of a run that may still be open, the first of "<hour>-2", "<hour>-3",
// ... that is free or may be taken. It writes into a folder only while the
// folder's note is still this run's (or, for the folder of its last backup,
// while it has no note: its files were taken away, and it is completed):
// one that another run took over is that run's copy, whatever this run's
// last backup wrote there. A folder of this site whose run has ended is
// written over whole when its note says "held"; one that says "unsaved" is
// first set aside as above. A folder without a note and without any file in
// it holds nothing and is taken.
//
// The road back: a run opened from a copy (its folder holds a note and lies
// in a day folder) knows the site folder it is a copy of (noteCopyOpened),
// where the copy holds that folder's own site as a run of its sign file held
// it (a run through the folder's ZAHYO.SIM held its coordinates alone, and
// its copy is no road back over the site's tables). A save into that folder
// is a save of the site itself (save_command.h): nothing asks whether it is
// another site's, and "作業中に他からデータが書き換えられました。無視して更新
// しますか ?" is asked only where the site was saved after the copy's last
// backup (siteSavedAfterOpenedCopy: its files hold what the copy's run did
// not read or save; a folder only touched, or copied back without its
// times, was not saved), and is then preceded by a message that says so,
// with the time of the site's last save, and that the work saved since is
// replaced unless the answer is No. The site then holds the
// copy's tables and coordinates, and of the parcel attribute and settings
// files those the copy holds: a file the copy lacks (a copy of an earlier
// version) stays in the site as it is, but for the values the run changed
// since it opened the copy, which are merged into it (mergedOnTheRoadBack,
// save_command.cpp).
#pragma once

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

/// A save into `savedFolder` that wrote every file: this run's copies are
/// held (noteWorkHeld), and, where the folder is the site of the copy this
/// run was opened from (the road back), every copy of the copy's run not
/// newer than it.
void noteSavedWorkHeld(const QString& savedFolder);

/// Notes the site just opened: its sign file as read (PlotRunState::
/// siteSign), and whether it is a copy of a site (the road back above).
void noteCopyOpened();

/// True when folder is the site folder of the copy this run was opened
/// from, and the copy holds that folder's own site: the road back.
bool isSiteOfOpenedCopy(const QString& folder);

/// On the road back, with the site's sign file at signFile: true when the
/// site was saved after the copy's last backup (its files do not hold what
/// the copy's run last read or saved, or that run could not tell; for a
/// note without that, of an earlier version, its sign file is not the one
/// the copy's run last read or saved; for a note without either, newer than
/// the copy's own sign file as this run read it, signFileDate).
bool siteSavedAfterOpenedCopy(const QString& signFile, double signFileDate);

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
