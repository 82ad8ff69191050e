// SPDX-License-Identifier: LicenseRef-Tavelcor
// The one writer of the site's files: each file of the list of the files a
// save writes (sitefiles::savedFiles, site_files.h) written as the run holds
// it now, into the site folder or into a copy of the site. The save, the
// hour folders of the backups and the session copies all write through it,
// each choosing which files are due.
//
// A whole-site folder holds what the site needs to open as it was, every
// file of that list: the sign file with the current view, the DAT file of
// every table that has rows (as the save command writes them), ZAHYO.SIM
// with the coordinates and parcels in memory, the parcel attribute file
// when parcels have attributes, the settings HAIKEI.JKN, LINEWID.JKN,
// COLSELECT.JKN and tavelcor.jkn (the coordinate zone among them; for a site
// opened from a map XML file it exists nowhere else), and POINT.JKN and
// TEXT.JKN copied when the site has them.
#pragma once

#include "main/core/site/site_file_result.h"
#include "main/core/site/site_files.h"

#include <QString>

#include <optional>

namespace tavelcor {

class Plot;

/// Writes a site sign file at path with the window the plot shows now.
WriteResult writeSignWindow(Plot& window, const QString& path);

/// Copies the site's file `name` into folder under that name, replacing
/// the file there whole or not at all; Failed naming the site's file when
/// the site has none.
WriteResult copySiteFile(const QString& name, const QString& folder);

/// Copies the site's catalogue `name` (POINT.JKN, TEXT.JKN) into folder;
/// Skipped when the site has none.
WriteResult copySiteCatalogue(const char16_t* name, const QString& folder);

/// One file of the list of the files a save writes, into the folder
/// `folder`, which exists, as the run holds it now: the sign file with the
/// current view, a table's DAT file, ZAHYO.SIM, the attribute file from the
/// parcels' attributes (one there is replaced, emptied when no parcel has
/// any; none is made then), a settings file as the settings are (one that
/// the copy the run was opened from lacked as opened_copy.h says), a
/// catalogue copied from the site folder when it has it (Skipped when not).
WriteResult writeSavedFileInto(Plot& window, const sitefiles::SavedFile& file, const QString& folder);

/// Writes the whole site (see above) into folder, which exists. The first
/// failure ends it and is returned; the backup change marks stay as they
/// are.
WriteResult writeWholeSite(Plot& window, const QString& folder);

/// Removes from folder what saves of the site's files that were killed
/// before their commit left there: the hidden temporary file of a site
/// file (platform/core/system/abandoned_writes.h), where its writer is known
/// to have ended; a file another program's save is writing at this moment,
/// here or on another machine, stays, and so does every other file.
void removeAbandonedSiteWrites(const QString& folder);

}  // namespace tavelcor
