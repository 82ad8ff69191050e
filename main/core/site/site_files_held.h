// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the site's files held when this run last read the site or saved it:
// the files a save writes (sitefiles::savedFiles), as one digest of their
// bytes (platform::folderContentDigest), written into the notes of the
// run's copies (copy_note.h, files=) so that the road back asks about
// another writer only where the site's files hold something the copy's run
// did not read or save, never for a file only touched or a folder copied
// back without its times.
//
// Reading every file at each read and save would cost the run for nothing
// most of the time: a read or save takes each file's cheap stamp
// (platform::fileStamp), and the digest is taken at the first copy that
// asks for it. A file whose stamp changed in between holds what the run may
// not have read: the run then says kUnknownSiteFiles, until its next read
// or save, so that the road back asks. A file the run writes itself
// between (its settings file, SaveSettings) is the run's own save of it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tavelcor {

/// The names of the files a save of the site writes, in its order.
QStringList savedFileNames();

/// The files of those that hold the site's work, which the road back from a
/// copy writes whole: all but the sign file (its view window only) and the
/// catalogues (the site's own, which no save writes).
QStringList workFileNames();

/// The digest of those files in folder as they are now; empty where one of
/// them could not be read.
QByteArray siteFilesDigest(const QString& folder);

/// What the work file `name` at path holds as its reader reads it, as a
/// digest, whatever blanks and number forms spell it: for a file of rows,
/// each row's key as its reader reads it (sitefiles::DataFile::rowAsRead;
/// POINT.DAT's empty slots left out); for the parcel attribute file each
/// line without the empty fields at its end; for a settings file each value
/// as the item reader takes it (platform/core/text/items.h). kNoFile where
/// there is no file, empty where it could not be read whole.
QByteArray workDigest(const QString& path, const QString& name);

/// This run has just read the site of folder, or saved it there.
void noteSiteFilesHeld(const QString& folder);

/// This run has just written the file at path itself: where it is one of
/// the files of the site noted, what it holds now is the run's.
void noteSiteFileWrittenByRun(const QString& path);

/// What the site's files held as this run last read or saved them: their
/// digest (taken now where not yet taken), kUnknownSiteFiles where one of
/// them changed since (or could not be read), empty where no site is noted.
QByteArray siteFilesDigestOfRun();

/// The same file by file, for each of workFileNames(): its digest
/// (platform::fileContentDigest), empty where it changed since (or could not
/// be read); no files where no site is noted.
std::vector<std::pair<QString, QByteArray>> siteFileDigestsOfRun();

}  // namespace tavelcor
