// SPDX-License-Identifier: LicenseRef-Tavelcor
// The copy of a site this run was opened from, as the run read it: which
// of the parcel attribute and settings files it lacks (a copy of an earlier
// version kept none of them) and what its files held, for the road back
// into the site (main/app/road_back.h says when that road is taken).
//
// A copy that lacks such a file holds no value of it: from its start the
// run reads the site's file for it instead (where the site has none, the
// program's or the default values, as for any site without it), and what
// it read so counts as the site's. A file the copy lacked is never written
// whole while the run holds it:
// - into the copy itself (the save there, the settings dialog, the tile
//   question) it is not written at all, so that the copy never looks as if
//   it held the site's values, which a later road back would take for them;
// - into the site, and into the run's own backups and session copies while
//   the run is on the copy or back in the site, it is the site's file with
//   the values the run changed since it read the copy merged in
//   (settings_merge.h); everything else of the site's file stays byte for
//   byte.
// Until those changes are written into the site they are unsaved work of
// the run (lackedFilesChangedUnwritten), kept in its copies like any other.
#pragma once

#include "main/core/site/site_file_result.h"
#include "main/core/site/site_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavelcor::openedcopy {

/// Start-up is about to read the copy at copyFolder, a copy of the site of
/// siteFolder (empty where its site has no road back): from now on the
/// files a copy may lack (the parcel attribute and settings files) that it
/// lacks are read from the site folder (folderToRead). An empty copyFolder
/// notes no copy.
void noteCopyOpening(const QString& copyFolder, const QString& siteFolder);

/// The folder whose file `name` a reader reads for the folder `folder`:
/// the site's folder where folder is the copy being opened or worked on,
/// which lacks that file, and the site has it; folder otherwise.
QString folderToRead(const QString& folder, const QString& name);

/// Right after start-up read the copy at copyFolder, a copy of the site of
/// siteFolder (empty where its site has no road back): notes which of the
/// files that may lack in a copy it lacks, what the run's writer gives for
/// each of them now, and each work file of the copy as it lies (its stamp).
/// An empty copyFolder notes no copy.
void noteCopyRead(const QString& copyFolder, const QString& siteFolder);

/// The names of the files the copy lacked, as sitefiles names them.
QStringList lackedFileNames();

/// The write of a file the copy lacked at path (the site's file, the
/// copy's, or a backup's): nullopt where the file is not one the copy
/// lacked, the run has left the copy and its site, or the site has no such
/// file (the run's file is then written whole); Skipped for the copy's own
/// file, or the site's where nothing changed; else the site's file with the
/// run's changes merged in, Written or Failed with the file and the
/// system's reason. A write into the site renews what the run counts as
/// written.
std::optional<WriteResult> writeOfLackedFile(const sitefiles::SavedFile& file, const QString& path);

/// True while the run is on the copy and the copy lacked the file `name`:
/// the run's values of it stand, and reading the file anew would give the
/// program's or the default values (the settings dialog re-reads its file
/// at each opening).
bool lackedByTheCopyOpen(const QString& name);

/// True while the run is on the copy or back in its site and the copy
/// lacked the file `name`: what the run holds of it is the site's file
/// with the run's changes merged in, which lackedFilesHeldBy judges.
bool isMergedIntoTheSite(const QString& name);

/// True while the run is on the copy or back in its site and holds changes
/// to a file the copy lacked that are not yet written into the site.
bool lackedFilesChangedUnwritten();

/// The same for the file `name` alone: its values in the run are the run's
/// own, which a reading of the site's file would lose.
bool lackedFileChangedUnwritten(const QString& name);

/// The run, back in the site or on it, has just read the site's file
/// `name`, which the copy lacked: what it holds now is the site's, written.
void noteLackedFileReadFromTheSite(const QString& name);

/// True when folder holds each file the copy lacked as a copy of the run
/// would hold it now (where the run changed it): the copy itself never
/// does.
bool lackedFilesHeldBy(const QString& folder);

/// Each work file of the copy (workFileNames, site_files_held.h) as the run
/// read it: its digest (platform::fileContentDigest), kNoFile where the
/// copy lacked it, empty where it changed since it was read (or could not
/// be read). No files where no copy is noted.
std::vector<std::pair<QString, QByteArray>> copyFileDigestsAsRead();

/// The digest of the work file `name` of the copy as the run read it (as
/// copyFileDigestsAsRead gives it), taken now where not yet taken.
QByteArray copyFileDigestAsRead(const QString& name);

/// What the copy's work file `name` held as the run read it, as its reader
/// reads it (workDigest, site_files_held.h), taken now where not yet taken;
/// empty where it changed since it was read before that.
QByteArray copyFileWorkDigestAsRead(const QString& name);

/// The work files of the copy that still lie as the run read them.
QStringList copyFilesUnchangedSinceRead();

/// The run is about to write into folder the work file `name` (every work
/// file where name is empty): where folder is the copy's own, the digest
/// of what the run read of it is taken first, while it still lies so, so
/// that the road back still knows the copy as read (a settings dialog's
/// write into the copy, a save into the copy's folder).
void keepCopyFileAsRead(const QString& folder, const QString& name = {});

}  // namespace tavelcor::openedcopy
