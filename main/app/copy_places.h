// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copies of a site that runs leave in its backup folders (the hour
// folders of backup.h, the session copies of session_copy.h): where they
// lie, whose they are, whether their run has ended, and the register of
// runs at risk that finds them. The copies' rooms stand in one order, each
// using only those before it: this one; the copy this run was opened from
// (copy_worked_on.h); this run's own copies and what holds their work
// (own_copies.h); the road back from a copy into its site (road_back.h);
// what a start names and where a backup writes (earlier_backups.h). Each
// rule is stated once, in the room of its mechanism.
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
// into.
//
// When a run has ended (runMayBeOpen), judged by the process its notes
// name (platform::judgeRun): a note without a process, or of this process
// under another run, is of an ended run; on this host, a process that no
// longer runs or one of an earlier boot has ended; a process of another
// host or process space may be open until its note has not changed for a
// day, by the shared drive's clock (StagedFolder::quietAsAnEndedBuilder).
// A copy of a run that may be open is that run's alone.
//
// The register (copy_note.h): ".TVXRISK" in the site folder holds a small
// file per run at risk (its site, run, process, the day folders of its
// copies, and the copies of the site they lie in where an earlier version
// kept them there), so that a start costs the same however many day
// folders the site has.
#pragma once

#include "main/core/site/copy_note.h"
#include "main/core/site/site_file_result.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavelcor {

/// The process record this run writes into its notes and register files:
/// the services' (app_context.h), else platform::thisBuilderRecord().
QByteArray processRecordOfRun();

// ---- the names of copies and day folders ----------------------------------------------

/// True for an hour folder's name: the hour (one or two digits), perhaps
/// followed by "-" and the number of a further folder of that hour.
bool isHourFolderName(QStringView name);

/// The second of its day that a copy's name gives: an hour folder's hour
/// ("9", "9-2"), a session copy's time ("SESSION-091500"), either as
/// EARLIER-<name>; -1 for any other name.
int secondOfTheDay(QStringView name);

/// True for the name of a copy in a day folder: an hour folder, a session
/// copy, or either set aside (EARLIER-<name>).
bool isCopyName(const QString& name);

/// "EARLIER-<name>": the name of the hour folder `name` set aside.
QString setAsideName(const QString& name);

/// "TVXBAK<yyyymmdd>": the name of the day folder of day.
QString dayFolderName(const QDate& day);

/// True for the name of a day folder: "TVXBAK" and the eight digits of its
/// day, nothing more ("TVXBAK20240105 copy", a folder an office copied, is
/// none).
bool isDayFolderName(QStringView name);

/// The day of a day folder's name; invalid for any other name.
QDate dayOfFolder(const QString& name);

/// The site folder a copy at folder lies in (folder/../..), as its register
/// is kept.
QString siteFolderOfCopy(const QString& folder);

// ---- the notes of copies -----------------------------------------------------------------

/// A copy's note as read: the note, or none; `unread` when a note is there
/// but could not be read (a share that fails now), which is not the same as
/// no note at all.
struct NoteRead {
    std::optional<CopyNote> note;
    bool unread = false;
};
NoteRead readNoteOf(const QString& folder);

/// The note of the copy at folder; nullopt when it has none that reads.
std::optional<CopyNote> readCopyNote(const QString& folder);

/// Writes note into folder, replacing the one there. Written, or Failed
/// with the note's path and the system's reason.
WriteResult writeCopyNote(const QString& folder, const CopyNote& note);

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

// ---- whether a run has ended -------------------------------------------------------------

/// Whether the run whose process `builder` names has ended, as far as the
/// process tells (above): nullopt where only the age of what the run wrote
/// can tell (another host, another process space).
std::optional<bool> endedByItsProcess(const QByteArray& builder);

/// True when the run that wrote the copy at folder, not this one, may still
/// be open: by its process, else until its note has not changed for a day.
bool runMayBeOpen(const CopyNote& note, const QString& folder);

// ---- the register of runs at risk ------------------------------------------------------

/// The folder of the site folder's register.
QString registerFolder(const QString& siteFolder);

/// The file `name` of the site folder's register of runs at risk.
QString registerFilePath(const QString& siteFolder, const QString& name);

/// The register file of run in the site folder's register.
QString runFilePath(const QString& siteFolder, const QString& run);

/// Writes bytes as the file `name` of the site folder's register, the
/// register made when missing (its site folder is not made). Written, or
/// Failed with the file and the system's reason.
WriteResult writeRegisterFile(const QString& siteFolder, const QString& name, const QByteArray& bytes);

/// Writes run's register file into the site folder's register.
WriteResult writeRunFile(const QString& siteFolder, const RunAtRisk& run);

/// Marks the site folder's register as holding every run at risk that its
/// day folders hold ("ALL-COPIES-READ"); false where it cannot be written.
bool markAllDaysRead(const QString& siteFolder);

/// The run a register file at path names; nullopt where it cannot be read
/// or does not read as one.
std::optional<RunAtRisk> readRunFile(const QString& path);

/// The register as read: its runs with their files, whether it says that
/// every day folder was read, and the files that do not read; `unread` when
/// it is there but could not be listed now.
struct RegisterRead {
    std::vector<std::pair<QString, RunAtRisk>> runs;
    bool allDaysRead = false;
    QStringList notRead;
    bool unread = false;
};
RegisterRead readRegister(const QString& siteFolder);

// ---- the copies of a run at risk --------------------------------------------------------

/// A copy found, with its note.
struct NotedCopy {
    QString folder;
    CopyNote note;
    QDateTime written;  // when its note was written
    QDate day;          // the day of its day folder
};

/// What the copies of one run in its day folders are: those at risk, whether
/// the run may still be open, and whether every day folder and note could be
/// read (else what is not found may only be unread now).
struct RunCopies {
    std::vector<NotedCopy> atRisk;
    bool mayBeOpen = false;
    bool complete = true;
};

/// The copies of run in the day folders of its days (RunAtRisk::days), in
/// the places below the site folder it names (the site folder itself where
/// it names none).
RunCopies copiesOfRun(const QString& siteFolder, const RunAtRisk& run);

/// The note of the copy `seq` of run among its copies in the site folder's
/// day folders that the register gives the run; nullopt where none is found
/// (its register file gone with its last copy at risk).
std::optional<CopyNote> noteOfCopyOfRun(const QString& siteFolder, const QString& run, qint64 seq);

}  // namespace tavelcor
